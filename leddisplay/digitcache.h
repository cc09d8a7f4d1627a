#pragma once

#include "leddisplay/leddisplay_export.h"

#include <QColor>
#include <QSizeF>
#include <QTransform>

#include <memory>

class QPainter;

namespace tempiva {

// Rendered digit cells of the LED controls. Antialiased segments and dots are costly at large
// sizes, while a control only ever shows a dozen different cells; each is drawn once and
// blitted afterwards. Everything a cell's pixels depend on is part of the key, so a stale
// cell is never drawn even if nobody called clear().
//
// Controls that look the same (the four scores of a board, the groups of a clock) share one
// set of cells, and a set is drawn whole when it is first needed: the memory digits take is
// settled at the first paint, rather than growing through a tournament day as rarer digits
// (a minus sign, the next hour) come up.
class LEDDISPLAY_EXPORT DigitCache
{
public:
    DigitCache();
    ~DigitCache();
    DigitCache(const DigitCache &) = delete;
    DigitCache &operator=(const DigitCache &) = delete;

    // Draws digit (0-9, DashDigit, BlankDigit) whose twips cell is `cell` (at 0,0) with the
    // painter's device mapping `toDevice` (a whole-pixel translation and a scale).
    void draw(QPainter &p, const QTransform &toDevice, const QSizeF &cell, int digit, int ledType,
              const QColor &lit, const QColor &unlit);
    // Lets go of the cells; the next draw finds or makes the set for its look.
    void clear();

    // The sets of cells alive in the process, and the bytes their pixels take.
    static int liveSets();
    static qint64 liveBytes();

    // One set; only the cache's own file knows what it holds.
    struct Cells;

private:
    std::shared_ptr<Cells> m_cells;
};

} // namespace tempiva
