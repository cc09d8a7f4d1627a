#pragma once

#include <QColor>

// Colours cross every interface as 32-bit 0x00BBGGRR values (red in the low byte).
inline QColor oleToQColor(int ole)
{
    return QColor(ole & 0xFF, (ole >> 8) & 0xFF, (ole >> 16) & 0xFF);
}

inline int qColorToOle(const QColor &c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}
