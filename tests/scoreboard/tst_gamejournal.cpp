/*
 * Drives a real scoreboard through scripted key presses and hand-stepped clock ticks, then checks
 * what its journal puts on disk and what a later board takes over from it. startRun() builds board
 * and journal on one path in a fresh temporary directory, play() feeds them a script and waits for
 * the journal's writes, and the tests compare the file, the captured snapshot and the displays. A
 * killed program is imitated by destroying the journal without endGame() and building a new run on
 * the same path with the fake clock moved on. A journal has to be opened before it is attached to
 * a board.
 */
#include "boardfixture.h"

#include "leddisplay/numberled.h"
#include "scoreboard/gamejournal.h"
#include "scoreboard/modcount.h"
#include "scoreboard/modshowdigits.h"
#include "tempiva/timekeeper.h"
#include "tempiva/timeled.h"

#include <QApplication>
#include <QDir>
#include <QKeySequence>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using tempiva::NumberLED;
using tempiva::TimeKeeper;
using tempiva::TimeLED;

namespace {

// The game a board opens with.
GameSnapshot startUpGame()
{
    // Scores, period and clock state keep the snapshot's defaults; just the two times are set,
    // both to ten minutes. Tests compare against this where no journal file is expected to exist.
    GameSnapshot g;
    g.clock.baseTime = Currency::fromSeconds(600);
    g.presetTime = Currency::fromSeconds(600);
    return g;
}

} // namespace

// One run of the board with its journal, on fakes.
struct JournalRun
{
    // Members are destroyed in reverse order, so the journal goes before the fixture that created
    // the board. Tests also reset the journal on its own and go on using the board, so play()
    // accepts a null journal.
    std::unique_ptr<BoardFixture> fx = std::make_unique<BoardFixture>();
    frmScoreBoard *board = nullptr;
    std::unique_ptr<GameJournal> journal;

    // A board whose clock stands at now (the fixture's time when now is not valid).
    JournalRun(const QString &journalPath, const QDateTime &now)
        : journal(std::make_unique<GameJournal>(journalPath))
    {
        // The clock is set before the board is created, so the board never sees the fixture's
        // default time when a later run is meant to start at a given moment.
        if (now.isValid())
            fx->clock.set(now);
        board = fx->create();
    }
};

class tst_GameJournal : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<JournalRun> run;

    // A fresh temporary directory has no state folder, so the journal has to create it with its
    // first write.
    QString journalPath() const { return dir->filePath(QStringLiteral("state/gamejournal.json")); }

    // The window must be active, not just visible: play() sends keys to the application's focus
    // widget, and without an active window there is none.
    [[nodiscard]] static bool show(frmScoreBoard *board)
    {
        board->show();
        QApplication::setActiveWindow(board);
        return QTest::qWaitForWindowActive(board);
    }

    // A new run: its board shown, its journal opened and attached. Whether the board took a
    // game over goes to *restored.
    [[nodiscard]] bool startRun(bool *restored = nullptr, const QDateTime &now = {})
    {
        // These two keep state outside the board object, so within one test process it would carry
        // over from the previous run.
        modShowDigits::reset();
        modCount::reset();
        run = std::make_unique<JournalRun>(journalPath(), now);
        if (!show(run->board) || !run->journal->open())
            return false;
        const bool took = run->journal->attach(*run->board);
        // Any write caused by attaching is finished here, so a spy set up after startRun() counts
        // just what the test itself does. The result goes to the caller only on success; callers
        // preset their flag to the opposite of what they expect.
        run->journal->flush();
        if (restored)
            *restored = took;
        return true;
    }

    // Plays a script on the board: key names as QKeySequence writes them ("S", "F5",
    // "Return", "."), "focus:<display>", "tick:<n>" for n clock ticks 50 ms apart, and
    // "wait:<ms>" for time passing without a tick.
    [[nodiscard]] bool play(JournalRun &r, const QString &script)
    {
        // Empty parts are skipped, so an empty script does nothing and succeeds; data rows use
        // that for "no setup".
        for (const QString &step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (step.startsWith(QLatin1String("focus:"))) {
                auto *display = r.fx->child<QWidget>(qPrintable(step.mid(6)));
                if (!display)
                    return false;
                display->setFocus(Qt::MouseFocusReason);
            } else if (step.startsWith(QLatin1String("tick:"))) {
                for (int i = step.mid(5).toInt(); i > 0; --i) {
                    // Time moves before the timeout, so the board reads the new time in that tick.
                    // The signal is invoked by name because QTimer's timeout is private and cannot
                    // be emitted from outside.
                    r.fx->clock.advance(50);
                    if (!QMetaObject::invokeMethod(r.board->clockTimer(), "timeout"))
                        return false;
                    // Flushing inside the loop finishes the writes of one tick before the next
                    // begins.
                    if (r.journal)
                        r.journal->flush();
                }
            } else if (step.startsWith(QLatin1String("wait:"))) {
                // The board is not told: it meets the jump at its next tick or key, as after a
                // stalled event loop.
                r.fx->clock.advance(step.mid(5).toInt());
            } else {
                // The focus widget is looked up anew for each key, since a key such as Tab may
                // have moved the focus. With no focus the script fails instead of losing the key
                // silently.
                const QKeySequence seq = QKeySequence::fromString(step);
                QWidget *target = QApplication::focusWidget();
                if (seq.isEmpty() || !target)
                    return false;
                QTest::keyClick(target, seq[0].key(), seq[0].keyboardModifiers());
            }
            // The journal follows a key once it has been handled, and writes on a thread of
            // its own.
            QCoreApplication::processEvents();
            if (r.journal)
                r.journal->flush();
        }
        return true;
    }

    // A file that cannot be opened and an empty one both give an empty array, so tests that need
    // to tell them apart check for existence as well.
    static QByteArray fileContent(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The folder is made first because QFile does not create missing directories. A short write
    // counts as failure.
    [[nodiscard]] static bool writeFile(const QString &path, const QByteArray &content)
    {
        QFile f(path);
        return QDir().mkpath(QFileInfo(path).absolutePath()) && f.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && f.write(content) == content.size();
    }

    // What the journal file holds, read as the next run would.
    std::optional<GameSnapshot> onDisk() const { return GameSnapshot::fromJson(fileContent(journalPath())); }

private slots:
    // Qt Test calls this before every data row too, so no row sees a journal left by another.
    void init() { dir = std::make_unique<QTemporaryDir>(); }
    void cleanup()
    {
        // Board and journal go first, so the directory is not removed while they still use it.
        run.reset();
        dir.reset();
    }

    // The setup is played before counting starts, so writes covers the action alone. In "stop
    // after a run" the start is written during setup and only the stop is counted. Running ticks
    // count as 0 because a running clock's snapshot stays the same while its reading falls.
    void writesOnlyWhenTheGameChanges_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("writes");
        QTest::newRow("ticks, clock stopped") << "" << "tick:20" << 0;
        QTest::newRow("ticks, clock running") << "S" << "tick:40" << 0;
        QTest::newRow("start") << "" << "S" << 1;
        QTest::newRow("stop after a run") << "S tick:30" << "S" << 1;
        QTest::newRow("quick key") << "" << "F5" << 1;
        // Three keys, one write: the score is taken at Return, whereas the period below is taken
        // at the digit itself.
        QTest::newRow("typed score") << "focus:nledHome1" << "1 2 Return" << 1;
        QTest::newRow("score out of range") << "focus:nledHome1" << "2 5 0 Return" << 0;
        QTest::newRow("period, at once") << "focus:nledPeriod" << "3" << 1;
        QTest::newRow("clear key") << "focus:nledVisitor2" << "Backspace" << 1;
        QTest::newRow("clear key on a blank display") << "focus:nledVisitor2 Backspace" << "Backspace" << 0;
        QTest::newRow("time of day") << "" << "C" << 1;
        QTest::newRow("game clock again") << "C" << "C" << 1;
        QTest::newRow("typed clock value") << "focus:tledGame" << "0 . 4 5 Return" << 1;
        QTest::newRow("reset at the preset") << "" << "R" << 0;
        QTest::newRow("reset after a run") << "S tick:30 S" << "R" << 1;
        // At zero the board stops the clock, and the model's next reading settles its hold
        // (Accumulated back to the value set): two changes, then none.
        QTest::newRow("clock running out") << "focus:tledGame 0 . 0 1 Return S tick:19" << "tick:3" << 2;
        QTest::newRow("ticks at zero") << "focus:tledGame 0 . 0 1 Return S tick:22" << "tick:40" << 0;
        QTest::newRow("keys that change nothing") << "" << "X Tab Space Shift+Tab" << 0;
        QTest::newRow("buzzer") << "" << "B" << 0;
    }

    void writesOnlyWhenTheGameChanges()
    {
        QFETCH(QString, setup);
        QFETCH(QString, action);
        QFETCH(int, writes);
        QVERIFY(startRun());
        QVERIFY(play(*run, setup));
        QSignalSpy spy(run->journal.get(), &GameJournal::written);
        QVERIFY(play(*run, action));
        QCOMPARE(spy.count(), writes);
        // What was written last is the game on the board.
        if (QFileInfo::exists(journalPath()))
            QVERIFY(*onDisk() == GameJournal::capture(*run->board));
        else
            QVERIFY(GameJournal::capture(*run->board) == startUpGame());
    }

    void nothingIsWrittenForTheStartUpGame()
    {
        QVERIFY(startRun());
        QVERIFY(play(*run, "tick:10 Tab Tab"));
        QVERIFY(!QFileInfo::exists(journalPath()));
        // The first real change creates the file: F8 raises the second visitor score from 0 to 1.
        QVERIFY(play(*run, "F8"));
        QCOMPARE(onDisk()->visitor2, 1);
    }

    void nextRunGoesOnWithTheGame_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("downMs");
        // F5 and F6 raise the first home and visitor scores, giving 2 and 1 here. The clock runs
        // 25 ticks, 1.25 s, and then 4 s more while the program is down, so the next run must come
        // up 5.25 s below ten minutes.
        QTest::newRow("clock running") << "F5 F5 F6 focus:nledPeriod 3 S tick:25" << 4000;
        // A stopped clock must ignore the 60 s of down time and stay at the 2 s it had run.
        QTest::newRow("stopped mid-run, time of day, a blank score")
            << "S tick:40 S C focus:nledHome2 Backspace" << 60000;
        QTest::newRow("typed clock, never started") << "focus:tledGame 1 2 . 3 4 Return F7" << 1000;
        // Two stretches of 1 s and 0.5 s count, the 5 s pause between them does not, and the 2.5 s
        // of down time does, because the clock was left running.
        QTest::newRow("second run after a pause") << "S tick:20 S wait:5000 S tick:10" << 2500;
        QTest::newRow("start in the tenth after a 0.75 s start")
            << "wait:550 S tick:3 S wait:3000 S tick:7" << 15100;
    }

    void nextRunGoesOnWithTheGame()
    {
        QFETCH(QString, script);
        QFETCH(int, downMs);
        QVERIFY(startRun());
        QVERIFY(play(*run, script));
        QVERIFY(QFileInfo::exists(journalPath()));
        const GameSnapshot before = GameJournal::capture(*run->board);

        // The first run stops without ending its game, as a killed program would, and keeps
        // its board only as the measure of what the game would be now.
        std::unique_ptr<JournalRun> killed = std::move(run);
        // Destroying the journal leaves its file in place and lets the next run open the same
        // path, which a live journal would prevent.
        killed->journal.reset();
        // Only time moves, with no ticks, so both boards stand at the same moment when the new one
        // is created.
        killed->fx->clock.advance(downMs);

        bool restored = false;
        QVERIFY(startRun(&restored, killed->fx->clock.current()));
        QVERIFY(restored);
        QVERIFY(!run->journal->pending());
        // The snapshots match although time has passed, since a running clock is kept by its start
        // and not by its current reading.
        QVERIFY(GameJournal::capture(*run->board) == before);

        // From here both clocks tell the same time at every tick, down to the tenth.
        for (int i = 0; i < 30; ++i) {
            QVERIFY(play(*run, "tick:1"));
            // Scripts for the killed board may hold only ticks and waits here: keys would go to
            // the focus widget, which belongs to the new board.
            QVERIFY(play(*killed, "tick:1"));
            QCOMPARE(run->board->clockDisplay()->caption(), killed->board->clockDisplay()->caption());
            QCOMPARE(run->board->clockDisplay()->groupDividers(), killed->board->clockDisplay()->groupDividers());
            QCOMPARE(run->board->clockModel()->timeSec(), killed->board->clockModel()->timeSec());
        }
        for (const char *name : {"nledHome1", "nledHome2", "nledVisitor1", "nledVisitor2", "nledPeriod"})
            QCOMPARE(run->fx->child<NumberLED>(name)->caption(), killed->fx->child<NumberLED>(name)->caption());
        QCOMPARE(run->board->clockTime(), killed->board->clockTime());
        QCOMPARE(run->board->presetTime(), killed->board->presetTime());
        QVERIFY(run->fx->player->log.filter(QStringLiteral("Play")).isEmpty());
    }

    void clockThatRanOutMeanwhileShowsZeroWithoutBuzzer_data()
    {
        QTest::addColumn<int>("downMs");
        QTest::addColumn<double>("reading");
        QTest::addColumn<bool>("running");
        // 45 s set, run 1 s, then the program is down.
        QTest::newRow("ran out long ago") << 60000 << 0.0 << false;
        // After 1 s of running, 44 s remain, so 44000 ms down lands exactly on zero and counts as
        // run out; 100 ms less leaves 0.1 s and a running clock.
        QTest::newRow("ran out to the tenth") << 44000 << 0.0 << false;
        QTest::newRow("a tenth left") << 43900 << 0.1 << true;
        QTest::newRow("still running") << 30000 << 14.0 << true;
    }

    void clockThatRanOutMeanwhileShowsZeroWithoutBuzzer()
    {
        QFETCH(int, downMs);
        QFETCH(double, reading);
        QFETCH(bool, running);
        QVERIFY(startRun());
        QVERIFY(play(*run, "focus:tledGame 0 . 4 5 Return S tick:20"));
        const QDateTime killedAt = run->fx->clock.current();
        run->journal.reset();

        // Built by hand instead of through startRun(), so that the spy is in place before open()
        // and attach() and catches a write made while taking the game over.
        run = std::make_unique<JournalRun>(journalPath(), killedAt.addMSecs(downMs));
        QSignalSpy spy(run->journal.get(), &GameJournal::written);
        QVERIFY(run->journal->open());
        QVERIFY(run->journal->attach(*run->board));
        run->journal->flush();
        QVERIFY(show(run->board));

        frmScoreBoard *board = run->board;
        QCOMPARE(board->clockModel()->timeSec(), Currency::fromDouble(reading));
        QCOMPARE(board->clockModel()->running(), running);
        QCOMPARE(board->clockDisplay()->groupDividers(), QStringLiteral("1,.1"));
        QCOMPARE(board->clockDisplay()->caption(), float(reading));
        // An expiry during the down time is marked as already buzzed, which keeps the next ticks
        // at zero silent.
        QCOMPARE(board->buzzedAtZero(), !running);
        QVERIFY(run->fx->player->log.filter(QStringLiteral("Play")).isEmpty());
        // A clock stopped at zero is news to the journal; one that runs on is not.
        QCOMPARE(spy.count(), running ? 0 : 1);
        QCOMPARE(onDisk()->clock.running, running);

        // No buzzer at the next ticks either; the next expiry sounds it once.
        QVERIFY(play(*run, running ? "" : "R S"));
        QVERIFY(play(*run, "tick:10"));
        // Twenty ticks make a second, so 14.0 s needs 280. The expired clock was reset and started
        // again from 45 s, which is 900 ticks. With the 10 ticks before and 20 spare, expiry is
        // passed in every row, and a stray buzzer at takeover would make the count 2.
        const int untilZero = running ? int(reading * 20) : 900;
        QVERIFY(play(*run, QStringLiteral("tick:%1").arg(untilZero + 20)));
        QCOMPARE(run->fx->player->log.filter(QStringLiteral("Play")).size(), 1);
        QCOMPARE(board->clockModel()->timeSec(), Currency());
    }

    void damagedJournalIsRemovedAndTheBoardStartsFresh_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The literal is split because the hex escape would otherwise swallow the following E. The
        // explicit length keeps the zero bytes at the end.
        QTest::newRow("binary junk") << QByteArray("\x7f" "ELF\x02\x01\x01\x00\x00\x00", 10);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut off") << QByteArray("{\n    \"version\": 1,\n    \"displays\": {\n        \"nledHo");
        // The replacements depend on the exact text toJson() writes; if the spacing changed, they
        // would match nothing and leave an intact journal.
        QTest::newRow("score out of range")
            << GameSnapshot{}.toJson().replace("\"nledHome1\": 0", "\"nledHome1\": 500");
        QTest::newRow("newer version") << GameSnapshot{}.toJson().replace("\"version\": 1", "\"version\": 9");
        QTest::newRow("larger than a journal") << QByteArray(JournalFile::MaxSize + 10, '{');
    }

    void damagedJournalIsRemovedAndTheBoardStartsFresh()
    {
        QFETCH(QByteArray, content);
        QVERIFY(writeFile(journalPath(), content));
        const QString neighbour = dir->filePath(QStringLiteral("state/notes.txt"));
        QVERIFY(writeFile(neighbour, "kept"));

        // Qt Test also fails the test when an expected message never arrives, so this requires the
        // warning as well as hiding it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("game journal .* damaged .* removed")));
        bool restored = true;
        QVERIFY(startRun(&restored));
        QVERIFY(!restored);
        QVERIFY(!QFileInfo::exists(journalPath()));
        QCOMPARE(fileContent(neighbour), QByteArray("kept"));
        QVERIFY(GameJournal::capture(*run->board) == startUpGame());
        QCOMPARE(run->fx->store.writeCount(), 0);
        // The run keeps its own game from here on.
        QVERIFY(play(*run, "F6"));
        QCOMPARE(onDisk()->visitor1, 1);
    }

    void folderInPlaceOfTheJournalIsLeftAlone()
    {
        // A folder with something in it stands at the journal's path, so it can be neither read as
        // a journal nor removed like a file.
        QVERIFY(QDir().mkpath(journalPath() + QStringLiteral("/inside")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("damaged .* cannot be removed")));
        bool restored = true;
        QVERIFY(startRun(&restored));
        QVERIFY(!restored);
        QVERIFY(QFileInfo(journalPath() + QStringLiteral("/inside")).isDir());

        // Writing fails: said once, and the game goes on.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot be written")));
        QVERIFY(play(*run, "F5"));
        // From here a repeat of the warning fails the test, while the two further F5 presses bring
        // the score to 3.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("cannot be written")));
        QVERIFY(play(*run, "F5 F5 S tick:5"));
        QCOMPARE(run->fx->child<NumberLED>("nledHome1")->caption(), 3);
        QVERIFY(run->board->clockModel()->running());
    }

    void cleanEndRemovesTheJournal()
    {
        QVERIFY(startRun());
        QVERIFY(play(*run, "F5 S tick:4"));
        QVERIFY(QFileInfo::exists(journalPath()));
        // Set up before endGame(), so the count of 0 covers both the removal and the keys played
        // afterwards.
        QSignalSpy spy(run->journal.get(), &GameJournal::written);
        run->journal->endGame();
        QVERIFY(!QFileInfo::exists(journalPath()));
        QVERIFY(play(*run, "F5 S tick:4"));
        QVERIFY(!QFileInfo::exists(journalPath()));
        QCOMPARE(spy.count(), 0);
    }

    void aSecondProgramKeepsNoJournal()
    {
        QVERIFY(startRun());
        QVERIFY(play(*run, "F7"));
        // A second journal on the same path stands for a second program, while the first is still
        // open in run. A failed open() still permits attach(), which then takes nothing over.
        GameJournal second(journalPath());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("another running Zorvane")));
        QVERIFY(!second.open());
        QVERIFY(!second.pending());
        // It neither takes the first program's game nor writes over it.
        BoardFixture other;
        QVERIFY(!second.attach(*other.create()));
        QCOMPARE(onDisk()->home2, 1);
    }
};

// Widgets need the QApplication this macro creates. The class with Q_OBJECT is defined in a source
// file, so the moc output has to be included after it.
QTEST_MAIN(tst_GameJournal)
#include "tst_gamejournal.moc"
