#pragma once

#include "leddisplay_export.h"

#include <QColor>
#include <QRectF>

class QPainter;

// Digit geometry and drawing shared by the LED controls. Works without a window, so the
// choice of lit segments and dots can be tested on its own.
namespace ledgeometry {

// Height of one digit in twips: Size pixels at the design scale.
LEDDISPLAY_EXPORT double digitHeight(int size);
// Width of one digit in twips for a DigitRatio code (unknown codes count as 74).
LEDDISPLAY_EXPORT double digitWidth(int size, int digitRatio);

// Seven-segment bits a..g (bit 0 = a, top; clockwise; g the middle) of a digit 0-9, and of
// the dash that stands for a value too large to show (DashDigit). Other values: 0.
inline constexpr int DashDigit = -2;
LEDDISPLAY_EXPORT int segmentsFor(int digit);
// Rows of a 5 x 7 dot-matrix cell (bit 4 the leftmost dot), top row first.
LEDDISPLAY_EXPORT const quint8 *dotRowsFor(int digit);

// Draws one digit cell into box: lit parts in lit, the rest in unlit (a faint shade).
// digit may be 0-9, DashDigit, or -1 for an all-unlit cell. ledType 0 segments, 1 dots.
LEDDISPLAY_EXPORT void paintDigit(QPainter &p, const QRectF &box, int digit, int ledType,
                                  const QColor &lit, const QColor &unlit);
// A decimal point in the bottom-left corner region of a digit cell.
LEDDISPLAY_EXPORT void paintPoint(QPainter &p, const QRectF &box, bool on, const QColor &lit,
                                  const QColor &unlit);
// The faint colour of an unlit segment: a blend of background and lit colour.
LEDDISPLAY_EXPORT QColor unlitColor(const QColor &lit, const QColor &back);

} // namespace ledgeometry
