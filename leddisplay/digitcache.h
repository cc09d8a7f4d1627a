#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QTransform>

#include <array>

class QPainter;

namespace tempiva {

// Rendered digit cells of one LED control. Antialiased segments and dots are costly at large
// sizes, while a display only ever shows a dozen different cells; each is drawn once and
// blitted afterwards. Everything a cell's pixels depend on is part of the cache's key, so a
// stale cell is never drawn even if nobody called clear().
class DigitCache
{
public:
    // Draws digit (0-9, DashDigit, BlankDigit) whose twips cell is `cell` (at 0,0) with the
    // painter's device mapping `toDevice` (a whole-pixel translation and a scale).
    void draw(QPainter &p, const QTransform &toDevice, const QSizeF &cell, int digit, int ledType,
              const QColor &lit, const QColor &unlit);
    void clear();

private:
    struct Look
    {
        double width = 0; // cell in device-independent pixels
        double height = 0;
        double dpr = 0;
        int ledType = 0;
        QRgb lit = 0;
        QRgb unlit = 0;
        bool operator==(const Look &) const = default;
    };

    Look m_look;
    // Indexed by digit + 2: DashDigit, BlankDigit, then 0-9.
    std::array<QPixmap, 12> m_cells;
};

} // namespace tempiva
