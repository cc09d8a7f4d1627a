#include "scoreboard/gamesnapshot.h"
#include "scoreboard/journalfile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// The real program, killed mid-game with SIGKILL and started again: the board it opens with
// has the scores, the period and the clock of the killed one, and the clock has run on
// through the time the program was down. Keys come from xdotool on the test command's X
// server; the journal file is where the test reads the game.
class tst_CrashRestore : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir home;
    QString journal;
    QProcessEnvironment env;

    // Starts the program on the board and waits until the board is on screen.
    [[nodiscard]] bool startProgram(QProcess &program)
    {
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::SeparateChannels);
        program.start(QStringLiteral(ZORVANE_PROGRAM), {QStringLiteral("bypass")});
        if (!program.waitForStarted(10000))
            return false;
        QByteArray out;
        const QDeadlineTimer deadline(20000);
        while (!out.contains("shown ")) {
            if (deadline.hasExpired() || program.state() != QProcess::Running)
                return false;
            program.waitForReadyRead(200);
            out += program.readAllStandardOutput();
        }
        return true;
    }

    [[nodiscard]] static bool xdotool(const QStringList &arguments, QByteArray *output = nullptr)
    {
        QProcess p;
        p.start(QStringLiteral("xdotool"), arguments);
        if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return false;
        if (output)
            *output = p.readAllStandardOutput();
        return true;
    }

    // Gives the program's board the keyboard focus.
    [[nodiscard]] static bool focusBoard(const QProcess &program)
    {
        QByteArray ids;
        if (!xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--all"), QStringLiteral("--pid"), QString::number(program.processId()),
                      QStringLiteral("--name"), QStringLiteral("^Zorvane$")},
                     &ids))
            return false;
        const QByteArray id = ids.trimmed().split('\n').value(0);
        return !id.isEmpty()
            && xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::fromLatin1(id)});
    }

    [[nodiscard]] static bool keys(const QString &names)
    {
        return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")}
                       + names.split(QLatin1Char(' ')));
    }

    std::optional<GameSnapshot> readJournal() const
    {
        QFile f(journal);
        return f.open(QIODevice::ReadOnly) ? GameSnapshot::fromJson(f.readAll()) : std::nullopt;
    }

    // Waits until the journal holds a game that passes the check.
    [[nodiscard]] bool waitForJournal(const std::function<bool(const GameSnapshot &)> &check, GameSnapshot *game)
    {
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            if (const std::optional<GameSnapshot> g = readJournal(); g && check(*g)) {
                *game = *g;
                return true;
            }
            QTest::qWait(20);
        }
        return false;
    }

    static void stop(QProcess &program)
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(10000);
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
            const QString folder = home.filePath(QString::fromLatin1(name).toLower());
            env.insert(QString::fromLatin1(name), folder);
            qputenv(name, folder.toLocal8Bit());
        }
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("ZORVANE_REPORT_SHOWN"), QStringLiteral("1"));
        // Where the program, named as it names itself, keeps its journal under these folders.
        QCoreApplication::setApplicationName(QStringLiteral("Zorvane"));
        journal = JournalFile::defaultFilePath();
        QVERIFY(journal.startsWith(home.path()));
    }

    void killedMidGameGoesOnWhereItStopped()
    {
        QProcess first;
        QVERIFY(startProgram(first));
        QVERIFY(!QFile::exists(journal));
        QVERIFY(focusBoard(first));
        // The clock has the focus at first: 0:45 on it; then scores by the quick keys,
        // period 3 typed on its display, and the clock started.
        QVERIFY(keys(QStringLiteral("0 period 4 5 Return F5 F5 F5 F6 F7 F7 F8 Tab Tab Tab 3 s")));
        GameSnapshot killed;
        QVERIFY(waitForJournal([](const GameSnapshot &g) { return g.clock.running && g.period == 3; }, &killed));
        QCOMPARE(killed.home1, 3);
        QCOMPARE(killed.visitor1, 1);
        QCOMPARE(killed.home2, 2);
        QCOMPARE(killed.visitor2, 1);
        QCOMPARE(killed.presetTime, Currency::fromSeconds(45));
        QCOMPARE(killed.clock.baseTime, Currency::fromSeconds(45));
        QVERIFY(killed.clock.started);

        QTest::qWait(1500);
        first.kill();
        QVERIFY(first.waitForFinished(10000));
        QCOMPARE(first.exitStatus(), QProcess::CrashExit);
        // The journal outlives the program as it was last written.
        QVERIFY(readJournal() && *readJournal() == killed);

        // Down for a while, then started again: its first key, start/stop, stops the clock,
        // and the journal shows what the clock had run by then.
        QTest::qWait(1500);
        QProcess second;
        QVERIFY(startProgram(second));
        QVERIFY(focusBoard(second));
        const QDateTime beforeKey = QDateTime::currentDateTime();
        QVERIFY(keys(QStringLiteral("s")));
        GameSnapshot stopped;
        QVERIFY(waitForJournal([](const GameSnapshot &g) { return !g.clock.running; }, &stopped));
        const QDateTime afterStop = QDateTime::currentDateTime();
        stop(second);

        QCOMPARE(stopped.home1, 3);
        QCOMPARE(stopped.visitor1, 1);
        QCOMPARE(stopped.home2, 2);
        QCOMPARE(stopped.visitor2, 1);
        QCOMPARE(stopped.period, 3);
        QCOMPARE(stopped.presetTime, Currency::fromSeconds(45));
        QCOMPARE(stopped.clock.baseTime, Currency::fromSeconds(45));
        QVERIFY(stopped.clock.startStamp == killed.clock.startStamp);
        QCOMPARE(stopped.clock.startMillis, killed.clock.startMillis);
        QVERIFY(!stopped.buzzedAtZero);

        // Run time from the start of the first run to the key in the second, against the
        // wall clock: both ends of the reading are cut to their tenth, hence the 0.1 s.
        const QDateTime start = platform::fromSystemTime(killed.clock.startStamp);
        const double run = stopped.clock.accumulated.toDouble();
        const double earliest = start.msecsTo(beforeKey) / 1000.0 - 0.1;
        const double latest = start.msecsTo(afterStop) / 1000.0 + 0.1;
        qInfo("the clock ran %.3f s; the wall clock says %.3f to %.3f s", run, earliest + 0.1, latest - 0.1);
        QVERIFY2(run >= earliest && run <= latest,
                 qPrintable(QStringLiteral("ran %1 s, the wall clock says %2 to %3 s").arg(run).arg(earliest).arg(latest)));
        // The time the program was down counts.
        QVERIFY(run > 3.0);
    }
};

QTEST_GUILESS_MAIN(tst_CrashRestore)
#include "tst_crashrestore.moc"
