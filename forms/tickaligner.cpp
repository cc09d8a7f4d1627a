#include "forms/tickaligner.h"

#include "platform/localclock.h"

TickAligner::TickAligner(QTimer *timer, const LocalClock &clock, QObject *parent)
    : QObject(parent)
    , m_timer(timer)
    , m_clock(clock)
{
    Q_ASSERT(timer);
    Q_ASSERT(timer->interval() > 0 && 1000 % timer->interval() == 0);
    m_restart.setSingleShot(true);
    m_restart.setTimerType(Qt::PreciseTimer);
    connect(&m_restart, &QTimer::timeout, this, &TickAligner::restart);
    connect(m_timer, &QTimer::timeout, this, &TickAligner::timerTicked);
}

int TickAligner::delayToNextTick(int millisecond, int interval)
{
    const int phase = millisecond % interval;
    const int delay = (Offset - phase + interval) % interval;
    return delay == 0 ? interval : delay;
}

bool TickAligner::inStep(int millisecond, int interval)
{
    // How far past its moment the tick came, with a tick just before it counted as -1.
    int late = (millisecond % interval - Offset + interval) % interval;
    if (late == interval - 1)
        late = -1;
    return late >= -1 && late <= Slack;
}

int TickAligner::pendingRestart() const
{
    return m_restart.isActive() ? m_restart.interval() : -1;
}

void TickAligner::timerTicked()
{
    const int interval = m_timer->interval();
    const int ms = m_clock.now().wMilliseconds;
    if (inStep(ms, interval))
        m_restart.stop();
    else if (!m_restart.isActive())
        m_restart.start(delayToNextTick(ms, interval));
    emit tick();
}

void TickAligner::restart()
{
    m_restart.stop();
    if (!m_timer->isActive())
        return;
    // The timer keeps its interval: from here on it ticks in step by itself, since a precise
    // timer's next deadline is its last one plus the interval.
    m_timer->start();
    ++m_restarts;
    emit tick();
}
