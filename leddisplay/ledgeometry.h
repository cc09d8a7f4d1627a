#pragma once

#include "leddisplay/leddisplay_export.h"

#include <QColor>
#include <QList>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <limits>

class QPainter;

// Digit geometry and drawing shared by the LED controls. Works without a window, so the
// choice of lit segments and dots can be tested on its own.
namespace ledgeometry {

// The controls' whole-number properties are 16-bit: a wider value is held at the nearest end.
inline int clamp16(int v)
{
    return std::clamp(v, int(std::numeric_limits<qint16>::min()), int(std::numeric_limits<qint16>::max()));
}

// Height of one digit in twips: Size pixels at the design scale.
LEDDISPLAY_EXPORT double digitHeight(int size);
// Width of one digit in twips for a DigitRatio code (53, 74, 95, 116, 137; others count as 74).
LEDDISPLAY_EXPORT double digitWidth(int size, int digitRatio);

// What one digit place shows: 0-9, BlankDigit (nothing lit) or DashDigit (the value does
// not fit the places).
inline constexpr int BlankDigit = -1;
inline constexpr int DashDigit = -2;

// The places of a display, most significant first, for a value shown in digitCount places.
// A whole number (any numberMode but 0) is right-aligned; LeadingZeros fills the places in
// front with zeros; a value with more digits than places is all dashes.
// numberMode 0 is a fraction group, the digits after a point: the value counts units of
// 10^-decimalPlaces (tenths when decimalPlaces is 0 or less), fills the places from the left
// (LeadingZeros pads the places after it with zeros) and is cut after the last place; a
// fraction rounded up to a whole one shows as the largest fraction (nines).
// Negative values blank every place.
LEDDISPLAY_EXPORT QList<int> digitsFor(int value, int digitCount, bool leadingZeros,
                                       int numberMode, int decimalPlaces);

// Seven-segment bits a..g (bit 0 = a, top; clockwise; g the middle) of a digit 0-9 and of
// DashDigit. Other values: 0.
inline constexpr int SegmentCount = 7;
LEDDISPLAY_EXPORT int segmentsFor(int digit);
// Outline of segment 0-6 (a..g) of a digit drawn in box: a bar with pointed ends, kept
// apart from its neighbours by a small gap.
LEDDISPLAY_EXPORT QPolygonF segmentPolygon(const QRectF &box, int segment);

// Rows of a 5 x 7 dot-matrix cell (bit 4 the leftmost dot), top row first.
inline constexpr int DotColumns = 5;
inline constexpr int DotRows = 7;
LEDDISPLAY_EXPORT const quint8 *dotRowsFor(int digit);
LEDDISPLAY_EXPORT bool dotLit(int digit, int row, int column);
// The square holding the round dot at row, column of a digit drawn in box.
LEDDISPLAY_EXPORT QRectF dotRect(const QRectF &box, int row, int column);

// Draws one digit cell into box: lit parts in lit, the rest in unlit (a faint shade).
// digit may be 0-9, DashDigit or BlankDigit. ledType 1 dots, anything else segments.
LEDDISPLAY_EXPORT void paintDigit(QPainter &p, const QRectF &box, int digit, int ledType,
                                  const QColor &lit, const QColor &unlit);
// The faint colour of an unlit segment: a blend of background and lit colour.
LEDDISPLAY_EXPORT QColor unlitColor(const QColor &lit, const QColor &back);

} // namespace ledgeometry
