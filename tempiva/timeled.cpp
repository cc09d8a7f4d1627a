#include "tempiva/timeled.h"

#include "core/controlevents.h"
#include "core/extender.h"
#include "core/olecolor.h"
#include "leddisplay/numberled.h"
#include "tempiva/instances_p.h"
#include "tempiva/propertybag.h"
#include "tempiva/separatordot.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

namespace tempiva {

namespace {

constexpr int Int16Min = std::numeric_limits<qint16>::min();
constexpr int Int16Max = std::numeric_limits<qint16>::max();

bool fitsInt16(double v)
{
    return v >= Int16Min && v <= Int16Max;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Calls f for every comma-separated part of text, the empty text being one empty part.
template<typename F>
void forEachPart(QStringView text, F f)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype comma = text.indexOf(u',', from);
        if (comma < 0) {
            f(text.mid(from));
            return;
        }
        f(text.mid(from, comma - from));
        from = comma + 1;
    }
}

// Where the first significant digit of a number text (digits, an optional point, an
// optional exponent "e" with its own sign) stands: 1 for 5, 0 for .5, -1 for .05, with the
// exponent added. Tells a number too small for a double from one too large.
long long decimalOrder(const std::string &number)
{
    long long order = 0;
    bool point = false;
    bool significant = false;
    std::size_t i = number.front() == '-' ? 1 : 0;
    for (; i < number.size() && number[i] != 'e'; ++i) {
        const char c = number[i];
        if (c == '.') {
            point = true;
        } else if (significant || c != '0') {
            significant = true;
            if (!point)
                ++order;
        } else if (point) {
            --order;
        }
    }
    if (i < number.size()) {
        const bool negative = i + 1 < number.size() && number[i + 1] == '-';
        long long exponent = 0;
        for (i += negative ? 2 : 1; i < number.size(); ++i)
            exponent = std::min(exponent * 10 + (number[i] - '0'), 1000000000LL);
        order += negative ? -exponent : exponent;
    }
    return order;
}

int countParts(QStringView text)
{
    return int(text.count(u',')) + 1;
}

} // namespace

namespace {

// A group's own side margin per unit of Size: 160 twips at the board's Size 80, so that two
// groups of two digits and a colon make a balanced clock face. It follows Size, as every
// other length of the face does; a fixed margin would leave a scaled-up clock too narrow.
constexpr int GroupPaddingHPerSize = 2;
constexpr int GroupPaddingV = 0;

// A saved property: its key in the bag and its default, which is both what a new control
// starts with and what a save leaves out. T is the type it is stored as.
template<typename T>
struct SavedProperty
{
    QStringView key;
    T value;
};

// The saved properties and their defaults: minutes and seconds, orange on black.
struct SavedProperties
{
    SavedProperty<qint32> backColor{u"PBackColor", 0};
    SavedProperty<qint32> litColor{u"PLitColor", 0x80FF};
    SavedProperty<qint32> separatorColor{u"PDotColor", 0xFFFFFF};
    SavedProperty<qint32> digitRatio{u"PDigitRatio", TimeLED::Size_H7_W4};
    SavedProperty<qint32> ledType{u"PLEDType", TimeLED::FacetLED};
    SavedProperty<qint16> paddingH{u"PPaddingH", 90};
    SavedProperty<qint16> paddingV{u"PPaddingV", 90};
    SavedProperty<qint16> paddingI{u"PPaddingI", 90};
    SavedProperty<qint16> paddingD{u"PPaddingD", 90};
    SavedProperty<bool> showSeparators{u"PShowSeparators", true};
    SavedProperty<qint16> size{u"PSize", 45};
    SavedProperty<QStringView> groupLengths{u"PGroupLengths", u"2,2"};
    SavedProperty<QStringView> groupDividers{u"PGroupDividers", u"60,1"};
    SavedProperty<float> caption{u"PCaption", 0.0f};
};
constexpr SavedProperties Saved{};

// Reads p from bag, its default when the bag lacks it.
PropertyBag::Status read(const PropertyBag &bag, const SavedProperty<qint16> &p, qint16 *out)
{
    return bag.readInt16(p.key.toString(), p.value, out);
}

PropertyBag::Status read(const PropertyBag &bag, const SavedProperty<qint32> &p, qint32 *out)
{
    return bag.readInt32(p.key.toString(), p.value, out);
}

PropertyBag::Status read(const PropertyBag &bag, const SavedProperty<bool> &p, bool *out)
{
    return bag.readBool(p.key.toString(), p.value, out);
}

PropertyBag::Status read(const PropertyBag &bag, const SavedProperty<float> &p, float *out)
{
    return bag.readSingle(p.key.toString(), p.value, out);
}

PropertyBag::Status read(const PropertyBag &bag, const SavedProperty<QStringView> &p, QString *out)
{
    return bag.readText(p.key.toString(), p.value.toString(), out);
}

// Stores value as p's type under p's key, or leaves the key out when value is the default.
template<typename T>
void write(PropertyBag &bag, const SavedProperty<T> &p, std::type_identity_t<T> value)
{
    bag.writeProperty(p.key.toString(), QVariant::fromValue(value), QVariant::fromValue(p.value));
}

void write(PropertyBag &bag, const SavedProperty<QStringView> &p, const QString &value)
{
    bag.writeProperty(p.key.toString(), value, p.value.toString());
}

} // namespace

TimeLED::TimeLED(QWidget *parent)
    : QWidget(parent)
{
    tempiva::instances::created();
    setFocusPolicy(Qt::StrongFocus);
    // MouseMove is reported over the control's own surface too, not only while a button
    // is held; the groups report their own.
    setMouseTracking(true);
    ControlEvents::install(this);
    setAutoFillBackground(true);

    // Design places; they matter only until the first arrangement.
    NumberLED *first = createGroup(0);
    // The group's own margins: none above and below (the control has its own), and at the
    // sides in proportion to the digits (set with Size).
    first->setPaddingH(GroupPaddingHPerSize * first->size());
    first->setPaddingV(GroupPaddingV);
    extender::setLeft(first, 600);
    extender::setTop(first, 360);
    first->setVisible(true);
    m_groups.append(first);
    SeparatorDot *top = createDot(QStringLiteral("shpTop"), 0);
    SeparatorDot *bottom = createDot(QStringLiteral("shpBottom"), 0);
    extender::setGeometry(top, 1200, 360, 255, 255);
    extender::setGeometry(bottom, 1200, 840, 255, 255);
    m_tops.append(top);
    m_bottoms.append(bottom);

    InitProperties();
}

TimeLED::~TimeLED()
{
    tempiva::instances::destroyed();
}

NumberLED *TimeLED::createGroup(int index)
{
    auto *g = new NumberLED(this);
    g->setObjectName(QStringLiteral("pledNumber%1").arg(index));
    // The control takes the focus itself (a click on a group lands on it), so every key
    // reaches the container once, as the control's own KeyDown and KeyUp.
    g->setFocusPolicy(Qt::NoFocus);
    if (!m_groups.isEmpty()) {
        const NumberLED *model = m_groups.first();
        g->setMax(model->max());
        g->setCaption(model->caption());
        g->setLitColor(model->litColor());
        g->setBackColor(model->backColor());
        g->setLedType(model->ledType());
        g->setDigitRatio(model->digitRatio());
        g->setSize(model->size());
        g->setPaddingH(model->paddingH());
        g->setPaddingV(model->paddingV());
        g->setPaddingI(model->paddingI());
        g->setLeadingZeros(model->leadingZeros());
        g->setNumberMode(model->numberMode());
        g->setDecimalPlaces(model->decimalPlaces());
    }
    g->setVisible(false);
    connect(g, &NumberLED::Click, this, &TimeLED::Click);
    connect(g, &NumberLED::DblClick, this, &TimeLED::DblClick);
    connect(g, &NumberLED::KeyDown, this, &TimeLED::KeyDown);
    connect(g, &NumberLED::KeyPress, this, &TimeLED::KeyPress);
    connect(g, &NumberLED::KeyUp, this, &TimeLED::KeyUp);
    connect(g, &NumberLED::MouseDown, this, &TimeLED::MouseDown);
    connect(g, &NumberLED::MouseMove, this, &TimeLED::MouseMove);
    connect(g, &NumberLED::MouseUp, this, &TimeLED::MouseUp);
    connect(g, &NumberLED::GotFocus, this, &TimeLED::GotFocus);
    return g;
}

void TimeLED::removeGroup(NumberLED *group)
{
    // The group may be the sender of the event whose handler is changing GroupLengths:
    // take it out of the control now and delete it once that event is over.
    group->hide();
    disconnect(group, nullptr, this, nullptr);
    group->setParent(nullptr);
    group->deleteLater();
}

SeparatorDot *TimeLED::createDot(const QString &name, int index)
{
    auto *dot = new SeparatorDot(this);
    dot->setObjectName(name + QString::number(index));
    return dot;
}

QWidget *TimeLED::separatorTop(int index) const
{
    return m_tops.value(index);
}

QWidget *TimeLED::separatorBottom(int index) const
{
    return m_bottoms.value(index);
}

int TimeLED::dotColor(const QWidget *dot)
{
    const auto *d = qobject_cast<const SeparatorDot *>(dot);
    return d ? d->fillColor() : -1;
}

void TimeLED::applyBackground()
{
    QPalette pal = palette();
    const QColor c = oleToQColor(m_backColor);
    if (pal.color(QPalette::Window) == c)
        return;
    pal.setColor(QPalette::Window, c);
    setPalette(pal);
}

void TimeLED::setPaddingD(int twips)
{
    if (twips < 0 || twips > Int16Max)
        return;
    m_paddingD = qint16(twips);
    ArrangeGroups();
}

void TimeLED::setSize(int size)
{
    if (size < 9 || size > Int16Max)
        return;
    m_size = qint16(size);
    for (NumberLED *g : std::as_const(m_groups)) {
        g->setSize(size);
        g->setPaddingH(GroupPaddingHPerSize * size);
    }
    const double across = 2.5 * size;
    for (qsizetype k = 0; k < m_tops.size(); ++k) {
        extender::setWidth(m_tops[k], across);
        extender::setHeight(m_tops[k], across);
        extender::setWidth(m_bottoms[k], across);
        extender::setHeight(m_bottoms[k], across);
    }
    ArrangeGroups();
}

void TimeLED::setPaddingH(int twips)
{
    if (twips < 0 || twips > Int16Max)
        return;
    m_paddingH = qint16(twips);
    ArrangeGroups();
}

void TimeLED::setPaddingV(int twips)
{
    if (twips < 0 || twips > Int16Max)
        return;
    m_paddingV = qint16(twips);
    ArrangeGroups();
}

void TimeLED::setPaddingI(int twips)
{
    if (twips < 0 || twips > Int16Max)
        return;
    m_paddingI = qint16(twips);
    for (NumberLED *g : std::as_const(m_groups))
        g->setPaddingI(twips);
    ArrangeGroups();
}

void TimeLED::setBackColor(int color)
{
    // Dots are left alone: a hidden dot keeps the old background until the next Caption.
    m_backColor = color;
    applyBackground();
    for (NumberLED *g : std::as_const(m_groups))
        g->setBackColor(color);
}

void TimeLED::setLitColor(int color)
{
    m_litColor = color;
    for (NumberLED *g : std::as_const(m_groups))
        g->setLitColor(color);
}

void TimeLED::setLedType(LEDType type)
{
    m_ledType = type;
    // The same codes: FacetLED draws segments (Lines), CircleLED round dots (Dots).
    for (NumberLED *g : std::as_const(m_groups))
        g->setLedType(NumberLED::LedType(type));
}

void TimeLED::setDigitRatio(DigitRatioEnum ratio)
{
    // No arrangement: the groups keep their places until the next one.
    m_digitRatio = ratio;
    for (NumberLED *g : std::as_const(m_groups))
        g->setDigitRatio(ratio);
}

TimeLED::Status TimeLED::writeCaption(float seconds)
{
    m_caption = seconds;
    float r = seconds;
    const qsizetype groups = m_groups.size();
    const qsizetype dividers = m_dividerValues.size();

    for (qsizetype i = 0; i < groups; ++i) {
        if (i >= dividers || m_dividerValues[i] == 0.0f)
            continue;
        const float d = m_dividerValues[i];
        NumberLED *g = m_groups[i];
        int v = 0;
        if (d >= 1.0f) {
            // Whole-number groups are cut down, never rounded up.
            const float whole = std::floor(r / d);
            if (!std::isfinite(whole) || !fitsInt16(whole))
                return Status::Overflow;
            v = int(whole);
            bool leadingZeros = true;
            if (i == 0 || m_groups[i - 1]->caption() < 0) {
                leadingZeros = false;
                // Blank while 0, as long as another whole-number group follows.
                if (v == 0 && i < dividers - 1 && m_dividerValues[i + 1] >= 1.0f)
                    v = -1;
            }
            g->setLeadingZeros(leadingZeros);
            g->setNumberMode(NumberLED::WholeNumber);
        } else {
            const float q = r / d;
            if (!std::isfinite(q))
                return Status::Overflow;
            const float rounded = std::nearbyint(q); // halves to even
            if (!fitsInt16(rounded))
                return Status::Overflow;
            v = int(rounded);
            g->setNumberMode(NumberLED::FractionDigits);
            g->setLeadingZeros(false);
            if (d < 0.0f)
                return Status::InvalidArgument; // no logarithm of a negative divider
            // From the float as stored: .1 is a little above 0.1, so it gives 0 places.
            g->setDecimalPlaces(int(std::floor(-std::log10(double(d)))));
        }
        g->setCaption(v);
        if (v > 0)
            r = r - float(v) * d;
    }

    for (qsizetype k = 0; k + 1 < groups; ++k) {
        if (k + 1 >= dividers || k >= m_tops.size())
            continue;
        SeparatorDot *top = m_tops[k];
        SeparatorDot *bottom = m_bottoms[k];
        if (m_groups[k]->caption() < 0 || !m_showSeparators) {
            top->setFillColor(m_backColor);
            bottom->setFillColor(m_backColor);
        } else if (m_dividerValues[k + 1] < 1.0f) {
            top->setFillColor(m_backColor);
            bottom->setFillColor(m_separatorColor);
        } else {
            top->setFillColor(m_separatorColor);
            bottom->setFillColor(m_separatorColor);
        }
    }
    return Status::Ok;
}

TimeLED::Status TimeLED::writeGroupLengths(const QString &lengths)
{
    m_groupLengths = lengths;
    int c = 0;
    Status status = Status::Ok;
    forEachPart(lengths, [&](QStringView part) {
        if (status != Status::Ok)
            return;
        const double n = std::floor(partValue(part));
        if (!(n > 0))
            return;
        if (c >= m_groups.size())
            m_groups.append(createGroup(c));
        NumberLED *g = m_groups[c];
        // 10^n - 1 must fit in 16 bits: at most four digits.
        if (n > 4) {
            status = Status::Overflow;
            return;
        }
        int max = 1;
        for (int i = 0; i < int(n); ++i)
            max *= 10;
        g->setMax(max - 1);
        g->setLeadingZeros(c != 0);
        ++c;
    });
    if (status != Status::Ok)
        return status;

    while (m_groups.size() > std::max(c, 1))
        removeGroup(m_groups.takeLast());

    const qsizetype lastPair = m_groups.size() - 2;
    for (qsizetype k = m_tops.size(); k <= lastPair; ++k) {
        SeparatorDot *top = createDot(QStringLiteral("shpTop"), int(k));
        SeparatorDot *bottom = createDot(QStringLiteral("shpBottom"), int(k));
        for (SeparatorDot *dot : {top, bottom}) {
            extender::setWidth(dot, extender::width(m_tops.first()));
            extender::setHeight(dot, extender::height(m_tops.first()));
            dot->setFillColor(m_backColor);
            dot->setVisible(true);
        }
        m_tops.append(top);
        m_bottoms.append(bottom);
    }
    while (m_tops.size() > std::max<qsizetype>(lastPair + 1, 1)) {
        delete m_tops.takeLast();
        delete m_bottoms.takeLast();
    }

    ArrangeGroups();
    return Status::Ok;
}

TimeLED::Status TimeLED::writeGroupDividers(const QString &dividers)
{
    m_groupDividers = dividers;
    QList<float> values(countParts(dividers), 0.0f);
    int i = 0;
    Status status = Status::Ok;
    forEachPart(dividers, [&](QStringView part) {
        if (status != Status::Ok)
            return;
        const double v = partValue(part);
        if (!std::isfinite(v) || std::fabs(v) > double(FLT_MAX)) {
            status = Status::Overflow;
            return;
        }
        values[i++] = float(v);
    });
    m_dividerValues = std::move(values);
    return status;
}

TimeLED::Status TimeLED::writeShowSeparators(bool on)
{
    if (m_showSeparators == on)
        return Status::Ok;
    m_showSeparators = on;
    return writeCaption(m_caption);
}

TimeLED::Status TimeLED::writeSeparatorColor(int color)
{
    m_separatorColor = color;
    return writeCaption(m_caption);
}

void TimeLED::ArrangeGroups()
{
    // Single precision throughout: the positions read back through Left, Top, Width and
    // Height carry a float's rounding (223.333328 where double would give 223.333333).
    const float dotWidth = float(extender::width(m_tops.first()));
    const double dotOffset = 15.0 / 9.0 * m_size;
    int x = m_paddingH;
    for (qsizetype i = 0; i < m_groups.size(); ++i) {
        NumberLED *g = m_groups[i];
        extender::setLeft(g, x);
        extender::setTop(g, m_paddingV);
        g->setVisible(true);
        const float width = float(extender::width(g));
        const float top = float(extender::top(g));
        const float height = float(extender::height(g));
        if (i + 1 < m_groups.size() && i < m_tops.size()) {
            const float left = width + float(x) + float(m_paddingD);
            extender::setLeft(m_tops[i], left);
            extender::setLeft(m_bottoms[i], left);
            extender::setTop(m_tops[i], float(double(top) + dotOffset));
            const float bottomHeight = float(extender::height(m_bottoms[i]));
            extender::setTop(m_bottoms[i], float(double(top + height - bottomHeight) - dotOffset));
        }
        x = int(std::nearbyint(width + float(x) + float(2 * m_paddingD) + dotWidth));
    }
    const float controlWidth = float(x - 2 * m_paddingD) - dotWidth + float(m_paddingH);
    const float controlHeight = float(extender::height(m_groups.first())) + float(2 * m_paddingV);
    extender::setWidth(this, controlWidth);
    extender::setHeight(this, controlHeight);
}

void TimeLED::InitProperties()
{
    // A new control is what a bag without keys reads as: every default, applied in the
    // same order and the same way.
    [[maybe_unused]] const Status status = ReadProperties(PropertyBag());
    Q_ASSERT(status == Status::Ok);
}

TimeLED::Status TimeLED::ReadProperties(const PropertyBag &bag)
{
    // The order matters: some keys go through the writes, with their checks and redraws,
    // the others straight into the fields.
    qint32 i32 = 0;
    qint16 i16 = 0;
    bool flag = false;
    float single = 0;
    QString text;
#define TEMPIVA_READ(call)                         \
    if (const Status s = (call); s != Status::Ok) \
        return s;

    TEMPIVA_READ(read(bag, Saved.backColor, &i32));
    setBackColor(i32);
    TEMPIVA_READ(read(bag, Saved.litColor, &i32));
    setLitColor(i32);
    TEMPIVA_READ(read(bag, Saved.separatorColor, &i32));
    m_separatorColor = i32;
    TEMPIVA_READ(read(bag, Saved.digitRatio, &i32));
    setDigitRatio(DigitRatioEnum(i32));
    TEMPIVA_READ(read(bag, Saved.ledType, &i32));
    setLedType(LEDType(i32));
    TEMPIVA_READ(read(bag, Saved.paddingH, &i16));
    m_paddingH = i16;
    TEMPIVA_READ(read(bag, Saved.paddingV, &i16));
    m_paddingV = i16;
    TEMPIVA_READ(read(bag, Saved.paddingI, &i16));
    setPaddingI(i16);
    TEMPIVA_READ(read(bag, Saved.paddingD, &i16));
    m_paddingD = i16;
    TEMPIVA_READ(read(bag, Saved.showSeparators, &flag));
    m_showSeparators = flag;
    TEMPIVA_READ(read(bag, Saved.size, &i16));
    m_size = i16;
    TEMPIVA_READ(read(bag, Saved.groupLengths, &text));
    TEMPIVA_READ(writeGroupLengths(text));
    TEMPIVA_READ(read(bag, Saved.groupDividers, &text));
    TEMPIVA_READ(writeGroupDividers(text));
    // A stored size below 9 stays in the field, but the write ignores it.
    setSize(m_size);
    TEMPIVA_READ(read(bag, Saved.caption, &single));
    TEMPIVA_READ(writeCaption(single));
#undef TEMPIVA_READ
    return Status::Ok;
}

TimeLED::Status TimeLED::WriteProperties(PropertyBag &bag) const
{
    write(bag, Saved.paddingH, m_paddingH);
    write(bag, Saved.paddingV, m_paddingV);
    write(bag, Saved.paddingI, m_paddingI);
    write(bag, Saved.paddingD, m_paddingD);
    write(bag, Saved.digitRatio, m_digitRatio);
    write(bag, Saved.showSeparators, m_showSeparators);
    write(bag, Saved.ledType, m_ledType);
    write(bag, Saved.size, m_size);
    write(bag, Saved.litColor, m_litColor);
    write(bag, Saved.backColor, m_backColor);
    write(bag, Saved.separatorColor, m_separatorColor);
    write(bag, Saved.caption, m_caption);
    write(bag, Saved.groupLengths, m_groupLengths);
    write(bag, Saved.groupDividers, m_groupDividers);
    return Status::Ok;
}

double TimeLED::partValue(QStringView part)
{
    // Gather the characters of the leading number, blanks dropped, in a form from_chars
    // reads whatever the process locale is.
    std::string buffer;
    bool digits = false, point = false, exponent = false;
    qsizetype i = 0;
    const qsizetype n = part.size();
    auto skipBlanks = [&] {
        while (i < n && isBlank(part[i]))
            ++i;
    };
    auto put = [&](char c) { buffer.push_back(c); };
    skipBlanks();
    if (i < n && (part[i] == u'-' || part[i] == u'+')) {
        if (part[i] == u'-')
            put('-');
        ++i;
    }
    for (; skipBlanks(), i < n; ++i) {
        const QChar c = part[i];
        if (c.isDigit() && c.unicode() < 128) {
            put(char(c.unicode()));
            digits = true;
        } else if (c == u'.' && !point) {
            put('.');
            point = true;
        } else if ((c == u'e' || c == u'E' || c == u'd' || c == u'D') && digits && !exponent) {
            // Only an exponent with at least one digit continues the number.
            qsizetype j = i + 1;
            auto skip = [&] {
                while (j < n && isBlank(part[j]))
                    ++j;
            };
            skip();
            bool negative = false;
            if (j < n && (part[j] == u'-' || part[j] == u'+')) {
                negative = part[j] == u'-';
                ++j;
                skip();
            }
            if (j >= n || !part[j].isDigit() || part[j].unicode() >= 128)
                break;
            put('e');
            if (negative)
                put('-');
            exponent = true;
            point = true; // no point after the exponent
            i = j - 1;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    double value = 0;
    const auto result = std::from_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone then: far too large or too small.
        const bool negative = buffer.front() == '-';
        if (decimalOrder(buffer) < 0)
            return 0;
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    return value;
}

} // namespace tempiva
