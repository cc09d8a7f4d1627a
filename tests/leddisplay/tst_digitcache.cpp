#include "leddisplay/digitcache.h"
#include "leddisplay/ledgeometry.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <memory>

using tempiva::DigitCache;

namespace {

struct LookRow
{
    QSizeF cell{900, 1500}; // twips
    double scale = 0.1;
    double dpr = 1.0;
    int ledType = 0;
    QColor lit = Qt::red;
    QColor unlit = QColor(60, 0, 0);
};

// The default look with one thing changed.
template<typename Change>
LookRow changed(Change change)
{
    LookRow look;
    change(look);
    return look;
}

QImage canvas(const LookRow &look)
{
    QImage image(QSize(200, 240) * look.dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(look.dpr);
    image.fill(Qt::black);
    return image;
}

QTransform placed(const LookRow &look)
{
    return QTransform::fromTranslate(10, 10).scale(look.scale, look.scale);
}

// A digit as the cache shows it.
QImage throughCache(DigitCache &cache, const LookRow &look, int digit)
{
    QImage image = canvas(look);
    QPainter p(&image);
    cache.draw(p, placed(look), look.cell, digit, look.ledType, look.lit, look.unlit);
    return image;
}

// The same digit drawn straight, with no cache in between.
QImage drawnStraight(const LookRow &look, int digit)
{
    QImage image = canvas(look);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(placed(look));
    ledgeometry::paintDigit(p, QRectF(QPointF(0, 0), look.cell), digit, look.ledType, look.lit,
                                     look.unlit);
    return image;
}

// Antialiased edges may round differently when blended in two steps; anything beyond that
// is a different picture.
[[nodiscard]] bool samePicture(const QImage &a, const QImage &b, QString *why)
{
    if (a.size() != b.size()) {
        *why = QStringLiteral("sizes differ");
        return false;
    }
    int off = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
            if (qAbs(qRed(pa) - qRed(pb)) > 3 || qAbs(qGreen(pa) - qGreen(pb)) > 3 || qAbs(qBlue(pa) - qBlue(pb)) > 3)
                ++off;
        }
    }
    *why = QStringLiteral("%1 pixels differ").arg(off);
    return off == 0;
}

} // namespace

Q_DECLARE_METATYPE(LookRow)

class tst_DigitCache : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cellsShowWhatDrawingStraightShows_data();
    void cellsShowWhatDrawingStraightShows();
    void sameLooksShareOneSet_data();
    void sameLooksShareOneSet();
    void aSetIsDrawnWholeAtItsFirstUse();
    void aSetGoesWithItsLastUser();
    void giantDigitsAreNotKept();
};

void tst_DigitCache::init()
{
    QCOMPARE(DigitCache::liveSets(), 0);
}

// A set made for one look and then found by another control must still be that look's:
// every digit of a second look, drawn after the first, matches drawing it straight.
void tst_DigitCache::cellsShowWhatDrawingStraightShows_data()
{
    QTest::addColumn<LookRow>("first");
    QTest::addColumn<LookRow>("second");
    const LookRow base;
    const LookRow green = changed([](LookRow &l) { l.lit = Qt::green; });
    const LookRow dimmer = changed([](LookRow &l) { l.unlit = QColor(30, 0, 0); });
    const LookRow dots = changed([](LookRow &l) { l.ledType = 1; });
    const LookRow bigger = changed([](LookRow &l) { l.scale = 0.12; });
    const LookRow sharp = changed([](LookRow &l) { l.dpr = 2.0; });
    // The same pixels from a different layout.
    const LookRow otherCell = changed([](LookRow &l) {
        l.cell = {450, 750};
        l.scale = 0.2;
    });
    QTest::newRow("same look") << base << base;
    QTest::newRow("another lit colour") << base << green;
    QTest::newRow("another unlit colour") << base << dimmer;
    QTest::newRow("dots after segments") << base << dots;
    QTest::newRow("a larger scale") << base << bigger;
    QTest::newRow("the same size from another cell") << base << otherCell;
    QTest::newRow("a high-density screen") << base << sharp;
}

void tst_DigitCache::cellsShowWhatDrawingStraightShows()
{
    QFETCH(LookRow, first);
    QFETCH(LookRow, second);
    DigitCache a;
    DigitCache b;
    (void)throughCache(a, first, 8);
    for (int digit = ledgeometry::DashDigit; digit <= 9; ++digit) {
        QString why;
        QVERIFY2(samePicture(throughCache(b, second, digit), drawnStraight(second, digit), &why),
                 qPrintable(QStringLiteral("digit %1: %2").arg(digit).arg(why)));
    }
}

void tst_DigitCache::sameLooksShareOneSet_data()
{
    QTest::addColumn<LookRow>("other");
    QTest::addColumn<int>("sets");
    const LookRow base;
    const LookRow green = changed([](LookRow &l) { l.lit = Qt::green; });
    const LookRow dots = changed([](LookRow &l) { l.ledType = 1; });
    const LookRow bigger = changed([](LookRow &l) { l.scale = 0.12; });
    const LookRow sharp = changed([](LookRow &l) { l.dpr = 2.0; });
    QTest::newRow("the same look: one set") << base << 1;
    QTest::newRow("another colour: two") << green << 2;
    QTest::newRow("another type: two") << dots << 2;
    QTest::newRow("another size: two") << bigger << 2;
    QTest::newRow("another pixel density: two") << sharp << 2;
}

void tst_DigitCache::sameLooksShareOneSet()
{
    QFETCH(LookRow, other);
    QFETCH(int, sets);
    const LookRow base;
    DigitCache scores[4];
    for (DigitCache &score : scores)
        (void)throughCache(score, base, 1);
    QCOMPARE(DigitCache::liveSets(), 1);
    const qint64 oneSet = DigitCache::liveBytes();

    DigitCache period;
    (void)throughCache(period, other, 1);
    QCOMPARE(DigitCache::liveSets(), sets);
    if (sets == 1)
        QCOMPARE(DigitCache::liveBytes(), oneSet);
}

// What a day of games brings up later (every digit, a minus sign, a blank) costs nothing more.
void tst_DigitCache::aSetIsDrawnWholeAtItsFirstUse()
{
    const LookRow look;
    DigitCache cache;
    (void)throughCache(cache, look, 0);
    const qint64 first = DigitCache::liveBytes();
    QVERIFY(first > 0);
    for (int digit = ledgeometry::DashDigit; digit <= 9; ++digit)
        (void)throughCache(cache, look, digit);
    QCOMPARE(DigitCache::liveBytes(), first);
    QCOMPARE(DigitCache::liveSets(), 1);
}

void tst_DigitCache::aSetGoesWithItsLastUser()
{
    const LookRow look;
    auto a = std::make_unique<DigitCache>();
    DigitCache b;
    (void)throughCache(*a, look, 3);
    (void)throughCache(b, look, 4);
    QCOMPARE(DigitCache::liveSets(), 1);
    a.reset();
    QCOMPARE(DigitCache::liveSets(), 1);
    b.clear(); // a resize or a new colour lets go of the old cells
    QCOMPARE(DigitCache::liveSets(), 0);
    QCOMPARE(DigitCache::liveBytes(), 0);

    // Let go and used again: a fresh set of the same look.
    (void)throughCache(b, look, 5);
    QCOMPARE(DigitCache::liveSets(), 1);
    b.clear();
}

void tst_DigitCache::giantDigitsAreNotKept()
{
    LookRow giant;
    giant.scale = 2.0; // 1800 x 3000 pixels per cell
    QImage image(QSize(1900, 3100), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    DigitCache cache;
    {
        QPainter p(&image);
        cache.draw(p, QTransform::fromScale(giant.scale, giant.scale), giant.cell, 8, giant.ledType, giant.lit,
                   giant.unlit);
    }
    QCOMPARE(DigitCache::liveSets(), 0);
    // Still drawn: the middle of the 8 is lit.
    QCOMPARE(image.pixelColor(900, 1500).red() > 128 || image.pixelColor(900, 1400).red() > 128
                 || image.pixelColor(900, 1600).red() > 128,
             true);
}

QTEST_MAIN(tst_DigitCache)
#include "tst_digitcache.moc"
