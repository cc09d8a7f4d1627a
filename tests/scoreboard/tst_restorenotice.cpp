/*
 * Checks the notice laid over the scoreboard's title after a game has been restored: where it
 * lies, how large its text is, and what makes it go away. Each test gets a new board from
 * BoardFixture, shows it, and creates a RestoreNotice on the title widget. The notice deletes
 * itself on a key press or when its time is up, so tests that wait for this hold it in a QPointer,
 * which turns null on deletion.
 */
#include "boardfixture.h"

#include "forms/controls.h"
#include "leddisplay/numberled.h"
#include "scoreboard/restorenotice.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPointer>
#include <QTest>

using tempiva::NumberLED;

class tst_RestoreNotice : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<BoardFixture> fx;
    // Obtained from the fixture in init() and set to null in cleanup() after the fixture is gone,
    // so that no test sees a stale board.
    frmScoreBoard *board = nullptr;

    // Waits until the window is active, since keyboard focus depends on it. A false result means
    // that this never happened within Qt's time limit.
    [[nodiscard]] bool showBoard(const QSize &size)
    {
        board->resize(size);
        board->show();
        QApplication::setActiveWindow(board);
        return QTest::qWaitForWindowActive(board);
    }
    QWidget *title() const { return fx->child<QWidget>("lblTitle"); }

    // The notice lies over the title, and its text fits inside it at a size read from afar:
    // more than half the title's height.
    [[nodiscard]] bool coversTheTitleReadably(const RestoreNotice *notice) const
    {
        // Both geometries are relative to the parent, so comparing them works because the notice
        // is a sibling of the title, not its child.
        const QRect t = title()->geometry();
        const QFontMetrics fm(notice->font());
        const int textWidth = fm.horizontalAdvance(notice->text());
        if (notice->geometry() != t || !notice->isVisible()) {
            qWarning() << "notice at" << notice->geometry() << "title at" << t;
            return false;
        }
        // pixelSize() is -1 for a font set in points, which fails here too. The text must also
        // leave room for the frame on both sides: with a line width of 2, a title 400 wide allows
        // 396.
        if (notice->font().pixelSize() < t.height() / 2 || textWidth > t.width() - 2 * notice->lineWidth()) {
            qWarning() << "text" << notice->font().pixelSize() << "px," << textWidth << "wide in" << t;
            return false;
        }
        return true;
    }

private slots:
    void init()
    {
        fx = std::make_unique<BoardFixture>();
        board = fx->create();
    }
    void cleanup()
    {
        fx.reset();
        board = nullptr;
    }

    void liesOverTheTitleAndFollowsIt_data()
    {
        QTest::addColumn<QSize>("first");
        QTest::addColumn<QSize>("then");
        QTest::newRow("design size, then full HD") << QSize(632, 453) << QSize(1920, 1080);
        // Shrinking after growing shows that the font is worked out again for the new title and
        // does not keep its earlier size.
        QTest::newRow("full HD, then a narrow window") << QSize(1920, 1080) << QSize(500, 900);
        QTest::newRow("projector, then small") << QSize(1280, 800) << QSize(320, 240);
    }

    // The same notice is checked before and after a resize, with no call to it in between, so it
    // has to follow the title by itself. Being last among the board's children means being on top,
    // because Qt moves a raised widget to the end of that list.
    void liesOverTheTitleAndFollowsIt()
    {
        QFETCH(QSize, first);
        QFETCH(QSize, then);
        // Made before the board is shown, as the program makes it.
        auto *notice = new RestoreNotice(title());
        QVERIFY(showBoard(first));
        QCOMPARE(notice->text(), QStringLiteral("Game restored after an unexpected stop"));
        QVERIFY(coversTheTitleReadably(notice));
        board->resize(then);
        QVERIFY(coversTheTitleReadably(notice));
        // Above every other element, and black on amber.
        QCOMPARE(board->children().last(), static_cast<QObject *>(notice));
        QCOMPARE(notice->palette().color(QPalette::Window), QColor(0xFF, 0xC0, 0x00));
        QCOMPARE(notice->palette().color(QPalette::WindowText), QColor(Qt::black));
        // It takes neither the focus nor clicks, and the clock and scores stay in view.
        QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
        for (const char *name : {"tledGame", "nledHome1", "nledVisitor2", "nledPeriod"})
            QVERIFY(!notice->geometry().intersects(fx->child<QWidget>(name)->geometry()));
    }

    void firstKeyRemovesItAndStillActs_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("home1");
        // F5 adds 1 to a score that starts at 0, so the same key press must both remove the notice
        // and reach the board.
        QTest::newRow("quick key") << int(Qt::Key_F5) << 1;
        QTest::newRow("digit") << int(Qt::Key_7) << 7;
        QTest::newRow("a key that means nothing") << int(Qt::Key_X) << 0;
    }

    void firstKeyRemovesItAndStillActs()
    {
        QFETCH(int, key);
        QFETCH(int, home1);
        QVERIFY(showBoard(QSize(1024, 768)));
        QPointer<RestoreNotice> notice = new RestoreNotice(title());
        QVERIFY(notice->isVisible());
        auto *score = fx->child<NumberLED>("nledHome1");
        score->setFocus(Qt::MouseFocusReason);
        // One-digit displays commit at once; a score waits for Enter.
        QTest::keyClick(score, Qt::Key(key));
        // By this time the 7 has already had to remove the notice; Return is sent just to apply
        // the waiting score.
        if (key == Qt::Key_7)
            QTest::keyClick(score, Qt::Key_Return);
        // The notice has to be out of sight as soon as the key is handled, but its deletion may
        // wait for the event loop, hence the retrying check after this one.
        QVERIFY(!notice || !notice->isVisible());
        QTRY_VERIFY(!notice);
        QCOMPARE(score->caption(), home1);
        QCOMPARE(QApplication::focusWidget(), score);
    }

    void goesAfterItsTime()
    {
        QVERIFY(showBoard(QSize(1024, 768)));
        // A lifetime of 100 ms keeps the test short. The default of 8000 ms is compared as a
        // constant below and not waited for.
        QPointer<RestoreNotice> notice = new RestoreNotice(title(), 100);
        QVERIFY(notice->isVisible());
        QTRY_VERIFY(!notice);
        QCOMPARE(RestoreNotice::DefaultShownMs, 8000);
    }

    void fittingSizeShrinksToTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("wide: the height decides") << 4000 << 40;
        QTest::newRow("narrow: the width decides") << 200 << 120;
    }

    void fittingSizeShrinksToTheWidth()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        const QString text = QStringLiteral("Game restored after an unexpected stop");
        QFont f = QApplication::font();
        // The font passed in is not made bold here, yet the result is checked in bold, so the
        // measuring must already allow for bold text.
        const int size = RestoreNotice::fittingPixelSize(f, text, width, height);
        QVERIFY(size >= 1 && size <= height);
        f.setBold(true);
        f.setPixelSize(size);
        QVERIFY(QFontMetrics(f).horizontalAdvance(text) <= width);
        // One pixel more must overflow the width, which proves the size is the largest that fits.
        // When the height was the limit, there is no larger size to try.
        if (size < height) {
            f.setPixelSize(size + 1);
            QVERIFY(QFontMetrics(f).horizontalAdvance(text) > width);
        }
    }
};

QTEST_MAIN(tst_RestoreNotice)
#include "tst_restorenotice.moc"
