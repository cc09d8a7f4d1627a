#include "leddisplay/numberled.h"

#include "core/extender.h"
#include "core/olecolor.h"
#include "leddisplay/digitcache.h"
#include "leddisplay/ledgeometry.h"
#include "platform/virtualkey.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

int clamp16(int v)
{
    return std::clamp(v, int(std::numeric_limits<qint16>::min()), int(std::numeric_limits<qint16>::max()));
}

// Mouse buttons as the events carry them: 1 left, 2 right, 4 middle.
int vbButtons(Qt::MouseButtons b)
{
    int out = 0;
    if (b & Qt::LeftButton) out |= 1;
    if (b & Qt::RightButton) out |= 2;
    if (b & Qt::MiddleButton) out |= 4;
    return out;
}

float twipsX(const QMouseEvent *event)
{
    return float(event->position().x() * extender::TwipsPerPixel);
}

float twipsY(const QMouseEvent *event)
{
    return float(event->position().y() * extender::TwipsPerPixel);
}

} // namespace

NumberLED::NumberLED(QWidget *parent)
    : QWidget(parent)
    , m_cache(std::make_unique<DigitCache>())
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // MouseMove is reported over the control, not only while a button is held.
    setMouseTracking(true);
    resizeToContent();
}

NumberLED::~NumberLED() = default;

void NumberLED::setCaption(int value)
{
    value = clamp16(value);
    if (m_caption == value)
        return;
    m_caption = value;
    update();
}

void NumberLED::setMax(int value)
{
    value = clamp16(value);
    if (m_max == value)
        return;
    m_max = value;
    resizeToContent();
    update();
}

void NumberLED::setLitColor(int color)
{
    if (m_litColor == color)
        return;
    m_litColor = color;
    lookChanged();
}

void NumberLED::setBackColor(int color)
{
    if (m_backColor == color)
        return;
    m_backColor = color;
    lookChanged();
}

void NumberLED::setLedType(int type)
{
    if (m_ledType == type)
        return;
    m_ledType = type;
    lookChanged();
}

void NumberLED::setDigitRatio(int ratio)
{
    if (m_digitRatio == ratio)
        return;
    m_digitRatio = ratio;
    resizeToContent();
    lookChanged();
}

void NumberLED::setSize(int size)
{
    size = std::max(1, clamp16(size));
    if (m_size == size)
        return;
    m_size = size;
    resizeToContent();
    lookChanged();
}

void NumberLED::setPaddingH(int twips)
{
    twips = std::max(0, clamp16(twips));
    if (m_paddingH == twips)
        return;
    m_paddingH = twips;
    resizeToContent();
    lookChanged();
}

void NumberLED::setPaddingV(int twips)
{
    twips = std::max(0, clamp16(twips));
    if (m_paddingV == twips)
        return;
    m_paddingV = twips;
    resizeToContent();
    lookChanged();
}

void NumberLED::setPaddingI(int twips)
{
    twips = std::max(0, clamp16(twips));
    if (m_paddingI == twips)
        return;
    m_paddingI = twips;
    resizeToContent();
    lookChanged();
}

void NumberLED::setLeadingZeros(bool on)
{
    if (m_leadingZeros == on)
        return;
    m_leadingZeros = on;
    update();
}

void NumberLED::setNumberMode(int mode)
{
    if (m_numberMode == mode)
        return;
    m_numberMode = mode;
    update();
}

void NumberLED::setDecimalPlaces(int places)
{
    if (m_decimalPlaces == places)
        return;
    m_decimalPlaces = places;
    update();
}

int NumberLED::digitCount() const
{
    int n = 1;
    for (int m = std::abs(m_max); m >= 10; m /= 10)
        ++n;
    return n;
}

QList<int> NumberLED::shownDigits() const
{
    return ledgeometry::digitsFor(m_caption, digitCount(), m_leadingZeros, m_numberMode, m_decimalPlaces);
}

double NumberLED::twipsWidth() const
{
    const int n = digitCount();
    return 2.0 * m_paddingH + n * ledgeometry::digitWidth(m_size, m_digitRatio) + (n - 1) * m_paddingI;
}

double NumberLED::twipsHeight() const
{
    return 2.0 * m_paddingV + ledgeometry::digitHeight(m_size);
}

QTransform NumberLED::digitTransform(int place) const
{
    // The content fills the widget even if someone sized it differently from its twips.
    const double sx = width() / twipsWidth();
    const double sy = height() / twipsHeight();
    const double left = m_paddingH + place * (ledgeometry::digitWidth(m_size, m_digitRatio) + m_paddingI);
    // Whole-pixel origins let every place share one rendered cell per digit.
    return QTransform(sx, 0, 0, sy, std::round(left * sx), std::round(m_paddingV * sy));
}

QSize NumberLED::sizeHint() const
{
    return {extender::toPixels(twipsWidth()), extender::toPixels(twipsHeight())};
}

QSize NumberLED::minimumSizeHint() const
{
    return sizeHint();
}

void NumberLED::resizeToContent()
{
    extender::setWidth(this, twipsWidth());
    extender::setHeight(this, twipsHeight());
    updateGeometry();
}

void NumberLED::lookChanged()
{
    m_cache->clear();
    update();
}

void NumberLED::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_cache->clear();
}

void NumberLED::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor back = oleToQColor(m_backColor);
    const QColor lit = oleToQColor(m_litColor);
    const QColor unlit = ledgeometry::unlitColor(lit, back);
    p.fillRect(rect(), back);
    p.setRenderHint(QPainter::Antialiasing);

    const QList<int> digits = shownDigits();
    const QSizeF cell(ledgeometry::digitWidth(m_size, m_digitRatio), ledgeometry::digitHeight(m_size));
    for (int i = 0; i < digits.size(); ++i)
        m_cache->draw(p, digitTransform(i), cell, digits[i], m_ledType, lit, unlit);
}

void NumberLED::keyPressEvent(QKeyEvent *event)
{
    emit KeyDown(virtualKeyCode(event), shiftState(event->modifiers()));
    if (!event->text().isEmpty())
        emit KeyPress(event->text().at(0).unicode());
}

void NumberLED::keyReleaseEvent(QKeyEvent *event)
{
    // A held key repeats its press, never its release: the one key-up comes when it is let go.
    if (event->isAutoRepeat())
        return;
    emit KeyUp(virtualKeyCode(event), shiftState(event->modifiers()));
}

void NumberLED::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    emit MouseDown(vbButtons(event->button()), shiftState(event->modifiers()), twipsX(event), twipsY(event));
}

void NumberLED::mouseMoveEvent(QMouseEvent *event)
{
    // A move has no button of its own; it reports the buttons held down.
    emit MouseMove(vbButtons(event->buttons()), shiftState(event->modifiers()), twipsX(event), twipsY(event));
}

void NumberLED::mouseReleaseEvent(QMouseEvent *event)
{
    emit MouseUp(vbButtons(event->button()), shiftState(event->modifiers()), twipsX(event), twipsY(event));
    if (m_pressed && rect().contains(event->position().toPoint()))
        emit Click();
    m_pressed = false;
}

void NumberLED::mouseDoubleClickEvent(QMouseEvent *)
{
    emit DblClick();
}

void NumberLED::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    emit GotFocus();
}
