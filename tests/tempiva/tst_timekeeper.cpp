/*
 * Drives a stopwatch control with a hand-moved clock, so that readings can be worked out in
 * advance. A reading combines a base time set by the caller, the time accumulated over finished
 * runs and the time elapsed since the current start; the direction decides whether the last two
 * are subtracted or added. Starting stores the current moment, stopping moves elapsed time into
 * the accumulated part, and an accepted set clears both and stops the control. Reading is not
 * passive: it rewrites the label and, when counting down, holds the control at zero. Further tests
 * cover saved properties, state handed between instances, and key and mouse events.
 */
#include "clockcases.h"
#include "platform/localclock.h"
#include "support/fakelocalclock.h"
#include "tempiva/propertybag.h"
#include "tempiva/timekeeper.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using tempiva::PropertyBag;
using tempiva::TimeKeeper;

namespace {

// Fixed UTC date-times, so no daylight-saving switch of the test machine moves the clock.
QDateTime at(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

Currency secs(double s)
{
    return Currency::fromDouble(s);
}

} // namespace

Q_DECLARE_METATYPE(QDateTime)

class tst_TimeKeeper : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Qt Test calls this before each test and each data row. labelText() switches the default
        // locale to German, and without the reset a decimal comma could turn up in later label
        // checks.
        QLocale::setDefault(QLocale::c());
    }

    void newInstance();
    void stampText_data();
    void stampText();
    void calendarDifference_data();
    void calendarDifference();
    void stoppedReadingIsStable_data();
    void stoppedReadingIsStable();
    void stopAndStartKeepsTime_data();
    void stopAndStartKeepsTime();
    void tenthsCutAtBothEnds_data();
    void tenthsCutAtBothEnds();
    void holdsAtZero();
    void setZero_data();
    void setZero();
    void negativeSetIgnored();
    void setWhileRunning();
    void runsAcrossDateBoundary_data();
    void runsAcrossDateBoundary();
    void followsWallClockJumps_data();
    void followsWallClockJumps();
    void secondStartKeepsFirst();
    void directionSwitch();
    void directionSwitchAfterHold();
    void fractionBelowTenthKept();
    void labelText_data();
    void labelText();
    void restoredRunningDoesNotAdvance();
    void clockStateTakenOverRunsOn();
    void persistence_data();
    void persistence();
    void readStopsAtBadValue();
    void surfaceEvents();
    void movesWithoutButtonReported_data();
    void movesWithoutButtonReported();
    void heldKeyReleasesOnce();
};

void tst_TimeKeeper::newInstance()
{
    // The clock is declared before the control that is given its address, so it is destroyed after
    // the control. The other tests keep this order too.
    FakeLocalClock clock(at(2026, 1, 1, 12, 0, 0));
    TimeKeeper tk(nullptr, &clock);
    QCOMPARE(tk.running(), false);
    QCOMPARE(tk.countDirection(), int(TimeKeeper::Down));
    QVERIFY(tk.startStamp().isEmpty());
    QCOMPARE(tk.timeLabel()->objectName(), QStringLiteral("lblTime"));
    // Checked ahead of timeSec(), because a reading replaces this initial text.
    QCOMPARE(tk.timeLabel()->text(), QStringLiteral("00:00:00.0"));
    QCOMPARE(tk.timeSec(), Currency());
    QCOMPARE(tk.property("TimeSec").toDouble(), 0.0);
}

void tst_TimeKeeper::stampText_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("stamp");
    // The stamp puts the month first, pads no field with zeros and drops the 480 ms, which
    // startMillis() keeps separately.
    QTest::newRow("no leading zeros") << at(2005, 3, 7, 9, 5, 2, 480) << "3/7/2005 9:5:2";
    QTest::newRow("two-digit fields") << at(2026, 12, 31, 23, 59, 58) << "12/31/2026 23:59:58";
    QTest::newRow("midnight") << at(2026, 1, 1, 0, 0, 0) << "1/1/2026 0:0:0";
}

void tst_TimeKeeper::stampText()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, stamp);
    FakeLocalClock clock(time);
    TimeKeeper tk(nullptr, &clock);
    QCOMPARE(TimeKeeper::stampText(platform::toSystemTime(time)), stamp);
    tk.setRunning(true);
    QCOMPARE(tk.startStamp(), stamp);
    QCOMPARE(tk.startMillis(), QString::number(time.time().msec()));
}

void tst_TimeKeeper::calendarDifference_data()
{
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::newRow("same minute") << at(2026, 5, 1, 10, 0, 1) << at(2026, 5, 1, 10, 0, 59);
    QTest::newRow("midnight") << at(2026, 5, 1, 23, 59, 58) << at(2026, 5, 2, 0, 0, 3);
    QTest::newRow("month end") << at(2026, 4, 30, 23, 59, 58) << at(2026, 5, 1, 0, 0, 3);
    QTest::newRow("year end") << at(2025, 12, 31, 23, 59, 58) << at(2026, 1, 1, 0, 0, 3);
    // From 23:00 on 28 February to 1:00 on 1 March is 26 hours, or 93600 s, because 29 February
    // lies between. Without the leap day it would be 2 hours.
    QTest::newRow("leap day") << at(2024, 2, 28, 23, 0, 0) << at(2024, 3, 1, 1, 0, 0);
    // 2100 is divisible by 100 but not by 400, so it has no 29 February and the difference is one
    // day, 86400 s.
    QTest::newRow("century non-leap") << at(2100, 2, 28, 12, 0, 0) << at(2100, 3, 1, 12, 0, 0);
    // The result is signed: the second moment lies 41.5 hours before the first, which gives
    // -149400 s.
    QTest::newRow("backwards") << at(2026, 3, 1, 0, 0, 0) << at(2026, 2, 27, 6, 30, 0);
    QTest::newRow("years apart") << at(1999, 7, 4, 8, 8, 8) << at(2031, 11, 20, 19, 1, 2);
}

void tst_TimeKeeper::calendarDifference()
{
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QCOMPARE(TimeKeeper::secondsBetween(platform::toSystemTime(from), platform::toSystemTime(to)), from.secsTo(to));
}

void tst_TimeKeeper::stoppedReadingIsStable_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<double>("expected");
    // Set 100, run 30 s, stop: 70 down, 130 up.
    QTest::newRow("down") << int(TimeKeeper::Down) << 70.0;
    QTest::newRow("up") << int(TimeKeeper::Up) << 130.0;
    QTest::newRow("other non-zero counts up") << 7 << 130.0;
}

void tst_TimeKeeper::stoppedReadingIsStable()
{
    QFETCH(int, direction);
    QFETCH(double, expected);
    FakeLocalClock clock(at(2026, 1, 1, 12, 0, 0));
    TimeKeeper tk(nullptr, &clock);
    tk.setCountDirection(TimeKeeper::CountDirectionType(direction));
    tk.setTimeSec(secs(100));
    tk.setRunning(true);
    clock.advance(30000);
    tk.setRunning(false);
    // Stopping has moved the 30 s into the accumulated part, so Elapsed is zero and the minute
    // added between rounds changes nothing. Reading several times must not count the same run
    // twice.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(tk.timeSec(), secs(expected));
        QCOMPARE(tk.elapsed(), Currency());
        clock.advance(60000);
    }
}

void tst_TimeKeeper::stopAndStartKeepsTime_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("startMillis");
    QTest::addColumn<double>("expected");
    // The late starts make the run cross a second boundary. From .999, 12.3 s later the clock
    // stands at .299 with 13 whole seconds gone by, so the calculation has to borrow from the
    // seconds to arrive at 12.3.
    for (int ms : {0, 750, 999}) {
        const QByteArray tag = QByteArray::number(ms) + " ms";
        QTest::newRow(("down at " + tag).constData()) << int(TimeKeeper::Down) << ms << 580.0;
        QTest::newRow(("up at " + tag).constData()) << int(TimeKeeper::Up) << ms << 620.0;
    }
}

void tst_TimeKeeper::stopAndStartKeepsTime()
{
    QFETCH(int, direction);
    QFETCH(int, startMillis);
    QFETCH(double, expected);
    FakeLocalClock clock(at(2026, 1, 1, 12, 0, 0, startMillis));
    TimeKeeper tk(nullptr, &clock);
    tk.setCountDirection(TimeKeeper::CountDirectionType(direction));
    tk.setTimeSec(secs(600));
    tk.setRunning(true);
    clock.advance(12300);
    tk.setRunning(false);
    QCOMPARE(tk.accumulated(), secs(12.3));
    clock.advance(45000); // stopped: no time passes for the model
    tk.setRunning(true);
    clock.advance(7700);
    tk.setRunning(false);
    // The first run leaves 12.3 s and the second adds 7.7 s, so 20 s are taken from 600 or added
    // to it.
    QCOMPARE(tk.timeSec(), secs(expected));
    QCOMPARE(tk.running(), false);
}

void tst_TimeKeeper::tenthsCutAtBothEnds_data()
{
    // The helper has to supply the columns startMillis, runMillis and moved, which the test
    // fetches by name. The moved column is the change in the reading and need not equal runMillis:
    // in clockStateTakenOverRunsOn(), 3450 ms count as 3.4 s.
    addTenthsCutRows();
}

void tst_TimeKeeper::tenthsCutAtBothEnds()
{
    QFETCH(int, startMillis);
    QFETCH(int, runMillis);
    QFETCH(double, moved);
    FakeLocalClock clock(at(2026, 6, 15, 8, 30, 10, startMillis));
    TimeKeeper tk(nullptr, &clock);
    tk.setTimeSec(secs(600));
    tk.setRunning(true);
    clock.advance(runMillis);
    QCOMPARE(tk.timeSec(), secs(600 - moved));
    QCOMPARE(tk.elapsed(), secs(moved));
}

void tst_TimeKeeper::holdsAtZero()
{
    FakeLocalClock clock(at(2026, 1, 1, 12, 0, 0, 400));
    TimeKeeper tk(nullptr, &clock);
    tk.setTimeSec(secs(5));
    tk.setRunning(true);
    clock.advance(4900);
    QCOMPARE(tk.timeSec(), secs(0.1));
    clock.advance(100);
    QCOMPARE(tk.timeSec(), Currency());
    // The reading that reached zero has set Accumulated to the base time, 5. Later readings stay
    // at zero instead of going negative.
    QCOMPARE(tk.accumulated(), secs(5));
    clock.advance(3000);
    QCOMPARE(tk.timeSec(), Currency());

    tk.setRunning(false);
    // Stopping and starting again is not enough to leave zero: the base time is used up, so the
    // next run has nothing to count down.
    QCOMPARE(tk.timeSec(), Currency());
    tk.setRunning(true);
    clock.advance(2000);
    QCOMPARE(tk.timeSec(), Currency());

    // A set, even to the same value, releases the hold.
    tk.setTimeSec(secs(5));
    QCOMPARE(tk.running(), false);
    QCOMPARE(tk.timeSec(), secs(5));
    tk.setRunning(true);
    clock.advance(1500);
    QCOMPARE(tk.timeSec(), secs(3.5));
}

void tst_TimeKeeper::setZero_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<double>("afterTwoSeconds");
    QTest::newRow("down holds at once") << int(TimeKeeper::Down) << 0.0;
    QTest::newRow("up counts from zero") << int(TimeKeeper::Up) << 2.0;
}

void tst_TimeKeeper::setZero()
{
    QFETCH(int, direction);
    QFETCH(double, afterTwoSeconds);
    FakeLocalClock clock(at(2026, 1, 1, 12, 0, 0));
    TimeKeeper tk(nullptr, &clock);
    tk.setCountDirection(TimeKeeper::CountDirectionType(direction));
    // Setting 30 first gives the zero something to replace, since a new instance already reads
    // zero.
    tk.setTimeSec(secs(30));
    tk.setTimeSec(Currency());
    QCOMPARE(tk.timeSec(), Currency());
    tk.setRunning(true);
    clock.advance(2000);
    QCOMPARE(tk.timeSec(), secs(afterTwoSeconds));
}

void tst_TimeKeeper::negativeSetIgnored()
{
    FakeLocalClock clock(at(2026, 1, 1, 12, 0, 0));
    TimeKeeper tk(nullptr, &clock);
    tk.setTimeSec(secs(600));
    tk.setRunning(true);
    clock.advance(2000);
    // This reading writes the label, so the text saved next is the running value and not the one
    // left by the set.
    tk.timeSec();
    const QString labelBefore = tk.timeLabel()->text();
    // An accepted set would stop the control, change the base time and rewrite the label, so all
    // three are checked below. One attempt is a Currency just under zero, the other goes through
    // the Qt property as a double.
    tk.setTimeSec(secs(-0.0001));
    tk.setProperty("TimeSec", -5.0);
    QCOMPARE(tk.running(), true);
    QCOMPARE(tk.baseTime(), secs(600));
    QCOMPARE(tk.timeLabel()->text(), labelBefore);
    clock.advance(1000);
    QCOMPARE(tk.timeSec(), secs(597));
}

void tst_TimeKeeper::setWhileRunning()
{
    FakeLocalClock clock(at(2026, 1, 1, 12, 0, 0));
    TimeKeeper tk(nullptr, &clock);
    tk.setTimeSec(secs(600));
    tk.setRunning(true);
    clock.advance(10000);
    tk.setRunning(false);
    tk.setRunning(true);
    clock.advance(5000);
    // At this point 10 s are accumulated and 5 s have elapsed. The set has to clear both, or the
    // reading after it would not be the full 90.5.
    tk.setTimeSec(secs(90.5));
    QCOMPARE(tk.running(), false);
    QCOMPARE(tk.accumulated(), Currency());
    clock.advance(5000);
    QCOMPARE(tk.timeSec(), secs(90.5));
    tk.setRunning(true);
    clock.advance(500);
    QCOMPARE(tk.timeSec(), secs(90));
}

void tst_TimeKeeper::runsAcrossDateBoundary_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::newRow("midnight") << at(2026, 7, 14, 23, 59, 58);
    QTest::newRow("month end") << at(2026, 4, 30, 23, 59, 58);
    QTest::newRow("february end, leap year") << at(2028, 2, 29, 23, 59, 58);
    QTest::newRow("year end") << at(2026, 12, 31, 23, 59, 58);
}

void tst_TimeKeeper::runsAcrossDateBoundary()
{
    QFETCH(QDateTime, start);
    FakeLocalClock clock(start);
    TimeKeeper tk(nullptr, &clock);
    tk.setTimeSec(secs(600));
    tk.setRunning(true);
    // The seconds field goes from 58 to 3 while the day, and in some rows the month or year,
    // changes too. The difference has to come from the whole date and time: 600 - 5 = 595.
    clock.set(start.addSecs(5)); // 00:00:03 of the next day
    QCOMPARE(tk.timeSec(), secs(595));
    QCOMPARE(tk.localNow().wSecond, quint16(3));
    QCOMPARE(tk.localNow().wDay, quint16(start.addSecs(5).date().day()));
}

void tst_TimeKeeper::followsWallClockJumps_data()
{
    QTest::addColumn<int>("jumpSeconds");
    QTest::newRow("forward an hour (clock set ahead)") << 3600;
    QTest::newRow("back an hour (clock set back)") << -3600;
    QTest::newRow("back a few seconds") << -4;
}

void tst_TimeKeeper::followsWallClockJumps()
{
    QFETCH(int, jumpSeconds);
    FakeLocalClock clock(at(2026, 10, 25, 2, 30, 0));
    TimeKeeper tk(nullptr, &clock);
    // Counting up keeps the hold at zero out of this test. An hour back gives 110 - 3600 = -3490,
    // so an upward reading may go negative.
    tk.setCountDirection(TimeKeeper::Up);
    tk.setTimeSec(secs(100));
    tk.setRunning(true);
    clock.advance(10000);
    QCOMPARE(tk.timeSec(), secs(110));
    clock.set(clock.current().addSecs(jumpSeconds));
    QCOMPARE(tk.timeSec(), secs(110 + jumpSeconds));
}

void tst_TimeKeeper::secondStartKeepsFirst()
{
    FakeLocalClock clock(at(2026, 1, 1, 12, 0, 0));
    TimeKeeper tk(nullptr, &clock);
    tk.setTimeSec(secs(60));
    tk.setRunning(true);
    const QString stamp = tk.startStamp();
    clock.advance(4000);
    // A second True does not store a new start moment: the reading stays at 60 - 4 = 56, where a
    // fresh start would have lost the 4 s.
    tk.setRunning(true);
    QCOMPARE(tk.startStamp(), stamp);
    QCOMPARE(tk.timeSec(), secs(56));
    // False while stopped changes nothing either.
    tk.setRunning(false);
    // A second stop must not add the finished run to Accumulated again.
    const Currency acc = tk.accumulated();
    tk.setRunning(false);
    QCOMPARE(tk.accumulated(), acc);
}

void tst_TimeKeeper::directionSwitch()
{
    FakeLocalClock clock(at(2026, 1, 1, 12, 0, 0));
    TimeKeeper tk(nullptr, &clock);
    tk.setTimeSec(secs(10));
    tk.setRunning(true);
    clock.advance(3000);
    QCOMPARE(tk.timeSec(), secs(7));
    // The direction is applied when the time is read and nothing is rebased on a switch, so the
    // same 3 s give 10 - 3 = 7, then 10 + 3 = 13, then 7 again.
    tk.setCountDirection(TimeKeeper::Up);
    QCOMPARE(tk.timeSec(), secs(13));
    tk.setCountDirection(TimeKeeper::Down);
    QCOMPARE(tk.timeSec(), secs(7));
}

void tst_TimeKeeper::directionSwitchAfterHold()
{
    FakeLocalClock clock(at(2026, 1, 1, 12, 0, 0));
    TimeKeeper tk(nullptr, &clock);
    tk.setTimeSec(secs(2));
    tk.setRunning(true);
    clock.advance(3000);
    // This reading triggers the hold, which puts the base time, 2, into Accumulated while the
    // start moment stays 3 s back. The hold belongs to counting down, so after the switch to Up
    // all three parts count.
    QCOMPARE(tk.timeSec(), Currency());
    QCOMPARE(tk.accumulated(), tk.baseTime());
    tk.setCountDirection(TimeKeeper::Up);
    // BaseTime + Accumulated (= BaseTime) + Elapsed.
    QCOMPARE(tk.timeSec(), secs(2 + 2 + 3));
}

void tst_TimeKeeper::fractionBelowTenthKept()
{
    FakeLocalClock clock(at(2026, 1, 1, 12, 0, 0));
    TimeKeeper tk(nullptr, &clock);
    tk.setTimeSec(secs(600.05));
    tk.setRunning(true);
    clock.advance(100);
    // The clock part moves in tenths, but the base time keeps its finer digits: 600.05 - 0.1 =
    // 599.95.
    QCOMPARE(tk.timeSec(), secs(599.95));
    QCOMPARE(tk.property("TimeSec").toDouble(), 599.95);
}

void tst_TimeKeeper::labelText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("set");
    QTest::addColumn<int>("runMillis");
    QTest::addColumn<QString>("afterSet");
    QTest::addColumn<QString>("afterReading");
    const QLocale c = QLocale::c();
    const QLocale german(QLocale::German, QLocale::Germany);
    // The label has two forms. A set writes a leading space and a decimal point in either locale,
    // while a reading writes no space and uses the locale's separator. In the German row the set
    // gives " 90.5", and the reading 0.1 s later gives "90,4".
    QTest::newRow("whole") << c << 600.0 << 0 << " 600" << "600";
    QTest::newRow("tenth") << c << 600.0 << 100 << " 600" << "599.9";
    QTest::newRow("fraction set") << c << 90.5 << 0 << " 90.5" << "90.5";
    QTest::newRow("zero") << c << 1.0 << 2000 << " 1" << "0";
    QTest::newRow("four decimals") << c << 0.1234 << 0 << " 0.1234" << "0.1234";
    QTest::newRow("system separator on reading") << german << 90.5 << 100 << " 90.5" << "90,4";
}

void tst_TimeKeeper::labelText()
{
    QFETCH(QLocale, locale);
    QFETCH(double, set);
    QFETCH(int, runMillis);
    QFETCH(QString, afterSet);
    QFETCH(QString, afterReading);
    QLocale::setDefault(locale);
    FakeLocalClock clock(at(2026, 1, 1, 12, 0, 0));
    TimeKeeper tk(nullptr, &clock);
    tk.setTimeSec(secs(set));
    QCOMPARE(tk.timeLabel()->text(), afterSet);
    tk.setRunning(true);
    clock.advance(runMillis);
    tk.timeSec();
    QCOMPARE(tk.timeLabel()->text(), afterReading);
    // A set after a reading of the same value writes the set form again.
    tk.setTimeSec(secs(set));
    QCOMPARE(tk.timeLabel()->text(), afterSet);
}

void tst_TimeKeeper::restoredRunningDoesNotAdvance()
{
    FakeLocalClock clock(at(2026, 1, 1, 12, 0, 0));
    TimeKeeper tk(nullptr, &clock);
    const PropertyBag bag{{"PRunning", true}, {"PCountDirection", 1}};
    // Reading the properties sets the running flag without storing a start moment, so the control
    // says it runs while no time counts. Setting True again is no change either. False followed by
    // True takes a real start, and 2 s counted up from zero read as 2.
    QCOMPARE(tk.ReadProperties(bag), TimeKeeper::Status::Ok);
    QCOMPARE(tk.running(), true);
    QCOMPARE(tk.runningValue(), qint16(-1));
    QCOMPARE(tk.countDirection(), int(TimeKeeper::Up));
    clock.advance(5000);
    QCOMPARE(tk.timeSec(), Currency());
    tk.setRunning(true); // already True: no start
    clock.advance(5000);
    QCOMPARE(tk.timeSec(), Currency());
    tk.setRunning(false);
    tk.setRunning(true);
    clock.advance(2000);
    QCOMPARE(tk.timeSec(), secs(2));
}

void tst_TimeKeeper::clockStateTakenOverRunsOn()
{
    FakeLocalClock clock(at(2026, 1, 1, 12, 0, 0, 700));
    TimeKeeper first(nullptr, &clock);
    first.setTimeSec(secs(90));
    first.setRunning(true);
    clock.advance(3450);
    // 3.45 s have passed and whole tenths count, so the reading is 90 - 3.4 = 86.6.
    QCOMPARE(first.timeSec(), secs(86.6));

    // A second instance, with a clock that has gone on meanwhile, takes the state over.
    clock.advance(10000);
    TimeKeeper second(nullptr, &clock);
    // The state carries the start moment along, so the second instance goes on counting from the
    // first one's start: 10 s later, 86.6 - 10 = 76.6. Both then read the same, because they
    // follow the same clock.
    second.restoreClockState(first.clockState());
    QVERIFY(second.clockState() == first.clockState());
    QCOMPARE(second.running(), true);
    QCOMPARE(second.startStamp(), first.startStamp());
    QCOMPARE(second.timeSec(), secs(76.6));
    QCOMPARE(second.timeLabel()->text(), QStringLiteral("76.6"));
    QCOMPARE(second.timeSec(), first.timeSec());
    second.setRunning(false);
    clock.advance(5000);
    QCOMPARE(second.timeSec(), secs(76.6));
}

void tst_TimeKeeper::persistence_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("defaults leave nothing") << false << 0 << QStringList();
    QTest::newRow("running") << true << 0 << QStringList{"PRunning"};
    QTest::newRow("up") << false << 1 << QStringList{"PCountDirection"};
    // Direction 5 is stored as it stands and not reduced to Up, so the loaded control has to
    // return 5 again.
    QTest::newRow("both, in order") << true << 5 << QStringList{"PRunning", "PCountDirection"};
}

void tst_TimeKeeper::persistence()
{
    QFETCH(bool, running);
    QFETCH(int, direction);
    QFETCH(QStringList, keys);
    FakeLocalClock clock(at(2026, 1, 1, 12, 0, 0));
    TimeKeeper saved(nullptr, &clock);
    saved.setRunning(running);
    saved.setCountDirection(TimeKeeper::CountDirectionType(direction));
    PropertyBag bag;
    QCOMPARE(saved.WriteProperties(bag), TimeKeeper::Status::Ok);
    QCOMPARE(bag.keys(), keys);

    TimeKeeper loaded(nullptr, &clock);
    QCOMPARE(loaded.ReadProperties(bag), TimeKeeper::Status::Ok);
    QCOMPARE(loaded.running(), running);
    QCOMPARE(loaded.countDirection(), direction);
    // Stored directly: a restored True takes no start.
    QVERIFY(loaded.startStamp().isEmpty());

    loaded.InitProperties();
    QCOMPARE(loaded.running(), false);
    QCOMPARE(loaded.countDirection(), 0);
}

void tst_TimeKeeper::readStopsAtBadValue()
{
    FakeLocalClock clock(at(2026, 1, 1, 12, 0, 0));
    TimeKeeper tk(nullptr, &clock);
    // The text "True" converts to a Boolean, while "down" is not a number, and the status of that
    // failed conversion becomes the result of the whole read.
    const PropertyBag bag{{"prunning", "True"}, {"PCOUNTDIRECTION", "down"}};
    QCOMPARE(tk.ReadProperties(bag), TimeKeeper::Status::TypeMismatch);
    QCOMPARE(tk.running(), true); // the key before the bad one stays applied
    QCOMPARE(tk.countDirection(), 0);

    // 1e12 is a number, though larger than a 32-bit integer can hold, so the result is Overflow
    // and not TypeMismatch.
    const PropertyBag tooBig{{"PCountDirection", 1e12}};
    QCOMPARE(tk.ReadProperties(tooBig), TimeKeeper::Status::Overflow);
}

// A hovering mouse, no button held, over the control's surface or over its time label.
void tst_TimeKeeper::movesWithoutButtonReported_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::newRow("over the label") << QPoint(10, 5);
    QTest::newRow("beside the label") << QPoint(62, 22);
}

void tst_TimeKeeper::movesWithoutButtonReported()
{
    QFETCH(QPoint, point);
    FakeLocalClock clock(at(2026, 1, 1, 12, 0, 0));
    TimeKeeper tk(nullptr, &clock);
    // The move is sent to the window handle and Qt finds the widget under the point, so the
    // control has to be an exposed window first.
    tk.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tk));
    QVERIFY(tk.rect().contains(point));
    QSignalSpy move(&tk, &TimeKeeper::MouseMove);
    QTest::mouseMove(tk.windowHandle(), point);
    // The move may arrive through the event loop, so the check waits for it. A count of one also
    // shows that a move over the label is not reported twice.
    QTRY_COMPARE(move.size(), 1);
    // Positions are pixels times 15, measured from the control's corner even when the mouse is
    // over the label: (62, 22) gives 930 and 330. The first argument is zero because no button is
    // held.
    QCOMPARE(move.at(0), (QList<QVariant>{0, 0, float(point.x() * 15), float(point.y() * 15)}));
}

void tst_TimeKeeper::surfaceEvents()
{
    FakeLocalClock clock(at(2026, 1, 1, 12, 0, 0));
    TimeKeeper tk(nullptr, &clock);
    QSignalSpy down(&tk, &TimeKeeper::KeyDown);
    QSignalSpy press(&tk, &TimeKeeper::KeyPress);
    QSignalSpy up(&tk, &TimeKeeper::KeyUp);
    QSignalSpy click(&tk, &TimeKeeper::Click);
    QSignalSpy mouseDown(&tk, &TimeKeeper::MouseDown);
    // Qt Test presses Shift itself first, as a typist would.
    QTest::keyClick(&tk, Qt::Key_A, Qt::ShiftModifier);
    // Shift and A each report a key down, with codes 16 and 65. Shift produces no character, so
    // KeyPress fires once. The second argument of KeyDown is 1 for A because Shift is held.
    QCOMPARE(down.size(), 2);
    QCOMPARE(down.at(0).at(0).toInt(), 16);
    QCOMPARE(down.at(1).at(0).toInt(), 65);
    QCOMPARE(down.at(1).at(1).toInt(), 1);
    QCOMPARE(press.size(), 1);
    QCOMPARE(up.size(), 2);
    QTest::keyClick(&tk, Qt::Key_5);
    QCOMPARE(down.last().at(0).toInt(), 53);
    QCOMPARE(press.last().at(0).toInt(), int('5'));
    QTest::mouseClick(&tk, Qt::LeftButton, {}, QPoint(4, 6));
    QCOMPARE(click.size(), 1);
    QCOMPARE(mouseDown.size(), 1);
    QCOMPARE(mouseDown.at(0).at(0).toInt(), 1);
    // The click at (4, 6) is reported in the same scaled units as a move: 4 * 15 = 60 and 6 * 15 =
    // 90.
    QCOMPARE(mouseDown.at(0).at(2).toFloat(), 60.0f);
    QCOMPARE(mouseDown.at(0).at(3).toFloat(), 90.0f);
}

void tst_TimeKeeper::heldKeyReleasesOnce()
{
    FakeLocalClock clock(at(2026, 1, 1, 12, 0, 0));
    TimeKeeper tk(nullptr, &clock);
    QSignalSpy down(&tk, &TimeKeeper::KeyDown);
    QSignalSpy up(&tk, &TimeKeeper::KeyUp);
    // A held key: presses and releases marked as repeats, then the real release.
    for (int i = 0; i < 3; ++i) {
        // The last argument marks a repeat: it is set on the second and third press and on the
        // first two releases. KeyDown follows each press, while KeyUp waits for the unmarked
        // release, hence three and one.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"), i > 0);
        QCoreApplication::sendEvent(&tk, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"), i < 2);
        QCoreApplication::sendEvent(&tk, &release);
    }
    QCOMPARE(down.size(), 3);
    QCOMPARE(up.size(), 1);
    // 83 is the code of the capital letter although the event's text is "s": KeyUp reports the key
    // and not the character.
    QCOMPARE(up.at(0).at(0).toInt(), 83);
}

QTEST_MAIN(tst_TimeKeeper)
#include "tst_timekeeper.moc"
