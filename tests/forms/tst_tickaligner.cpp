/*
 * Tests the logic that keeps a repeating timer in step with the wall clock, 2 ms past a multiple
 * of its interval. A tick is always passed on; if it comes out of step, a one-time restart is
 * armed for the next right moment, and that restart ticks and starts the timer over. Time comes
 * from a fake clock, and most tests call timerTicked() and restart() themselves without running
 * the event loop, so the outcome does not depend on real delays. Only the last test waits for a
 * real restart.
 */
#include "forms/tickaligner.h"

#include "support/fakelocalclock.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class tst_TickAligner : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void delayToNextTick_data();
    void delayToNextTick();
    void inStep_data();
    void inStep();
    void tickInStepIsPassedOn();
    void tickOutOfStepArmsRestartAtNextMoment_data();
    void tickOutOfStepArmsRestartAtNextMoment();
    void tickInStepCancelsPendingRestart();
    void restartStartsRunningTimerOver();
    void restartLeavesStoppedTimerStopped();
    void restartFiresOnItsOwn();

private:
    // A clock standing at the given millisecond of 12:00:07.
    void setMillisecond(int ms) { m_clock.set(QDateTime(QDate(2026, 3, 14), QTime(12, 0, 7, ms))); }

    // Shared by the tests and not reset between them, so a test sets it before its first
    // timerTicked(). The aligner must see later changes to it.
    FakeLocalClock m_clock;
    std::unique_ptr<QTimer> m_timer;
    std::unique_ptr<TickAligner> m_aligner;
};

void tst_TickAligner::init()
{
    m_timer = std::make_unique<QTimer>();
    m_timer->setInterval(50);
    // A coarse timer, Qt's default, may be 5% off, which is 2.5 ms at this interval; a precise one
    // keeps to about a millisecond.
    m_timer->setTimerType(Qt::PreciseTimer);
    m_aligner = std::make_unique<TickAligner>(m_timer.get(), m_clock);
}

void tst_TickAligner::cleanup()
{
    // The aligner holds a plain pointer to the timer, so it has to go first.
    m_aligner.reset();
    m_timer.reset();
}

void tst_TickAligner::delayToNextTick_data()
{
    QTest::addColumn<int>("millisecond");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("delay");
    QTest::newRow("on a tenth") << 0 << 50 << 2;
    QTest::newRow("just after a tenth") << 1 << 50 << 1;
    // The delay is never 0: at the moment itself a whole interval is returned, so the results run
    // from 1 to the interval.
    QTest::newRow("at the moment itself: the next one") << 2 << 50 << 50;
    QTest::newRow("just past the moment") << 3 << 50 << 49;
    QTest::newRow("half-way") << 25 << 50 << 27;
    QTest::newRow("just before the half") << 49 << 50 << 3;
    QTest::newRow("on the half") << 50 << 50 << 2;
    QTest::newRow("late in the second") << 951 << 50 << 1;
    // The next moment lies in the following second: 999 + 3 = 1002, which is 2 past a multiple of
    // 50.
    QTest::newRow("last millisecond of the second") << 999 << 50 << 3;
    // From 37 the next moment is 102, not 52, because the multiples are those of the interval.
    QTest::newRow("interval of a tenth") << 37 << 100 << 65;
    QTest::newRow("interval of a second") << 500 << 1000 << 502;
}

void tst_TickAligner::delayToNextTick()
{
    QFETCH(int, millisecond);
    QFETCH(int, interval);
    QFETCH(int, delay);
    QCOMPARE(TickAligner::delayToNextTick(millisecond, interval), delay);
    // The delay lands on the moment in step.
    QCOMPARE((millisecond + delay) % interval, TickAligner::Offset);
}

void tst_TickAligner::inStep_data()
{
    QTest::addColumn<int>("millisecond");
    QTest::addColumn<bool>("inStep");
    QTest::newRow("on the boundary: too early") << 0 << false;
    // Taken modulo 50, the rows put the window at 1 to 6: one millisecond early to four late. It
    // is lopsided, as 0 is already too early.
    QTest::newRow("a millisecond early") << 1 << true;
    QTest::newRow("on the moment") << 2 << true;
    QTest::newRow("late within the slack") << 6 << true;
    QTest::newRow("later than the slack") << 7 << false;
    QTest::newRow("half-way between moments") << 27 << false;
    QTest::newRow("before the next boundary") << 49 << false;
    QTest::newRow("on the half") << 52 << true;
    QTest::newRow("late in the second") << 954 << true;
    QTest::newRow("drifted early at the second's end") << 998 << false;
}

void tst_TickAligner::inStep()
{
    QFETCH(int, millisecond);
    QFETCH(bool, inStep);
    QCOMPARE(TickAligner::inStep(millisecond, 50), inStep);
}

void tst_TickAligner::tickInStepIsPassedOn()
{
    QSignalSpy ticks(m_aligner.get(), &TickAligner::tick);
    m_timer->start();
    setMillisecond(203);
    m_aligner->timerTicked();
    QCOMPARE(ticks.count(), 1);
    // -1 means that no restart is armed.
    QCOMPARE(m_aligner->pendingRestart(), -1);
    QCOMPARE(m_timer->interval(), 50);
}

void tst_TickAligner::tickOutOfStepArmsRestartAtNextMoment_data()
{
    QTest::addColumn<int>("millisecond");
    QTest::addColumn<int>("restartIn");
    // 211 is 11 past a multiple of 50, outside the window; the next moment is 252, so 41 ms
    // remain.
    QTest::newRow("drifted late") << 211 << 41;
    QTest::newRow("drifted early") << 249 << 3;
    QTest::newRow("on the boundary") << 200 << 2;
    QTest::newRow("started at a random moment") << 733 << 19;
}

void tst_TickAligner::tickOutOfStepArmsRestartAtNextMoment()
{
    QFETCH(int, millisecond);
    QFETCH(int, restartIn);
    QSignalSpy ticks(m_aligner.get(), &TickAligner::tick);
    m_timer->start();
    setMillisecond(millisecond);
    m_aligner->timerTicked();
    // The late tick still counts; the timer itself is left as it is until the restart.
    QCOMPARE(ticks.count(), 1);
    QCOMPARE(m_aligner->pendingRestart(), restartIn);
    QVERIFY(m_timer->isActive());
    QCOMPARE(m_timer->interval(), 50);

    // A second tick out of step keeps the restart already armed.
    setMillisecond(millisecond + 10);
    m_aligner->timerTicked();
    // In the first row the second tick comes at 221, where a fresh calculation would give 31. The
    // 41 stays, so repeated late ticks cannot keep pushing the restart away.
    QCOMPARE(m_aligner->pendingRestart(), restartIn);
}

void tst_TickAligner::tickInStepCancelsPendingRestart()
{
    m_timer->start();
    setMillisecond(230);
    m_aligner->timerTicked();
    // 230 + 22 = 252, the very moment at which the next tick then arrives.
    QCOMPARE(m_aligner->pendingRestart(), 22);
    // One late tick, then the timer's own next tick comes in step: nothing to restart.
    setMillisecond(252);
    m_aligner->timerTicked();
    QCOMPARE(m_aligner->pendingRestart(), -1);
    QCOMPARE(m_aligner->restarts(), 0);
}

void tst_TickAligner::restartStartsRunningTimerOver()
{
    QSignalSpy ticks(m_aligner.get(), &TickAligner::tick);
    QSignalSpy timeouts(m_timer.get(), &QTimer::timeout);
    m_timer->start();
    setMillisecond(211);
    m_aligner->timerTicked();
    setMillisecond(252);
    m_aligner->restart();
    // One tick came from timerTicked() and one from restart() itself, which stands in for the tick
    // due at that moment.
    QCOMPARE(ticks.count(), 2);
    QCOMPARE(m_aligner->restarts(), 1);
    QCOMPARE(m_aligner->pendingRestart(), -1);
    QVERIFY(m_timer->isActive());
    QCOMPARE(m_timer->interval(), 50);
    QVERIFY(!m_timer->isSingleShot());
    // The event loop has not run, so the timer never fired and the second tick cannot have come
    // from it.
    QCOMPARE(timeouts.count(), 0);
}

void tst_TickAligner::restartLeavesStoppedTimerStopped()
{
    QSignalSpy ticks(m_aligner.get(), &TickAligner::tick);
    m_timer->start();
    setMillisecond(211);
    m_aligner->timerTicked();
    m_timer->stop();
    m_aligner->restart();
    // The only tick is the one before the stop. A restart after it neither ticks nor counts, but
    // still clears what was armed.
    QCOMPARE(ticks.count(), 1);
    QVERIFY(!m_timer->isActive());
    QCOMPARE(m_aligner->restarts(), 0);
    QCOMPARE(m_aligner->pendingRestart(), -1);
}

// The armed restart comes by itself, from the event loop, without the test calling it.
void tst_TickAligner::restartFiresOnItsOwn()
{
    // A timer that would not tick again within the test: only the restart can tick.
    m_timer->setInterval(1000);
    m_timer->start();
    setMillisecond(300);
    m_aligner->timerTicked();
    // With an interval of 1000 the next moment is 1002, and 1002 - 300 = 702.
    QCOMPARE(m_aligner->pendingRestart(), 702);
    setMillisecond(980);
    m_aligner->timerTicked();
    // At 980 a new calculation would give 22; the armed 702 is kept.
    QCOMPARE(m_aligner->pendingRestart(), 702);
    // Runs the event loop until the restart has come and gives up after 5 seconds, a wide margin
    // over 702 ms for a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(m_aligner->restarts(), 1, 5000);
    QVERIFY(m_timer->isActive());
    QCOMPARE(m_timer->interval(), 1000);
}

// Timers need an event loop but no GUI, so a QCoreApplication is enough and the test runs without
// a display.
QTEST_GUILESS_MAIN(tst_TickAligner)
#include "tst_tickaligner.moc"
