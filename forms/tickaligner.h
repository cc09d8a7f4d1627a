#pragma once

#include <QObject>
#include <QTimer>

class LocalClock;

// Keeps a repeating timer's ticks in step with the wall clock: a tick a few milliseconds
// after each boundary of its interval within the second (for 50 ms: after each tenth begins
// and half-way through it), so that a new tenth reaches the screen at once rather than up
// to a whole interval late. The timer keeps its interval, and whoever owns it still starts
// and stops it; a tick that comes out of step has the timer restarted at the next moment in
// step. Every tick, in step or not, goes out as tick().
class TickAligner : public QObject
{
    Q_OBJECT

public:
    // Milliseconds after each boundary that a tick aims for: room for a wall clock that reads
    // a little behind the timer's own clock, so the tick never lands just before the tenth.
    static constexpr int Offset = 2;
    // How late after its moment a tick may come and still count as in step.
    static constexpr int Slack = 4;

    TickAligner(QTimer *timer, const LocalClock &clock, QObject *parent = nullptr);

    // Milliseconds from a wall-clock millisecond (0-999) to the next moment in step for the
    // given interval, from 1 to the interval. The interval divides a second.
    static int delayToNextTick(int millisecond, int interval);
    // Whether a tick at that millisecond is in step: from one millisecond before its moment
    // to Slack after it.
    static bool inStep(int millisecond, int interval);

    // The delay a pending restart was armed with, in milliseconds; -1 when none is pending.
    int pendingRestart() const;
    int restarts() const { return m_restarts; }

    // The timer's tick: passes it on and, when it came out of step, arms a restart at the next
    // moment in step. A tick in step cancels a restart armed before it.
    void timerTicked();
    // The restart: a timer that is still running starts over from this moment, and the moment
    // counts as a tick. A timer stopped meanwhile stays stopped.
    void restart();

signals:
    void tick();

private:
    QTimer *m_timer;
    const LocalClock &m_clock;
    QTimer m_restart;
    int m_restarts = 0;
};
