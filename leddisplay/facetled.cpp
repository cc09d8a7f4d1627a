/*
 * Shows one digit; a new caption only repaints, as the control's size and look stay the same.
 */
#include "leddisplay/facetled.h"

#include "core/controlevents.h"
#include "leddisplay/ledgeometry.h"

namespace tempiva {

FacetLED::FacetLED(QWidget *parent)
    : LedDigitWidget(65, parent)
{
    ControlEvents::install(this);
    // The base constructor cannot do this: digitCount() is still pure virtual there.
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

QList<int> FacetLED::shownDigits() const
{
    return {(m_caption >= 0 && m_caption <= 9) ? m_caption : ledgeometry::BlankDigit};
}

} // namespace tempiva
