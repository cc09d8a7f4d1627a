#pragma once

#include <QIcon>

// Widget box icons of the LED controls, drawn with the controls' own digit shapes.
namespace widgeticons {

QIcon numberLed();  // "42" in red segments
QIcon facetLed();   // one green dot-matrix digit
QIcon timeLed();    // "1:05" in orange, with its colon
QIcon timeKeeper(); // a stopwatch

} // namespace widgeticons
