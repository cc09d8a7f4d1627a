#pragma once

#include "platform/platform_export.h"

#include <QDateTime>
#include <QtGlobal>

namespace platform {

// The local calendar date and time, to the millisecond, as the clock model reads it. The
// field names and widths are those of the Win32 record of the same name, which the
// library's interface publishes.
struct SYSTEMTIME
{
    quint16 wYear = 0;
    quint16 wMonth = 0;
    quint16 wDayOfWeek = 0;
    quint16 wDay = 0;
    quint16 wHour = 0;
    quint16 wMinute = 0;
    quint16 wSecond = 0;
    quint16 wMilliseconds = 0;

    friend bool operator==(const SYSTEMTIME &, const SYSTEMTIME &) = default;
};

PLATFORM_EXPORT SYSTEMTIME toSystemTime(const QDateTime &local);
// The same from a date and a time of day taken as they are, with no time zone to adjust them.
PLATFORM_EXPORT SYSTEMTIME toSystemTime(QDate date, QTime time);
PLATFORM_EXPORT QDateTime fromSystemTime(const SYSTEMTIME &st);

// Whether a QLocale time format counts hours 1-12, that is, shows AM/PM.
PLATFORM_EXPORT bool isTwelveHourFormat(const QString &timeFormat);

} // namespace platform

// Source of the local wall-clock time.
class PLATFORM_EXPORT LocalClock
{
public:
    LocalClock() = default;
    virtual ~LocalClock();
    Q_DISABLE_COPY_MOVE(LocalClock)

    virtual platform::SYSTEMTIME now() const = 0;
    // True when the user's time format counts hours 1-12 rather than 0-23.
    virtual bool twelveHourFormat() const = 0;

    // The computer's own clock; lives as long as the process.
    static LocalClock &system();
};
