#include "tempiva/clockmodel.h"

namespace {

constexpr qint16 True16 = -1;
constexpr qint16 False16 = 0;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
qint64 daysFromCivil(qint64 y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + qint64(doe) - 719468;
}

qint64 calendarSeconds(const platform::SYSTEMTIME &t)
{
    return daysFromCivil(t.wYear, t.wMonth, t.wDay) * 86400 + t.wHour * 3600 + t.wMinute * 60 + t.wSecond;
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

qint64 ClockModel::secondsBetween(const platform::SYSTEMTIME &a, const platform::SYSTEMTIME &b)
{
    return calendarSeconds(b) - calendarSeconds(a);
}
