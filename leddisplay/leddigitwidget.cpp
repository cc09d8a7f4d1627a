/*
 * Lays out and paints a row of digits whose size follows from its content. Setters ignore
 * unchanged values; those that affect the layout resize the widget first, and all end in
 * lookChanged(), which drops the rendered cells and schedules a repaint. paintEvent() then asks
 * the subclass for its digits and draws each through the cache where digitTransform() puts it.
 */
#include "leddisplay/leddigitwidget.h"

#include "core/extender.h"
#include "core/olecolor.h"
#include "leddisplay/digitcache.h"
#include "leddisplay/ledgeometry.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tempiva {

LedDigitWidget::LedDigitWidget(int size, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
    , m_cache(std::make_unique<DigitCache>())
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background, so paintEvent() has to fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

LedDigitWidget::~LedDigitWidget() = default;

void LedDigitWidget::setLitColor(int color)
{
    if (m_litColor == color)
        return;
    m_litColor = color;
    lookChanged();
}

void LedDigitWidget::setBackColor(int color)
{
    if (m_backColor == color)
        return;
    m_backColor = color;
    lookChanged();
}

void LedDigitWidget::setLedType(LedType type)
{
    if (m_ledType == type)
        return;
    m_ledType = type;
    lookChanged();
}

void LedDigitWidget::setDigitRatio(DigitRatioEnum ratio)
{
    if (m_digitRatio == ratio)
        return;
    m_digitRatio = ratio;
    resizeToContent();
    lookChanged();
}

void LedDigitWidget::setSize(int size)
{
    // Held to 1..32767: 0 becomes 1 and 40000 becomes 32767. Clamping before the comparison means
    // a value that lands on the current size changes nothing.
    size = std::max(1, ledgeometry::clamp16(size));
    if (m_size == size)
        return;
    m_size = size;
    resizeToContent();
    lookChanged();
}

void LedDigitWidget::setPaddingH(int twips)
{
    twips = std::max(0, ledgeometry::clamp16(twips));
    if (m_paddingH == twips)
        return;
    m_paddingH = twips;
    resizeToContent();
    lookChanged();
}

void LedDigitWidget::setPaddingV(int twips)
{
    twips = std::max(0, ledgeometry::clamp16(twips));
    if (m_paddingV == twips)
        return;
    m_paddingV = twips;
    resizeToContent();
    lookChanged();
}

void LedDigitWidget::setPaddingI(int twips)
{
    twips = std::max(0, ledgeometry::clamp16(twips));
    if (m_paddingI == twips)
        return;
    m_paddingI = twips;
    resizeToContent();
    lookChanged();
}

// Padding on both sides, n digits and n - 1 gaps: one digit of size 65 with the default ratio and
// padding takes 180 + 406.7 = 586.7 twips.
double LedDigitWidget::twipsWidth() const
{
    const int n = digitCount();
    return 2.0 * m_paddingH + n * ledgeometry::digitWidth(m_size, m_digitRatio) + (n - 1) * m_paddingI;
}

double LedDigitWidget::twipsHeight() const
{
    return 2.0 * m_paddingV + ledgeometry::digitHeight(m_size);
}

QTransform LedDigitWidget::digitTransform(int place) const
{
    // The content fills the widget even if someone sized it differently from its twips.
    const double sx = width() / twipsWidth();
    const double sy = height() / twipsHeight();
    // For size 65 with the defaults, at 15 twips to a pixel, place 0 starts at 90 twips, pixel 6,
    // and place 1 at 586.7 twips, where 39.1 rounds to pixel 39.
    const double left = m_paddingH + place * (ledgeometry::digitWidth(m_size, m_digitRatio) + m_paddingI);
    // Whole-pixel origins let every place share one rendered cell per digit.
    return QTransform(sx, 0, 0, sy, std::round(left * sx), std::round(m_paddingV * sy));
}

QSize LedDigitWidget::sizeHint() const
{
    return {extender::toPixels(twipsWidth()), extender::toPixels(twipsHeight())};
}

void LedDigitWidget::resizeToContent()
{
    extender::setWidth(this, twipsWidth());
    extender::setHeight(this, twipsHeight());
    updateGeometry();
}

void LedDigitWidget::lookChanged()
{
    m_cache->clear();
    update();
}

void LedDigitWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The scale comes from the widget's size, so cells rendered for the old size no longer fit.
    m_cache->clear();
}

void LedDigitWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor back = oleToQColor(m_backColor);
    const QColor lit = oleToQColor(m_litColor);
    const QColor unlit = ledgeometry::unlitColor(lit, back);
    p.fillRect(rect(), back);
    p.setRenderHint(QPainter::Antialiasing);

    // digitCount() sets the scale while this list sets how many cells are drawn, so a subclass has
    // to keep the two equal.
    const QList<int> digits = shownDigits();
    const QSizeF cell(ledgeometry::digitWidth(m_size, m_digitRatio), ledgeometry::digitHeight(m_size));
    for (int i = 0; i < digits.size(); ++i)
        m_cache->draw(p, digitTransform(i), cell, digits[i], m_ledType, lit, unlit);
}

} // namespace tempiva
