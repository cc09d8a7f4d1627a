// The pages in a real browser: headless Chromium loads the overlay and the board from the
// real board's feed, and a score typed on the board shows in them.
#include "chromiumpage.h"
#include "livefeedfixture.h"

#include "leddisplay/numberled.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using tempiva::NumberLED;

namespace {

// The number of segments of a display drawn in a colour.
QString litSegments(const QString &selector, const QString &color)
{
    return QStringLiteral("Array.from(document.querySelectorAll('%1 polygon'))"
                          ".filter(p => p.getAttribute('fill') === '%2').length")
        .arg(selector, color);
}

} // namespace

class tst_LiveFeedBrowser : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void overlayShowsTypedScore();
    void boardShowsTypedScore();
    void overlayReconnectsAfterRestart();
    void overlayBackgroundIsTransparent();
};

void tst_LiveFeedBrowser::init()
{
    if (ChromiumPage::executable().isEmpty())
        QSKIP("needs Chromium (Debian package chromium)");
}

void tst_LiveFeedBrowser::overlayShowsTypedScore()
{
    LiveFeedFixture f;
    ChromiumPage page;
    QVERIFY2(page.start(f.url(QStringLiteral("/overlay/1")), QSize(960, 96)), qPrintable(page.errors()));
    QVERIFY2(page.waitFor(QStringLiteral("document.getElementById('home-score').dataset.value"), QStringLiteral("0")),
             qPrintable(page.errors()));
    QVERIFY2(page.waitFor(QStringLiteral("document.getElementById('name').textContent"), QStringLiteral("Court 1")),
             qPrintable(page.errors()));
    QVERIFY2(page.waitFor(QStringLiteral("document.getElementById('clock').dataset.text"), QStringLiteral("10:00")),
             qPrintable(page.errors()));

    auto *home = f.child<NumberLED>("nledHome1");
    QTest::keyClicks(home, QStringLiteral("12"));
    QTest::keyClick(home, Qt::Key_Return);
    QVERIFY2(page.waitFor(QStringLiteral("document.getElementById('home-score').dataset.value"), QStringLiteral("12")),
             qPrintable(page.errors()));
    // Drawn, not only held: "1" lights two segments and "2" five, in the score colour.
    QVERIFY2(page.waitFor(litSegments(QStringLiteral("#home-score"), QStringLiteral("#ff0000")), 7),
             qPrintable(page.errors()));
    // The other court's overlay is another page; this one shows court 1 only.
    QTest::keyClick(f.child<NumberLED>("nledHome2"), Qt::Key_F7);
    QTest::keyClick(f.child<NumberLED>("nledVisitor1"), Qt::Key_F6);
    QVERIFY2(page.waitFor(QStringLiteral("document.getElementById('visitor-score').dataset.value"),
                          QStringLiteral("1")),
             qPrintable(page.errors()));
    QJsonValue home2;
    QVERIFY(page.evaluate(QStringLiteral("document.getElementById('home-score').dataset.value"), &home2));
    QCOMPARE(home2.toString(), QStringLiteral("12"));
}

void tst_LiveFeedBrowser::boardShowsTypedScore()
{
    LiveFeedFixture f;
    f.settings.TitleText = QStringLiteral("Sports Hall East");
    f.board->UpdateLabels();
    ChromiumPage page;
    QVERIFY2(page.start(f.url(QStringLiteral("/board")), QSize(1280, 720)), qPrintable(page.errors()));
    QVERIFY2(page.waitFor(QStringLiteral("document.getElementById('title').textContent"),
                          QStringLiteral("Sports Hall East")),
             qPrintable(page.errors()));
    QVERIFY2(page.waitFor(QStringLiteral("document.getElementById('period').dataset.value"), QStringLiteral("1")),
             qPrintable(page.errors()));

    auto *visitor2 = f.child<NumberLED>("nledVisitor2");
    QTest::keyClicks(visitor2, QStringLiteral("88"));
    QTest::keyClick(visitor2, Qt::Key_Return);
    QVERIFY2(page.waitFor(QStringLiteral("document.getElementById('visitor2-score').dataset.value"),
                          QStringLiteral("88")),
             qPrintable(page.errors()));
    // Two eights light every segment of their two places.
    QVERIFY2(page.waitFor(litSegments(QStringLiteral("#visitor2-score"), QStringLiteral("#ff0000")), 14),
             qPrintable(page.errors()));
    // Scaled to the window: the board's units shrink by the factor that fits it to the
    // window's width or height, whichever is tighter.
    QJsonValue fits;
    QVERIFY(page.evaluate(QStringLiteral("(() => { const b = document.getElementById('board');"
                                         " const want = Math.min(innerWidth / 9480, innerHeight / 6795);"
                                         " return Math.abs(b.getScreenCTM().a - want) < 1e-6 && want > 0.05; })()"),
                          &fits));
    QVERIFY(fits.toBool());
}

void tst_LiveFeedBrowser::overlayReconnectsAfterRestart()
{
    auto f = std::make_unique<LiveFeedFixture>();
    const quint16 port = f->server.serverPort();
    ChromiumPage page;
    QVERIFY2(page.start(f->url(QStringLiteral("/overlay/2")), QSize(960, 96)), qPrintable(page.errors()));
    QVERIFY2(page.waitFor(QStringLiteral("document.documentElement.dataset.feed"), QStringLiteral("live")),
             qPrintable(page.errors()));

    // The program goes away, and comes back on the same port with other scores.
    f->server.close();
    QVERIFY2(page.waitFor(QStringLiteral("document.documentElement.dataset.feed"), QStringLiteral("offline")),
             qPrintable(page.errors()));
    f.reset();
    LiveFeedFixture again;
    again.server.close();
    QVERIFY(again.server.listen({QHostAddress(QHostAddress::LocalHost)}, port));
    QTest::keyClick(again.child<NumberLED>("nledHome2"), Qt::Key_F7);
    QVERIFY2(page.waitFor(QStringLiteral("document.getElementById('home-score').dataset.value"), QStringLiteral("1")),
             qPrintable(page.errors()));
    QCOMPARE(again.server.clientCount(), 1);
}

void tst_LiveFeedBrowser::overlayBackgroundIsTransparent()
{
    LiveFeedFixture f;
    QTemporaryDir dir;
    const QString shot = dir.filePath(QStringLiteral("overlay.png"));
    QStringList args = ChromiumPage::baseArguments(dir.filePath(QStringLiteral("profile")));
    args << QStringLiteral("--default-background-color=00000000") << QStringLiteral("--hide-scrollbars")
         << QStringLiteral("--window-size=960,300") << QStringLiteral("--screenshot=") + shot
         << f.url(QStringLiteral("/overlay/1")).toString();
    QProcess browser;
    browser.start(ChromiumPage::executable(), args);
    QVERIFY(browser.waitForStarted(30000));
    // The server answers on this thread: wait in the event loop.
    QVERIFY(QTest::qWaitFor([&] { return browser.state() == QProcess::NotRunning; }, 90000));

    QImage image(shot);
    QVERIFY2(!image.isNull(), browser.readAllStandardError().constData());
    QCOMPARE(image.size(), QSize(960, 300));
    QVERIFY(image.hasAlphaChannel());
    // Below the bar, and in its rounded corner: nothing at all.
    for (const QPoint p : {QPoint(10, 200), QPoint(950, 290), QPoint(480, 150), QPoint(0, 0)})
        QCOMPARE(qAlpha(image.pixel(p)), 0);
    // The bar itself: opaque, in the board's background colour where nothing is drawn on it.
    QCOMPARE(qAlpha(image.pixel(480, 48)), 255);
    QCOMPARE(QColor(image.pixel(600, 7)), QColor(0x40, 0x40, 0x40));
    QVERIFY(ChromiumPage::removeProfile(dir));
}

QTEST_MAIN(tst_LiveFeedBrowser)
#include "tst_livefeedbrowser.moc"
