/*
 * Holds the display's settings and turns them into digit places. A setter ignores a value equal to
 * the stored one, else stores it and repaints. setMax() also resizes, because the number of places
 * comes from Max through digitCount(). shownDigits() hands every setting to ledgeometry when
 * asked.
 */
#include "leddisplay/numberled.h"

#include "core/controlevents.h"
#include "leddisplay/ledgeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tempiva {

NumberLED::NumberLED(QWidget *parent)
    : LedDigitWidget(45, parent)
{
    // MouseMove is reported over the control, not only while a button is held.
    setMouseTracking(true);
    ControlEvents::install(this);
    resizeToContent();
}

NumberLED::~NumberLED() = default;

void NumberLED::setCaption(int value)
{
    // Clamped before the comparison, so an out-of-range value that clamps to the current one
    // causes no repaint.
    value = ledgeometry::clamp16(value);
    if (m_caption == value)
        return;
    m_caption = value;
    update();
}

void NumberLED::setMax(int value)
{
    value = ledgeometry::clamp16(value);
    if (m_max == value)
        return;
    m_max = value;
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

void NumberLED::setNumberMode(NumberMode mode)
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
    // Max 100 is divided to 10 and then 1, giving three; Max 0 still gives one.
    int n = 1;
    for (int m = std::abs(m_max); m >= 10; m /= 10)
        ++n;
    return n;
}

QList<int> NumberLED::shownDigits() const
{
    return ledgeometry::digitsFor(m_caption, digitCount(), m_leadingZeros, m_numberMode, m_decimalPlaces);
}

QSize NumberLED::minimumSizeHint() const
{
    return sizeHint();
}

} // namespace tempiva
