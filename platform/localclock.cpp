/*
 * Converts between Qt's dates and the SYSTEMTIME record, and supplies the process-wide clock,
 * which takes its time from the backend's systemLocalTime() and its hour format from the system
 * locale.
 */
#include "platform/localclock.h"

#include "platform/localclock_p.h"

#include <QLocale>

namespace platform {

SYSTEMTIME toSystemTime(const QDateTime &local)
{
    return toSystemTime(local.date(), local.time());
}

SYSTEMTIME toSystemTime(QDate d, QTime t)
{
    SYSTEMTIME st;
    st.wYear = quint16(d.year());
    st.wMonth = quint16(d.month());
    // Qt numbers Monday 1 to Sunday 7, so 7 % 7 gives 0 and the other days keep their number.
    st.wDayOfWeek = quint16(d.dayOfWeek() % 7); // Sunday is 0
    st.wDay = quint16(d.day());
    st.wHour = quint16(t.hour());
    st.wMinute = quint16(t.minute());
    st.wSecond = quint16(t.second());
    st.wMilliseconds = quint16(t.msec());
    return st;
}

QDateTime fromSystemTime(const SYSTEMTIME &st)
{
    // wDayOfWeek is not read; the date alone determines it.
    return QDateTime(QDate(st.wYear, st.wMonth, st.wDay),
                     QTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds));
}

bool isTwelveHourFormat(const QString &timeFormat)
{
    // A 12-hour format is one that shows AM/PM ("a", "A", "ap", "AP"); text in single
    // quotes is literal, as in "HH 'h' mm".
    bool quoted = false;
    // "h:mm AP" returns true at the A. A doubled quote flips the flag twice and so leaves it
    // unchanged.
    for (const QChar c : timeFormat) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('a') || c == QLatin1Char('A')))
            return true;
    }
    return false;
}

} // namespace platform

LocalClock::~LocalClock() = default;

namespace {

class SystemLocalClock final : public LocalClock
{
public:
    platform::SYSTEMTIME now() const override { return platform::systemLocalTime(); }

    bool twelveHourFormat() const override
    {
        return platform::isTwelveHourFormat(QLocale::system().timeFormat(QLocale::ShortFormat));
    }
};

} // namespace

LocalClock &LocalClock::system()
{
    // Constructed on the first call, which C++ makes safe across threads.
    static SystemLocalClock clock;
    return clock;
}
