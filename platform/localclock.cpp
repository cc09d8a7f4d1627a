#include "localclock.h"

#include <QLocale>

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

LocalClock::~LocalClock() = default;

namespace {

class SystemLocalClock final : public LocalClock
{
public:
    SYSTEMTIME now() const override { return toSystemTime(QDateTime::currentDateTime()); }

    bool twelveHourFormat() const override
    {
        // "h" without "H" in the user's short time format means a 12-hour clock.
        const QString format = QLocale::system().timeFormat(QLocale::ShortFormat);
        return format.contains(QLatin1Char('h')) && !format.contains(QLatin1Char('H'));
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
    return toSystemTime(m_now);
}
