#include "platform/localclock_p.h"

#include <ctime>
#include <time.h>

platform::SYSTEMTIME platform::systemLocalTime()
{
    // The clock model reads this many times a second, and QDateTime's conversion costs more
    // than the whole reading may. The calendar fields change once a second, so the conversion
    // runs once per second of the wall clock; a jump of the clock or a daylight-saving switch
    // changes that second and is seen at once.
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
    st.wSecond = quint16(qMin(cache.fields.tm_sec, 59)); // a leap second stays in its minute
    st.wMilliseconds = quint16(ts.tv_nsec / 1000000);
    return st;
}
