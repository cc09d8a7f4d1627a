#include "facetled.h"

#include "extender.h"
#include "ledgeometry.h"
#include "olecolor.h"
#include "virtualkey.h"

#include <QKeyEvent>
#include <QPainter>

namespace {
constexpr double Margin = 90; // twips around the digit
}

FacetLED::FacetLED(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    resizeToContent();
}

FacetLED::~FacetLED() = default;

void FacetLED::setCaption(int digit)
{
    if (m_caption == digit)
        return;
    m_caption = digit;
    update();
}

void FacetLED::setLedType(int type)
{
    if (m_ledType == type)
        return;
    m_ledType = type;
    update();
}

void FacetLED::setSize(int size)
{
    size = std::max(1, size);
    if (m_size == size)
        return;
    m_size = size;
    resizeToContent();
    update();
}

void FacetLED::setLitColor(int color)
{
    if (m_litColor == color)
        return;
    m_litColor = color;
    update();
}

void FacetLED::setBackColor(int color)
{
    if (m_backColor == color)
        return;
    m_backColor = color;
    update();
}

QSize FacetLED::sizeHint() const
{
    return {extender::toPixels(2 * Margin + ledgeometry::digitWidth(m_size, 74)),
            extender::toPixels(2 * Margin + ledgeometry::digitHeight(m_size))};
}

void FacetLED::resizeToContent()
{
    extender::setWidth(this, 2 * Margin + ledgeometry::digitWidth(m_size, 74));
    extender::setHeight(this, 2 * Margin + ledgeometry::digitHeight(m_size));
    updateGeometry();
}

void FacetLED::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor back = oleToQColor(m_backColor);
    const QColor lit = oleToQColor(m_litColor);
    p.fillRect(rect(), back);
    const double tw = 2 * Margin + ledgeometry::digitWidth(m_size, 74);
    const double th = 2 * Margin + ledgeometry::digitHeight(m_size);
    p.scale(width() / tw, height() / th);
    ledgeometry::paintDigit(p, QRectF(Margin, Margin, ledgeometry::digitWidth(m_size, 74), ledgeometry::digitHeight(m_size)),
                            (m_caption >= 0 && m_caption <= 9) ? m_caption : -1, m_ledType, lit,
                            ledgeometry::unlitColor(lit, back));
}

void FacetLED::keyPressEvent(QKeyEvent *event)
{
    emit KeyDown(virtualKeyCode(event), shiftState(event->modifiers()));
}

void FacetLED::keyReleaseEvent(QKeyEvent *event)
{
    emit KeyUp(virtualKeyCode(event), shiftState(event->modifiers()));
}

void FacetLED::mouseReleaseEvent(QMouseEvent *)
{
    emit Click();
}

void FacetLED::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    emit GotFocus();
}
