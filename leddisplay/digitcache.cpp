/*
 * Draws LED digits by copying pre-rendered pixmaps. draw() turns scale, cell size, colours and
 * pixel ratio into a Look, and asks cellsFor() for a matching set when the one it holds differs.
 * DigitCache objects own the sets through shared pointers, while the process-wide list holds weak
 * ones, so a set goes with its last user.
 */
#include "leddisplay/digitcache.h"

#include "leddisplay/ledgeometry.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>

#include <array>
#include <cmath>
#include <vector>

namespace tempiva {

namespace {

// Above this many device pixels a cell is drawn straight to the screen: a giant digit would
// cost more memory than drawing it does time.
constexpr double MaxCachedPixels = 2'000'000;

// DashDigit, BlankDigit, then 0-9.
constexpr int CellCount = 12;

// Pixmap slot of a digit: -2 gives 0, -1 gives 1 and 9 gives 11. A value outside that range falls
// back to the blank cell in slot 1, so the index stays below CellCount.
int cellIndex(int digit)
{
    return (digit >= ledgeometry::DashDigit && digit <= 9) ? digit + 2 : ledgeometry::BlankDigit + 2;
}

struct Look
{
    double twipsWidth = 0; // the cell the digit is laid out in
    double twipsHeight = 0;
    double width = 0; // the cell in device-independent pixels
    double height = 0;
    double dpr = 0;
    int ledType = 0;
    QRgb lit = 0;
    QRgb unlit = 0;
    bool operator==(const Look &) const = default;
};

} // namespace

struct DigitCache::Cells
{
    Look look;
    std::array<QPixmap, CellCount> pixmaps;
};

namespace {

// Every set some control still holds. Widgets live in the GUI thread only, and so does this.
std::vector<std::weak_ptr<DigitCache::Cells>> &liveCells()
{
    static std::vector<std::weak_ptr<DigitCache::Cells>> cells;
    return cells;
}

std::shared_ptr<DigitCache::Cells> cellsFor(const Look &look)
{
    std::vector<std::weak_ptr<DigitCache::Cells>> &all = liveCells();
    // Expired entries go first, so the list does not keep growing with looks no longer in use.
    std::erase_if(all, [](const std::weak_ptr<DigitCache::Cells> &c) { return c.expired(); });
    for (const std::weak_ptr<DigitCache::Cells> &c : all) {
        std::shared_ptr<DigitCache::Cells> cells = c.lock();
        if (cells && cells->look == look)
            return cells;
    }

    auto cells = std::make_shared<DigitCache::Cells>();
    cells->look = look;
    const QRectF twipsCell(0, 0, look.twipsWidth, look.twipsHeight);
    // ceil keeps a partly covered last pixel and the extra one leaves a spare: a width of 54.3 at
    // a ratio of 1.5 is 81.45, so 83 pixels.
    const QSize pixels(int(std::ceil(look.width * look.dpr)) + 1, int(std::ceil(look.height * look.dpr)) + 1);
    for (int i = 0; i < CellCount; ++i) {
        QPixmap &pixmap = cells->pixmaps[i];
        pixmap = QPixmap(pixels);
        pixmap.setDevicePixelRatio(look.dpr);
        pixmap.fill(Qt::transparent);
        QPainter q(&pixmap);
        q.setRenderHint(QPainter::Antialiasing);
        q.scale(look.width / look.twipsWidth, look.height / look.twipsHeight);
        // Undoes the offset in cellIndex(): slot 0 is DashDigit, slot 11 is 9.
        ledgeometry::paintDigit(q, twipsCell, i - 2, look.ledType, QColor::fromRgba(look.lit),
                                QColor::fromRgba(look.unlit));
    }
    all.push_back(cells);
    return cells;
}

} // namespace

DigitCache::DigitCache() = default;
DigitCache::~DigitCache() = default;

void DigitCache::clear()
{
    m_cells.reset();
}

void DigitCache::draw(QPainter &p, const QTransform &toDevice, const QSizeF &cell, int digit,
                      int ledType, const QColor &lit, const QColor &unlit)
{
    const double sx = toDevice.m11();
    const double sy = toDevice.m22();
    const double w = cell.width() * sx;
    const double h = cell.height() * sy;
    // Written as a negation so that NaN is turned away too; it also keeps zero cell sizes out of
    // the divisions in cellsFor().
    if (!(w > 0 && h > 0))
        return;
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;

    // 1000 x 1000 at a ratio of 2 makes 4,000,000 device pixels and is painted directly; at a
    // ratio of 1 it is cached.
    if (w * h * dpr * dpr > MaxCachedPixels) {
        p.save();
        p.setTransform(toDevice, true);
        ledgeometry::paintDigit(p, QRectF(QPointF(0, 0), cell), digit, ledType, lit, unlit);
        p.restore();
        return;
    }

    const Look look{cell.width(), cell.height(), w, h, dpr, ledType, lit.rgba(), unlit.rgba()};
    if (!m_cells || !(m_cells->look == look))
        m_cells = cellsFor(look);
    // The scale is already in the pixmap, so only the translation is applied here.
    p.drawPixmap(QPointF(toDevice.dx(), toDevice.dy()), m_cells->pixmaps[cellIndex(digit)]);
}

int DigitCache::liveSets()
{
    int n = 0;
    for (const std::weak_ptr<Cells> &c : liveCells())
        n += c.expired() ? 0 : 1;
    return n;
}

// Counts a shared set once, however many controls hold it; depth() is in bits, hence the division
// by 8.
qint64 DigitCache::liveBytes()
{
    qint64 bytes = 0;
    for (const std::weak_ptr<Cells> &c : liveCells()) {
        if (const std::shared_ptr<Cells> cells = c.lock()) {
            for (const QPixmap &pixmap : cells->pixmaps)
                bytes += qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8;
        }
    }
    return bytes;
}

} // namespace tempiva
