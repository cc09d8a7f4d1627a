/*
 * Checks ClockModel's readings to the exact Currency amount at chosen moments. at() makes a
 * moment, st() turns it into the SYSTEMTIME the model takes and secs() makes the amounts. Most
 * tests begin with startedAt(), then move their own QDateTime forward, so nothing waits for real
 * time. A model keeps state between calls: a set, start, stop or read can each change what
 * elapsed(), accumulated() and localNow() report, so those are compared directly after the call
 * they belong to.
 */
#include "clockcases.h"
#include "tempiva/clockmodel.h"

#include <QTest>

#include <optional>

using tempiva::ClockModel;

// The clock arithmetic on its own: every operation is handed its local time, so these
// tests need no widget and no clock object.

namespace {

// Fixed UTC date-times: the fields are taken as they are, whatever the machine's zone.
QDateTime at(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    // UTC has no summer time, so addSecs() and addMSecs() move the clock fields by just the amount
    // added. In a local zone, a run across a change of offset would shift the hour as well.
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

// The tests do their arithmetic on QDateTime and convert at the call, so the model under test gets
// nothing but calendar fields and has to work out month lengths and leap years itself.
platform::SYSTEMTIME st(const QDateTime &t)
{
    return platform::toSystemTime(t);
}

// Amounts are compared as Currency and not as double, because a double holds decimals such as
// 587.7 only approximately and an equality test on them would depend on how they were computed.
Currency secs(double s)
{
    return Currency::fromDouble(s);
}

// A model set to seconds and started at start.
ClockModel startedAt(const QDateTime &start, double seconds, qint32 direction = ClockModel::CountDown)
{
    ClockModel m;
    m.setCountDirection(direction);
    // The set has to come before the start, since an accepted set stops the clock. The other way
    // round, the model would be returned stopped.
    m.set(secs(seconds), st(start));
    m.setRunning(true, st(start));
    return m;
}

// Reads the model at each of times and whether every reading is expected.
[[nodiscard]] bool readsSteady(ClockModel &m, const QList<QDateTime> &times, Currency expected)
{
    // The readings are taken in the order given on the same model, so a list also shows that one
    // reading does not disturb the next. An empty list passes.
    for (const QDateTime &t : times) {
        if (m.read(st(t)) != expected) {
            // Names the moment that failed, which the caller's QVERIFY cannot show. The message
            // reads the model again at the same time.
            qWarning() << "reading at" << t << "is" << m.read(st(t)).toDouble() << "not" << expected.toDouble();
            return false;
        }
    }
    return true;
}

} // namespace

Q_DECLARE_METATYPE(QDateTime)

class tst_ClockModel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order declared. A slot ending in _data fills a table for the
    // slot named without the ending, which then runs once for each row.
    void newModel();
    void readings_data();
    void readings();
    void tenthsCutAtBothEnds_data();
    void tenthsCutAtBothEnds();
    void stopAndRestartKeepsTime_data();
    void stopAndRestartKeepsTime();
    void onlyAStopFromRunningReads_data();
    void onlyAStopFromRunningReads();
    void holdsAtZeroUntilSet();
    void negativeSetIgnored_data();
    void negativeSetIgnored();
    void setStopsAndStartsAfresh();
    void runsAcrossDateBoundary_data();
    void runsAcrossDateBoundary();
    void restoredRunningNeverStarted();
    void stateCarriesOver_data();
    void stateCarriesOver();
    void secondsBetween_data();
    void secondsBetween();
};

void tst_ClockModel::newModel()
{
    ClockModel m;
    // A new model is stopped, has never been started and counts down from 0.
    QCOMPARE(m.running(), false);
    QCOMPARE(m.runningValue(), qint16(0));
    QCOMPARE(m.countDirection(), ClockModel::CountDown);
    QCOMPARE(m.started(), false);
    // Without a start there is nothing to measure, so the reading is 0. The reading still notes
    // the time it was handed, as the hour in localNow() shows below.
    QCOMPARE(m.read(st(at(2026, 1, 1, 12, 0, 0))), Currency());
    QCOMPARE(m.elapsed(), Currency());
    QCOMPARE(m.baseTime(), Currency());
    QCOMPARE(m.localNow().wHour, quint16(12));
}

void tst_ClockModel::readings_data()
{
    QTest::addColumn<qint32>("direction");
    QTest::addColumn<double>("set");
    QTest::addColumn<int>("runMillis");
    QTest::addColumn<double>("reading");
    QTest::newRow("down") << ClockModel::CountDown << 600.0 << 12300 << 587.7;
    QTest::newRow("up") << ClockModel::CountUp << 600.0 << 12300 << 612.3;
    // The direction is a plain number, not limited to the two named values: 7 and -1 are accepted
    // and add the elapsed time just as CountUp does.
    QTest::newRow("any other non-zero counts up") << qint32(7) << 600.0 << 12300 << 612.3;
    QTest::newRow("negative counts up") << qint32(-1) << 600.0 << 12300 << 612.3;
    QTest::newRow("down to the last tenth") << ClockModel::CountDown << 5.0 << 4900 << 0.1;
    QTest::newRow("down reaching zero") << ClockModel::CountDown << 5.0 << 5000 << 0.0;
    // 5 - 9 would be -4, but a reading counting down stops at 0.
    QTest::newRow("down past zero") << ClockModel::CountDown << 5.0 << 9000 << 0.0;
    QTest::newRow("up from zero") << ClockModel::CountUp << 0.0 << 2000 << 2.0;
    QTest::newRow("down from zero") << ClockModel::CountDown << 0.0 << 2000 << 0.0;
    // Clock times are cut to tenths, the amount set is not: 600.05 - 0.1 keeps its last digit and
    // gives 599.95.
    QTest::newRow("fraction below a tenth kept") << ClockModel::CountDown << 600.05 << 100 << 599.95;
}

void tst_ClockModel::readings()
{
    QFETCH(qint32, direction);
    QFETCH(double, set);
    QFETCH(int, runMillis);
    QFETCH(double, reading);
    // The start lies 400 ms into its second and the runs in the table are multiples of 100 ms, so
    // both ends fall on whole tenths and nothing is cut off here.
    const QDateTime start = at(2026, 1, 1, 12, 0, 0, 400);
    ClockModel m = startedAt(start, set, direction);
    const QDateTime now = start.addMSecs(runMillis);
    QCOMPARE(m.read(st(now)), secs(reading));
    // Elapsed is the length of the run itself, whatever the direction and even past zero: the row
    // that runs 9 s from a set of 5 reads 0 but has 9 s elapsed.
    QCOMPARE(m.elapsed(), secs(runMillis / 1000.0));
    QCOMPARE(m.localNow().wSecond, quint16(now.time().second()));
    // Reaching zero does not stop the clock, so the rows that end at 0 are still running.
    QCOMPARE(m.running(), true);
}

void tst_ClockModel::tenthsCutAtBothEnds_data()
{
    // The table is shared so that the model and the widget are held to the same rounding. A row
    // added there runs in both tests.
    addTenthsCutRows();
}

void tst_ClockModel::tenthsCutAtBothEnds()
{
    QFETCH(int, startMillis);
    QFETCH(int, runMillis);
    QFETCH(double, moved);
    const QDateTime start = at(2026, 6, 15, 8, 30, 10, startMillis);
    ClockModel m = startedAt(start, 600);
    // The model keeps the start's milliseconds whole, 790 and not 700. The cut to tenths belongs
    // to the reading.
    QCOMPARE(m.startMillis(), startMillis);
    // Each end is cut to its tenth before subtracting. From .790, a run of 20 ms ends at .810 and
    // counts 0.8 - 0.7 = 0.1 s, while 80 ms from .710 ends at .790 and counts 0. From .900, 61150
    // ms end at 62.050, which gives 62.0 - 0.9 = 61.1.
    QCOMPARE(m.read(st(start.addMSecs(runMillis))), secs(600 - moved));
    QCOMPARE(m.elapsed(), secs(moved));
}

void tst_ClockModel::stopAndRestartKeepsTime_data()
{
    QTest::addColumn<qint32>("direction");
    QTest::addColumn<int>("startMillis");
    QTest::addColumn<double>("firstStop");
    QTest::addColumn<double>("secondStop");
    // Set 600, run 12.3 s, stop 45 s, run 7.7 s.
    for (int ms : {0, 750, 999}) {
        // A run of whole tenths must come out the same wherever it starts. From .999 the first run
        // ends at 13.299 and counts 13.2 - 0.9 = 12.3, as it does from .000.
        const QByteArray tag = QByteArray::number(ms) + " ms";
        QTest::newRow(("down at " + tag).constData()) << ClockModel::CountDown << ms << 587.7 << 580.0;
        QTest::newRow(("up at " + tag).constData()) << ClockModel::CountUp << ms << 612.3 << 620.0;
    }
}

void tst_ClockModel::stopAndRestartKeepsTime()
{
    QFETCH(qint32, direction);
    QFETCH(int, startMillis);
    QFETCH(double, firstStop);
    QFETCH(double, secondStop);
    QDateTime t = at(2026, 1, 1, 12, 0, 0, startMillis);
    ClockModel m = startedAt(t, 600, direction);

    t = t.addMSecs(12300);
    // A stop hands back the reading it took: 600 - 12.3 = 587.7 counting down, 600 + 12.3 = 612.3
    // counting up.
    QCOMPARE(m.setRunning(false, st(t)), std::optional<Currency>(secs(firstStop)));
    // The stop adds the length of the run to the accumulated time, as a positive amount in both
    // directions. Readings while stopped are made from it.
    QCOMPARE(m.accumulated(), secs(12.3));
    QCOMPARE(m.running(), false);
    // Stopped, no time passes for the model, and a reading keeps no Elapsed.
    QVERIFY(readsSteady(m, {t.addSecs(1), t.addSecs(45)}, secs(firstStop)));
    QCOMPARE(m.elapsed(), Currency());

    t = t.addSecs(45);
    // A start has no reading to hand back, hence the empty optional.
    QCOMPARE(m.setRunning(true, st(t)), std::nullopt);
    t = t.addMSecs(7700);
    QCOMPARE(m.setRunning(false, st(t)), std::optional<Currency>(secs(secondStop)));
    // 12.3 + 7.7 = 20: the second run is added to the first, and the 45 s between them are left
    // out.
    QCOMPARE(m.accumulated(), secs(20));
    QVERIFY(readsSteady(m, {t, t.addSecs(60), t.addSecs(3600)}, secs(secondStop)));
}

void tst_ClockModel::onlyAStopFromRunningReads_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<bool>("stamped");
    // Here running is the state before the call and on the value written. Of the four pairs, just
    // the change to stopped returns a reading and just the change to running sets a new start
    // time. Writing the state the model already has does neither.
    QTest::newRow("start from stopped") << false << true << false << true;
    QTest::newRow("start while running") << true << true << false << false;
    QTest::newRow("stop while running") << true << false << true << false;
    QTest::newRow("stop while stopped") << false << false << false << false;
}

void tst_ClockModel::onlyAStopFromRunningReads()
{
    QFETCH(bool, running);
    QFETCH(bool, on);
    QFETCH(bool, reads);
    QFETCH(bool, stamped);
    const QDateTime start = at(2026, 3, 8, 10, 0, 0, 200);
    ClockModel m;
    m.set(secs(60), st(start));
    // In the rows with running false this writes what the model already holds, so it stays never
    // started.
    m.setRunning(running, st(start));
    const QDateTime later = start.addMSecs(4500);
    const std::optional<Currency> reading = m.setRunning(on, st(later));
    QCOMPARE(reading.has_value(), reads);
    // 4.5 s after the start: 60 - 4.5 = 55.5.
    if (reads)
        QCOMPARE(*reading, secs(55.5));
    QCOMPARE(m.running(), on);
    // The number form of true is -1, not 1.
    QCOMPARE(m.runningValue(), qint16(on ? -1 : 0));
    // started() tells that a start has happened, not that the clock runs, so it is still true
    // after the stop.
    QCOMPARE(m.started(), running || on);
    // A start stamps the time it is handed; anything else leaves the stamp alone.
    const QDateTime stamp = stamped ? later : start;
    // The row that stops a stopped clock never starts it, so it has no start time to compare.
    if (m.started()) {
        QCOMPARE(m.startStamp().wSecond, quint16(stamp.time().second()));
        QCOMPARE(m.startMillis(), stamp.time().msec());
    }
    QCOMPARE(m.accumulated(), reads ? secs(4.5) : Currency());
}

void tst_ClockModel::holdsAtZeroUntilSet()
{
    QDateTime t = at(2026, 1, 1, 12, 0, 0, 400);
    ClockModel m = startedAt(t, 5);
    t = t.addSecs(5);
    QCOMPARE(m.read(st(t)), Currency());
    // The reading that reaches zero sets the accumulated time to the whole 5 s set, although
    // nobody has stopped the clock. Later readings then stay at 0 however long it runs.
    QCOMPARE(m.accumulated(), secs(5));
    QVERIFY(readsSteady(m, {t.addSecs(3), t.addSecs(600)}, Currency()));

    // A stop and a restart leave the hold in place.
    QCOMPARE(m.setRunning(false, st(t.addSecs(10))), std::optional<Currency>(Currency()));
    QCOMPARE(m.setRunning(true, st(t.addSecs(20))), std::nullopt);
    QVERIFY(readsSteady(m, {t.addSecs(22)}, Currency()));

    // Counting up after a hold: BaseTime + Accumulated (= BaseTime) + Elapsed.
    m.setCountDirection(ClockModel::CountUp);
    // The restart came at 20 s and this reading at 22 s, which gives the 2. The direction is
    // applied when reading, so it can change while the clock runs.
    QCOMPARE(m.read(st(t.addSecs(22))), secs(5 + 5 + 2));
    m.setCountDirection(ClockModel::CountDown);

    // A set, even to the same value, releases it and stops the clock.
    QVERIFY(m.set(secs(5), st(t.addSecs(23))));
    QCOMPARE(m.running(), false);
    QCOMPARE(m.accumulated(), Currency());
    QCOMPARE(m.read(st(t.addSecs(30))), secs(5));
    m.setRunning(true, st(t.addSecs(30)));
    // 1.5 s into the new run, 5 - 1.5 = 3.5: nothing of the earlier runs or the hold is left.
    QCOMPARE(m.read(st(t.addMSecs(31500))), secs(3.5));
}

void tst_ClockModel::negativeSetIgnored_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("running");
    // The sign is judged on the exact amount. Rounded to tenths first, this value would become 0
    // and the set would be accepted.
    QTest::newRow("a ten-thousandth below zero, running") << -0.0001 << true;
    QTest::newRow("minus five, running") << -5.0 << true;
    QTest::newRow("minus five, stopped") << -5.0 << false;
}

void tst_ClockModel::negativeSetIgnored()
{
    QFETCH(double, value);
    QFETCH(bool, running);
    QDateTime t = at(2026, 1, 1, 12, 0, 0);
    ClockModel m = startedAt(t, 600);
    t = t.addSecs(2);
    if (!running)
        m.setRunning(false, st(t));
    // Both kinds of row have used 2 s by now, one still running and one stopped, so they share
    // this reading.
    QCOMPARE(m.read(st(t)), secs(598));
    QCOMPARE(m.set(secs(value), st(t)), false);
    // An accepted set would have stopped the clock. A refused one returns false and leaves it
    // running, with the old 600 as its base.
    QCOMPARE(m.running(), running);
    QCOMPARE(m.baseTime(), secs(600));
    QCOMPARE(m.read(st(t.addSecs(1))), secs(running ? 597 : 598));
}

void tst_ClockModel::setStopsAndStartsAfresh()
{
    QDateTime t = at(2026, 1, 1, 12, 0, 0);
    ClockModel m = startedAt(t, 600);
    // Stopping and restarting at the same moment leaves 10 s accumulated while a further run goes
    // on, so the set below has both an accumulated and a running time to clear.
    m.setRunning(false, st(t.addSecs(10)));
    m.setRunning(true, st(t.addSecs(10)));
    t = t.addSecs(15);
    QVERIFY(m.set(secs(90.5), st(t)));
    QCOMPARE(m.running(), false);
    QCOMPARE(m.baseTime(), secs(90.5));
    QCOMPARE(m.accumulated(), Currency());
    QCOMPARE(m.elapsed(), Currency());
    // The stop took its reading at the time of the set.
    QCOMPARE(m.localNow().wSecond, quint16(15));
    QCOMPARE(m.read(st(t.addSecs(5))), secs(90.5));
    m.setRunning(true, st(t.addSecs(5)));
    // The new run is 0.5 s old: 90.5 - 0.5 = 90.
    QCOMPARE(m.read(st(t.addMSecs(5500))), secs(90));
}

void tst_ClockModel::runsAcrossDateBoundary_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<int>("runSeconds");
    // Five seconds from 23:59:58 end at 00:00:03 of the next day, so time of day alone would seem
    // to run backwards and the date has to count.
    QTest::newRow("midnight") << at(2026, 7, 14, 23, 59, 58) << 5;
    QTest::newRow("month end") << at(2026, 4, 30, 23, 59, 58) << 5;
    QTest::newRow("february end, leap year") << at(2028, 2, 29, 23, 59, 58) << 5;
    QTest::newRow("february end, no leap year") << at(2026, 2, 28, 23, 59, 58) << 5;
    QTest::newRow("year end") << at(2026, 12, 31, 23, 59, 58) << 5;
    QTest::newRow("two days and a second") << at(2026, 12, 31, 12, 0, 0) << 2 * 86400 + 1;
}

void tst_ClockModel::runsAcrossDateBoundary()
{
    QFETCH(QDateTime, start);
    QFETCH(int, runSeconds);
    // The set is large enough for the longest row, 2 * 86400 + 1 = 172801 s, to stay well above
    // zero, where the hold would hide a wrong result.
    ClockModel m = startedAt(start, 600000);
    const QDateTime now = start.addSecs(runSeconds);
    QCOMPARE(m.read(st(now)), secs(600000 - runSeconds));
    QCOMPARE(m.localNow().wDay, quint16(now.date().day()));
    QCOMPARE(m.localNow().wMonth, quint16(now.date().month()));
}

void tst_ClockModel::restoredRunningNeverStarted()
{
    QDateTime t = at(2026, 1, 1, 12, 0, 0);
    ClockModel m;
    // restoreRunning() puts the value in place without acting on it: there is no start time, which
    // is why started() stays false.
    m.restoreRunning(true);
    QCOMPARE(m.running(), true);
    QCOMPARE(m.runningValue(), qint16(-1));
    QCOMPARE(m.started(), false);
    // Running, but without a start nothing elapses.
    QVERIFY(readsSteady(m, {t, t.addSecs(5)}, Currency()));
    QCOMPARE(m.elapsed(), Currency());
    // Already True: no start.
    QCOMPARE(m.setRunning(true, st(t.addSecs(5))), std::nullopt);
    QCOMPARE(m.started(), false);
    QVERIFY(readsSteady(m, {t.addSecs(10)}, Currency()));
    // A stop reads nothing elapsed; the next start is a real one.
    QCOMPARE(m.setRunning(false, st(t.addSecs(10))), std::optional<Currency>(Currency()));
    QCOMPARE(m.setRunning(true, st(t.addSecs(10))), std::nullopt);
    QCOMPARE(m.started(), true);
    QCOMPARE(m.read(st(t.addSecs(12))), Currency()); // counting down from 0 holds at once

    m.setCountDirection(ClockModel::CountUp);
    // The hold made the accumulated time equal to the base time, which is 0 here, so counting up
    // gives 0 + 0 + the 2 s since the start.
    QCOMPARE(m.read(st(t.addSecs(12))), secs(2));
    // A restored False stops nothing either: the time read so far is not kept.
    m.restoreRunning(false);
    QCOMPARE(m.running(), false);
    QCOMPARE(m.accumulated(), Currency());
    QCOMPARE(m.read(st(t.addSecs(20))), Currency());
}

void tst_ClockModel::stateCarriesOver_data()
{
    QTest::addColumn<qint32>("direction");
    QTest::addColumn<bool>("start");
    QTest::addColumn<int>("firstRunMillis");
    QTest::addColumn<bool>("runningAtHandOver");
    QTest::addColumn<double>("readingAtHandOver");
    // Set 60 at a start 750 ms into its second, run, stop 10 s, maybe run again for 2.2 s.
    QTest::newRow("never started") << ClockModel::CountDown << false << 0 << false << 60.0;
    QTest::newRow("stopped after a run") << ClockModel::CountDown << true << 12300 << false << 47.7;
    // The handover comes in the middle of the second run: 60 - 12.3 - 2.2 = 45.5. The 10 s stop is
    // not counted. Counting up, the same runs give 74.5.
    QTest::newRow("running, second run") << ClockModel::CountDown << true << 12300 << true << 45.5;
    // The first run of 70 s is longer than the 60 s set, so this clock has already run out when it
    // is handed over.
    QTest::newRow("held at zero") << ClockModel::CountDown << true << 70000 << false << 0.0;
    QTest::newRow("counting up, running") << ClockModel::CountUp << true << 12300 << true << 74.5;
}

void tst_ClockModel::stateCarriesOver()
{
    QFETCH(qint32, direction);
    QFETCH(bool, start);
    QFETCH(int, firstRunMillis);
    QFETCH(bool, runningAtHandOver);
    QFETCH(double, readingAtHandOver);
    QDateTime t = at(2026, 5, 31, 23, 59, 40, 750);
    ClockModel a;
    a.setCountDirection(direction);
    a.set(secs(60), st(t));
    if (start) {
        a.setRunning(true, st(t));
        t = t.addMSecs(firstRunMillis);
        a.setRunning(false, st(t));
        t = t.addSecs(10);
        if (runningAtHandOver) {
            a.setRunning(true, st(t));
            t = t.addMSecs(2200);
        }
    }
    QCOMPARE(a.read(st(t)), secs(readingAtHandOver));

    ClockModel b;
    b.restore(a.state());
    // Compared before either model is read again, because a reading can change a model's state.
    QVERIFY(b.state() == a.state());
    QCOMPARE(b.running(), runningAtHandOver);
    QCOMPARE(b.started(), start);
    // Both read the same at every later moment, across midnight and the month's end, as if
    // the clock had been one instance all along.
    for (int later : {0, 1, 4350, 31000, 3600000}) {
        const QDateTime when = t.addMSecs(later);
        const Currency fromB = b.read(st(when));
        QCOMPARE(fromB, a.read(st(when)));
    }
}

void tst_ClockModel::secondsBetween_data()
{
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::newRow("same minute") << at(2026, 5, 1, 10, 0, 1) << at(2026, 5, 1, 10, 0, 59);
    QTest::newRow("same second") << at(2026, 5, 1, 10, 0, 1, 100) << at(2026, 5, 1, 10, 0, 1, 900);
    // Just 1 ms passes, but the seconds field moves from 1 to 2, so the answer is 1 s.
    QTest::newRow("milliseconds left out") << at(2026, 5, 1, 10, 0, 1, 999) << at(2026, 5, 1, 10, 0, 2, 0);
    QTest::newRow("midnight") << at(2026, 5, 1, 23, 59, 58) << at(2026, 5, 2, 0, 0, 3);
    QTest::newRow("month end") << at(2026, 4, 30, 23, 59, 58) << at(2026, 5, 1, 0, 0, 3);
    QTest::newRow("year end") << at(2025, 12, 31, 23, 59, 58) << at(2026, 1, 1, 0, 0, 3);
    QTest::newRow("leap day") << at(2024, 2, 28, 23, 0, 0) << at(2024, 3, 1, 1, 0, 0);
    // 2100 is no leap year, so 28 February to 1 March is one day, 86400 s. The row below needs two
    // days, as 2000 is divisible by 400 and has a 29 February.
    QTest::newRow("century non-leap") << at(2100, 2, 28, 12, 0, 0) << at(2100, 3, 1, 12, 0, 0);
    QTest::newRow("four-century leap") << at(2000, 2, 28, 12, 0, 0) << at(2000, 3, 1, 12, 0, 0);
    QTest::newRow("backwards") << at(2026, 3, 1, 0, 0, 0) << at(2026, 2, 27, 6, 30, 0);
    QTest::newRow("years apart") << at(1999, 7, 4, 8, 8, 8) << at(2031, 11, 20, 19, 1, 2);
    // The answer is 11644473600 s, more than 32 bits hold, so the count has to be done in 64 bits.
    QTest::newRow("first year of the record") << at(1601, 1, 1, 0, 0, 0) << at(1970, 1, 1, 0, 0, 0);
}

void tst_ClockModel::secondsBetween()
{
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    // Both ends are cut to whole seconds first, because secsTo() drops the fraction of the
    // difference and not of the ends: from 1.999 to 2.000 it would give 0 instead of 1.
    const auto whole = [](const QDateTime &t) { return t.addMSecs(-t.time().msec()); };
    QCOMPARE(ClockModel::secondsBetween(st(from), st(to)), whole(from).secsTo(whole(to)));
}

// The model needs no event loop or window, so this main creates no application object.
QTEST_APPLESS_MAIN(tst_ClockModel)
#include "tst_clockmodel.moc"
