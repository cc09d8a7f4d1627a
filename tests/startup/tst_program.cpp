/*
 * Runs the program inside the test process with its journal in a temporary folder, and checks both
 * what the board shows and what becomes of the file. A test first puts a journal in place or
 * leaves the folder empty, then names the file to the program, starts it, and reaches the board
 * directly or through the splash. Key presses change the score, and a flush brings the change to
 * disk before the file is read back. The fixture and folder are made anew for each test, so no
 * journal carries over.
 */
#include "leddisplay/numberled.h"
#include "scoreboard/frmscoreboard.h"
#include "scoreboard/gamejournal.h"
#include "scoreboard/restorenotice.h"
#include "startup/frmsplash.h"
#include "startupfixture.h"
#include "tempiva/timekeeper.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using tempiva::NumberLED;
using tempiva::TimeKeeper;

// A run of the program with its game journal: what it opens with, and when the journal goes.
class tst_Program : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<StartupFixture> fx;
    std::unique_ptr<QTemporaryDir> state;

    QString journalPath() const { return state->filePath(QStringLiteral("gamejournal.json")); }

    // A game left by a run that did not end cleanly: second period, clock running since
    // 12.5 s before the fixture's time.
    GameSnapshot leftGame() const
    {
        GameSnapshot g;
        g.home1 = 21;
        g.visitor1 = 19;
        g.home2 = -1;
        g.visitor2 = 4;
        g.period = 2;
        g.clock.baseTime = Currency::fromSeconds(600);
        g.clock.running = true;
        g.clock.started = true;
        // With a 600 s base, a start 12.5 s back leaves 587.5 s, the value the restore test
        // expects.
        g.clock.startStamp = platform::toSystemTime(fx->clock.current().addMSecs(-12500));
        // Taken from the stamp itself, so the two cannot disagree on the milliseconds.
        g.clock.startMillis = g.clock.startStamp.wMilliseconds;
        g.presetTime = Currency::fromSeconds(600);
        return g;
    }

    [[nodiscard]] bool writeJournal(const QByteArray &content) const
    {
        QFile f(journalPath());
        // A short write counts as failure, so a test cannot go on with half a journal.
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
    }
    QByteArray journalContent() const
    {
        QFile f(journalPath());
        // A file that cannot be opened and an empty one both give an empty array; tests that care
        // about absence ask QFileInfo instead.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    RestoreNotice *notice() const
    {
        frmScoreBoard *board = fx->program->board();
        // Null without a board as well as without a notice, so a check for no notice means
        // something only once the board is known to exist.
        return board ? board->findChild<RestoreNotice *>() : nullptr;
    }

    // Starts the run and goes on to the board, straight or through the splash.
    [[nodiscard]] bool openBoard(bool bypass)
    {
        // The path has to be set before start(), which already deals with the journal found there.
        fx->program->setJournalFile(journalPath());
        fx->program->start(bypass ? QStringList{QStringLiteral("bypass")} : QStringList{});
        if (!bypass) {
            if (!fx->program->splash())
                return false;
            fx->program->splash()->GoScore();
        }
        frmScoreBoard *board = fx->program->board();
        // Waits for the window to be exposed, since the tests then send keys to the focus widget.
        return board && QTest::qWaitForWindowExposed(board);
    }

private slots:
    void init()
    {
        fx = std::make_unique<StartupFixture>();
        state = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        // The program goes before the folder that holds its journal.
        fx.reset();
        state.reset();
        // No event loop runs between tests, so objects left to deleteLater() are deleted here
        // rather than during a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void boardOpensWithTheGameLeft_data()
    {
        QTest::addColumn<bool>("bypass");
        QTest::newRow("bypass") << true;
        QTest::newRow("through the splash") << false;
    }

    void boardOpensWithTheGameLeft()
    {
        QFETCH(bool, bypass);
        QVERIFY(writeJournal(leftGame().toJson()));
        QVERIFY(openBoard(bypass));
        frmScoreBoard *board = fx->program->board();
        QCOMPARE(board->findChild<NumberLED *>(QStringLiteral("nledHome1"))->caption(), 21);
        QCOMPARE(board->findChild<NumberLED *>(QStringLiteral("nledVisitor1"))->caption(), 19);
        QCOMPARE(board->findChild<NumberLED *>(QStringLiteral("nledHome2"))->caption(), -1);
        QCOMPARE(board->findChild<NumberLED *>(QStringLiteral("nledVisitor2"))->caption(), 4);
        QCOMPARE(board->findChild<NumberLED *>(QStringLiteral("nledPeriod"))->caption(), 2);
        QVERIFY(board->clockModel()->running());
        QCOMPARE(board->clockModel()->timeSec(), Currency::fromDouble(587.5));
        QVERIFY(notice());
        QVERIFY(notice()->isVisible());
    }

    void freshStartShowsNoNotice()
    {
        QVERIFY(openBoard(true));
        QVERIFY(!notice());
        QVERIFY(fx->program->journal());
        QVERIFY(!QFileInfo::exists(journalPath()));
        // F5 adds one to the home score, 0 to 1, which gives the journal its first content.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        QCoreApplication::processEvents();
        fx->program->journal()->flush();
        QCOMPARE(GameSnapshot::fromJson(journalContent())->home1, 1);
    }

    void closingTheBoardEndsTheGame()
    {
        QVERIFY(writeJournal(leftGame().toJson()));
        QVERIFY(openBoard(true));
        // F6 takes the visitor score from 19 to 20, proving that the restored game is being
        // journalled before the board closes.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QCoreApplication::processEvents();
        fx->program->journal()->flush();
        QCOMPARE(GameSnapshot::fromJson(journalContent())->visitor1, 20);
        fx->program->board()->close();
        fx->program.reset();
        QVERIFY(!QFileInfo::exists(journalPath()));
    }

    void splashClosedWithoutTheBoardKeepsTheGame()
    {
        const QByteArray left = leftGame().toJson();
        QVERIFY(writeJournal(left));
        fx->program->setJournalFile(journalPath());
        // The spy must be connected before the splash closes, or it could miss the signal.
        QSignalSpy finished(fx->program.get(), &Program::finished);
        fx->program->start({});
        fx->program->splash()->close();
        QTRY_COMPARE(finished.count(), 1);
        fx->program.reset();
        // Compared byte for byte, so even a rewrite of the same game would fail.
        QCOMPARE(journalContent(), left);
    }

    void damagedJournalGoesAtStart()
    {
        // JSON cut off after a key, so it cannot be parsed.
        QVERIFY(writeJournal("{\"version\": 1, \"displays\": "));
        fx->program->setJournalFile(journalPath());
        // Must be registered before start(); the test also fails if the warning never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("damaged .* removed")));
        fx->program->start({});
        QVERIFY(fx->program->splash()->isVisible());
        // The splash is still up here, so the removal does not depend on opening the board.
        QVERIFY(!QFileInfo::exists(journalPath()));
        fx->program->splash()->GoScore();
        QVERIFY(fx->program->board());
        QVERIFY(!notice());
        QCOMPARE(fx->program->board()->findChild<NumberLED *>(QStringLiteral("nledPeriod"))->caption(), 1);
    }
};

QTEST_MAIN(tst_Program)
#include "tst_program.moc"
