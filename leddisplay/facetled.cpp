#include "leddisplay/facetled.h"

#include "core/controlevents.h"
#include "core/extender.h"
#include "core/olecolor.h"
#include "leddisplay/digitcache.h"
#include "leddisplay/ledgeometry.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double Margin = 90; // twips around the digit
constexpr int Ratio = 74;     // the preview always has the default proportions
}

FacetLED::FacetLED(QWidget *parent)
    : QWidget(parent)
    , m_cache(std::make_unique<DigitCache>())
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ControlEvents::install(this);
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
    lookChanged();
}

void FacetLED::setSize(int size)
{
    size = std::clamp(size, 1, int(std::numeric_limits<qint16>::max()));
    if (m_size == size)
        return;
    m_size = size;
    resizeToContent();
    lookChanged();
}

void FacetLED::setLitColor(int color)
{
    if (m_litColor == color)
        return;
    m_litColor = color;
    lookChanged();
}

void FacetLED::setBackColor(int color)
{
    if (m_backColor == color)
        return;
    m_backColor = color;
    lookChanged();
}

double FacetLED::twipsWidth() const
{
    return 2 * Margin + ledgeometry::digitWidth(m_size, Ratio);
}

double FacetLED::twipsHeight() const
{
    return 2 * Margin + ledgeometry::digitHeight(m_size);
}

QSize FacetLED::sizeHint() const
{
    return {extender::toPixels(twipsWidth()), extender::toPixels(twipsHeight())};
}

QTransform FacetLED::digitTransform() const
{
    const double sx = width() / twipsWidth();
    const double sy = height() / twipsHeight();
    return QTransform(sx, 0, 0, sy, std::round(Margin * sx), std::round(Margin * sy));
}

void FacetLED::resizeToContent()
{
    extender::setWidth(this, twipsWidth());
    extender::setHeight(this, twipsHeight());
    updateGeometry();
}

void FacetLED::lookChanged()
{
    m_cache->clear();
    update();
}

void FacetLED::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_cache->clear();
}

void FacetLED::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor back = oleToQColor(m_backColor);
    const QColor lit = oleToQColor(m_litColor);
    p.fillRect(rect(), back);
    p.setRenderHint(QPainter::Antialiasing);
    const int digit = (m_caption >= 0 && m_caption <= 9) ? m_caption : ledgeometry::BlankDigit;
    m_cache->draw(p, digitTransform(),
                  QSizeF(ledgeometry::digitWidth(m_size, Ratio), ledgeometry::digitHeight(m_size)),
                  digit, m_ledType, lit, ledgeometry::unlitColor(lit, back));
}
