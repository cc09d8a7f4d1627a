#include "platform/localclock.h"

#include <QLocale>

#include <windows.h>

namespace {

static_assert(sizeof(platform::SYSTEMTIME) == sizeof(::SYSTEMTIME), "the record must match the platform's");

class SystemLocalClock final : public LocalClock
{
public:
    platform::SYSTEMTIME now() const override
    {
        ::SYSTEMTIME st;
        GetLocalTime(&st);
        platform::SYSTEMTIME out;
        out.wYear = st.wYear;
        out.wMonth = st.wMonth;
        out.wDayOfWeek = st.wDayOfWeek;
        out.wDay = st.wDay;
        out.wHour = st.wHour;
        out.wMinute = st.wMinute;
        out.wSecond = st.wSecond;
        out.wMilliseconds = st.wMilliseconds;
        return out;
    }

    bool twelveHourFormat() const override
    {
        return platform::isTwelveHourFormat(QLocale::system().timeFormat(QLocale::ShortFormat));
    }
};

} // namespace

LocalClock &LocalClock::system()
{
    static SystemLocalClock clock;
    return clock;
}
