/*
 * Reads the local time through the Win32 call and copies it field by field into the library's own
 * record.
 */
#include "platform/localclock_p.h"

#include <windows.h>

// Compares sizes only; a differing field order would still pass.
static_assert(sizeof(platform::SYSTEMTIME) == sizeof(::SYSTEMTIME), "the record must match the platform's");

platform::SYSTEMTIME platform::systemLocalTime()
{
    ::SYSTEMTIME st;
    GetLocalTime(&st);
    SYSTEMTIME out;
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
