#include "localclock.h"

#include <QLocale>

#if defined(Q_OS_WIN)
// windows.h would bring its own SYSTEMTIME; ours has the same layout, so declare the one call.
extern "C" __declspec(dllimport) void __stdcall GetLocalTime(void *systemTime);
static_assert(sizeof(SYSTEMTIME) == 16, "SYSTEMTIME must match the platform's record");
#elif defined(Q_OS_UNIX)
#include <ctime>
#include <time.h>
#endif

SYSTEMTIME toSystemTime(const QDateTime &local)
{
    const QDate d = local.date();
    const QTime t = local.time();
    SYSTEMTIME st;
    st.wYear = quint16(d.year());
    st.wMonth = quint16(d.month());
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
    return QDateTime(QDate(st.wYear, st.wMonth, st.wDay),
                     QTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds));
}

bool isTwelveHourFormat(const QString &timeFormat)
{
    // A 12-hour format is one that shows AM/PM ("a", "A", "ap", "AP"); text in single
    // quotes is literal, as in "HH 'h' mm".
    bool quoted = false;
    for (const QChar c : timeFormat) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('a') || c == QLatin1Char('A')))
            return true;
    }
    return false;
}

LocalClock::~LocalClock() = default;

namespace {

class SystemLocalClock final : public LocalClock
{
public:
    SYSTEMTIME now() const override
    {
#if defined(Q_OS_WIN)
        SYSTEMTIME st;
        GetLocalTime(&st);
        return st;
#elif defined(Q_OS_UNIX)
        // The clock model reads this many times a second, and QDateTime's conversion costs
        // more than the whole reading may. The calendar fields change once a second, so the
        // conversion runs once per second of the wall clock; a jump of the clock or a
        // daylight-saving switch changes that second and is seen at once.
        struct Cache
        {
            time_t second = -1;
            tm fields{};
        };
        thread_local Cache cache;
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        if (ts.tv_sec != cache.second) {
            tm fields{};
            if (!localtime_r(&ts.tv_sec, &fields))
                return toSystemTime(QDateTime::currentDateTime());
            cache.fields = fields;
            cache.second = ts.tv_sec;
        }
        SYSTEMTIME st;
        st.wYear = quint16(cache.fields.tm_year + 1900);
        st.wMonth = quint16(cache.fields.tm_mon + 1);
        st.wDayOfWeek = quint16(cache.fields.tm_wday);
        st.wDay = quint16(cache.fields.tm_mday);
        st.wHour = quint16(cache.fields.tm_hour);
        st.wMinute = quint16(cache.fields.tm_min);
        st.wSecond = quint16(qMin(cache.fields.tm_sec, 59));
        st.wMilliseconds = quint16(ts.tv_nsec / 1000000);
        return st;
#else
        return toSystemTime(QDateTime::currentDateTime());
#endif
    }

    bool twelveHourFormat() const override
    {
        return isTwelveHourFormat(QLocale::system().timeFormat(QLocale::ShortFormat));
    }
};

} // namespace

LocalClock *LocalClock::system()
{
    static SystemLocalClock clock;
    return &clock;
}

FakeLocalClock::FakeLocalClock(const QDateTime &start)
    : m_now(start)
{
}

SYSTEMTIME FakeLocalClock::now() const
{
    if (!m_cached) {
        m_fields = toSystemTime(m_now);
        m_cached = true;
    }
    return m_fields;
}
