#include "numberled.h"

#include "extender.h"
#include "ledgeometry.h"
#include "olecolor.h"
#include "virtualkey.h"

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

int vbButton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

} // namespace

NumberLED::NumberLED(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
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
    update();
}

void NumberLED::setBackColor(int color)
{
    if (m_backColor == color)
        return;
    m_backColor = color;
    update();
}

void NumberLED::setLedType(int type)
{
    if (m_ledType == type)
        return;
    m_ledType = type;
    update();
}

void NumberLED::setDigitRatio(int ratio)
{
    if (m_digitRatio == ratio)
        return;
    m_digitRatio = ratio;
    resizeToContent();
    update();
}

void NumberLED::setSize(int size)
{
    size = std::max(1, clamp16(size));
    if (m_size == size)
        return;
    m_size = size;
    resizeToContent();
    update();
}

void NumberLED::setPaddingH(int twips)
{
    twips = std::max(0, clamp16(twips));
    if (m_paddingH == twips)
        return;
    m_paddingH = twips;
    resizeToContent();
    update();
}

void NumberLED::setPaddingV(int twips)
{
    twips = std::max(0, clamp16(twips));
    if (m_paddingV == twips)
        return;
    m_paddingV = twips;
    resizeToContent();
    update();
}

void NumberLED::setPaddingI(int twips)
{
    twips = std::max(0, clamp16(twips));
    if (m_paddingI == twips)
        return;
    m_paddingI = twips;
    resizeToContent();
    update();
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

double NumberLED::twipsWidth() const
{
    const int n = digitCount();
    return 2.0 * m_paddingH + n * ledgeometry::digitWidth(m_size, m_digitRatio) + (n - 1) * m_paddingI;
}

double NumberLED::twipsHeight() const
{
    return 2.0 * m_paddingV + ledgeometry::digitHeight(m_size);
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

void NumberLED::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor back = oleToQColor(m_backColor);
    const QColor lit = oleToQColor(m_litColor);
    const QColor unlit = ledgeometry::unlitColor(lit, back);
    p.fillRect(rect(), back);

    // Work in twips and let the painter scale to pixels.
    p.scale(width() / twipsWidth(), height() / twipsHeight());

    const int n = digitCount();
    QList<int> digits(n, -1);
    if (m_caption >= 0) {
        if (m_caption > m_max && m_max >= 0 && m_caption >= std::pow(10, n)) {
            digits.fill(ledgeometry::DashDigit);
        } else {
            int v = m_caption;
            for (int i = n - 1; i >= 0; --i) {
                digits[i] = v % 10;
                v /= 10;
                if (v == 0 && !m_leadingZeros)
                    break;
            }
        }
    }

    const double dw = ledgeometry::digitWidth(m_size, m_digitRatio);
    const double dh = ledgeometry::digitHeight(m_size);
    for (int i = 0; i < n; ++i) {
        const QRectF box(m_paddingH + i * (dw + m_paddingI), m_paddingV, dw, dh);
        ledgeometry::paintDigit(p, box, digits[i], m_ledType, lit, unlit);
    }
}

void NumberLED::keyPressEvent(QKeyEvent *event)
{
    emit KeyDown(virtualKeyCode(event), shiftState(event->modifiers()));
    if (!event->text().isEmpty())
        emit KeyPress(event->text().at(0).unicode());
}

void NumberLED::keyReleaseEvent(QKeyEvent *event)
{
    emit KeyUp(virtualKeyCode(event), shiftState(event->modifiers()));
}

void NumberLED::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    emit MouseDown(vbButton(event->button()), shiftState(event->modifiers()),
                   float(extender::toTwips(1) * event->position().x()),
                   float(extender::toTwips(1) * event->position().y()));
}

void NumberLED::mouseMoveEvent(QMouseEvent *event)
{
    emit MouseMove(vbButton(event->button()), shiftState(event->modifiers()),
                   float(extender::toTwips(1) * event->position().x()),
                   float(extender::toTwips(1) * event->position().y()));
}

void NumberLED::mouseReleaseEvent(QMouseEvent *event)
{
    emit MouseUp(vbButton(event->button()), shiftState(event->modifiers()),
                 float(extender::toTwips(1) * event->position().x()),
                 float(extender::toTwips(1) * event->position().y()));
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
