#include "startup/logo.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cstdlib>

// The icon the desktop shows (dist/zorvane.svg, rendered to the theme's PNGs at build time)
// is the ball the splash and the windows draw.
class tst_AppIcon : public QObject
{
    Q_OBJECT

private slots:
    void sameBallAsTheSplash_data();
    void sameBallAsTheSplash();
};

namespace {

// Mean difference per channel (0-255) over the whole image, premultiplied, so the
// transparent corners count too.
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    qint64 sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            sum += std::abs(qRed(p[col]) - qRed(q[col])) + std::abs(qGreen(p[col]) - qGreen(q[col]))
                + std::abs(qBlue(p[col]) - qBlue(q[col])) + std::abs(qAlpha(p[col]) - qAlpha(q[col]));
        }
    }
    return double(sum) / (4.0 * x.width() * x.height());
}

} // namespace

void tst_AppIcon::sameBallAsTheSplash_data()
{
    QTest::addColumn<int>("size");
    // Below 32 pixels the window icon keeps its lines a pixel wide where the SVG scales
    // them down, so only sizes from 32 up are compared.
    for (int size : {32, 48, 64, 128, 256})
        QTest::addRow("%dx%d", size, size) << size;
}

void tst_AppIcon::sameBallAsTheSplash()
{
    QFETCH(int, size);
    const QString path = QStringLiteral(ICON_DIR "/%1x%1/zorvane.png").arg(size);
    if (!QFileInfo::exists(path))
        QSKIP("the PNG icons were not generated (rsvg-convert missing at build time)");

    QImage icon(path);
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.size(), QSize(size, size));

    QImage drawn(size, size, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter p(&drawn);
    logo::paintBasketball(p, QRectF(0, 0, size, size));
    p.end();

    const double difference = meanDifference(icon, drawn);
    // Measured: 1.9 at 32 pixels, below 0.7 from 48 up; a ball without its seams, or with its
    // curved seams moved, is above 8.
    QVERIFY2(difference < 3.0, qPrintable(QStringLiteral("mean difference %1").arg(difference)));
}

QTEST_MAIN(tst_AppIcon)
#include "tst_appicon.moc"
