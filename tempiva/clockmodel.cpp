#include "tempiva/clockmodel.h"

#include <QDate>

namespace tempiva {

namespace {

constexpr qint16 True16 = -1;
constexpr qint16 False16 = 0;

// Seconds on a count that runs on across days, months and years; only differences are used.
qint64 calendarSeconds(const platform::SYSTEMTIME &t)
{
    // Clocks give real dates; an impossible one counts as day 0 rather than overflowing.
    const QDate date(t.wYear, t.wMonth, t.wDay);
    const qint64 day = date.isValid() ? date.toJulianDay() : 0;
    return day * 86400 + t.wHour * 3600 + t.wMinute * 60 + t.wSecond;
}

} // namespace

Currency ClockModel::read(const platform::SYSTEMTIME &now)
{
    m_localNow = now;
    if (m_started && m_running == True16) {
        const qint64 whole = secondsBetween(m_startStamp, m_localNow);
        // Each end is cut down to its tenth; the fraction is worked out in double precision
        // and rounded into Currency.
        const int s = m_startMillis / 100;
        const int n = m_localNow.wMilliseconds / 100;
        if (n < s)
            m_elapsed = Currency::fromDouble(double(whole - 1) + (10 - (s - n)) / 10.0);
        else
            m_elapsed = Currency::fromDouble(double(whole) + (n - s) / 10.0);
    } else {
        m_elapsed = Currency();
    }

    if (m_countDirection != CountDown)
        return m_baseTime + m_accumulated + m_elapsed;
    const Currency remaining = m_baseTime - m_accumulated - m_elapsed;
    if (remaining > Currency())
        return remaining;
    // Held at zero: every later reading finds nothing left until a new set.
    m_accumulated = m_baseTime;
    return Currency();
}

bool ClockModel::set(Currency value, const platform::SYSTEMTIME &now)
{
    if (value < Currency())
        return false;
    setRunning(false, now);
    m_baseTime = value;
    m_accumulated = Currency();
    m_elapsed = Currency();
    return true;
}

std::optional<Currency> ClockModel::setRunning(bool on, const platform::SYSTEMTIME &now)
{
    std::optional<Currency> reading;
    if (on && m_running == False16) {
        m_localNow = now;
        m_startStamp = now;
        m_startMillis = now.wMilliseconds;
        m_started = true;
    } else if (!on && m_running == True16) {
        reading = read(now);
        m_accumulated += m_elapsed;
    }
    m_running = on ? True16 : False16;
    return reading;
}

void ClockModel::restoreRunning(bool on)
{
    m_running = on ? True16 : False16;
}

ClockModel::State ClockModel::state() const
{
    State s;
    s.baseTime = m_baseTime;
    s.accumulated = m_accumulated;
    s.running = m_running == True16;
    s.started = m_started;
    s.startStamp = m_startStamp;
    s.startMillis = m_startMillis;
    s.countDirection = m_countDirection;
    return s;
}

void ClockModel::restore(const State &state)
{
    m_baseTime = state.baseTime;
    m_accumulated = state.accumulated;
    m_running = state.running ? True16 : False16;
    m_started = state.started;
    m_startStamp = state.startStamp;
    m_startMillis = state.startMillis;
    m_countDirection = state.countDirection;
    m_elapsed = Currency();
}

qint64 ClockModel::secondsBetween(const platform::SYSTEMTIME &a, const platform::SYSTEMTIME &b)
{
    return calendarSeconds(b) - calendarSeconds(a);
}

} // namespace tempiva
