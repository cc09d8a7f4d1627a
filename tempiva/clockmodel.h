#pragma once

#include "tempiva/tempiva_export.h"

#include "core/currency.h"
#include "platform/localclock.h"

#include <optional>

namespace tempiva {

// TimeKeeper's arithmetic, apart from any widget or clock: every operation is handed the
// local time it happens at. The game time is worked out from the wall-clock times of the
// start and of the reading, so nothing has to tick. Counts down from the value set and
// holds at zero, or counts up; stopping and restarting loses no time; readings resolve
// tenths of a second. Times are Currency seconds.
class TEMPIVA_EXPORT ClockModel
{
public:
    // Values of CountDirection; any value other than CountDown counts up.
    static constexpr qint32 CountDown = 0;
    static constexpr qint32 CountUp = 1;

    // Everything a reading depends on, so that a clock can be carried over to another
    // instance or another run. Elapsed and the time of the last reading are not part of it:
    // the next reading works them out anew.
    struct State
    {
        Currency baseTime;
        Currency accumulated;
        bool running = false;
        bool started = false;
        // The local time of the last start; its milliseconds are startMillis.
        platform::SYSTEMTIME startStamp;
        int startMillis = 0;
        qint32 countDirection = CountDown;

        friend bool operator==(const State &, const State &) = default;
    };

    // The reading at now. Records now and the Elapsed it finds; counting down, a reading
    // at or past zero holds there (Accumulated becomes BaseTime) until the next set.
    Currency read(const platform::SYSTEMTIME &now);
    // A negative value is ignored and gives false. Any other stops the clock as
    // setRunning(false, now) does and becomes BaseTime, with nothing accumulated.
    bool set(Currency value, const platform::SYSTEMTIME &now);
    // Starts or stops the clock. Only a start from stopped stamps now, and only a stop
    // from running reads the clock and keeps its Elapsed; that reading is returned.
    std::optional<Currency> setRunning(bool on, const platform::SYSTEMTIME &now);
    // Running as restored by a persistence hook: stored as it is, with no start or stop.
    void restoreRunning(bool on);

    State state() const;
    // Takes a state over as it is. A running clock runs on from its start stamp, so the
    // next reading counts all the time since that start, also time no instance held it.
    void restore(const State &state);

    // Stored unchecked.
    qint32 countDirection() const { return m_countDirection; }
    void setCountDirection(qint32 direction) { m_countDirection = direction; }
    bool running() const { return m_running != 0; }
    // Running as a 16-bit Boolean: True = -1, False = 0.
    qint16 runningValue() const { return m_running; }

    // Whether the clock was ever started; the stamp and its milliseconds mean nothing before.
    bool started() const { return m_started; }
    // Only the whole seconds of the stamp count; the milliseconds are kept on their own.
    platform::SYSTEMTIME startStamp() const { return m_startStamp; }
    int startMillis() const { return m_startMillis; }
    Currency elapsed() const { return m_elapsed; }
    Currency accumulated() const { return m_accumulated; }
    Currency baseTime() const { return m_baseTime; }
    // The local time of the last reading or start.
    platform::SYSTEMTIME localNow() const { return m_localNow; }

    // Whole seconds from a to b, both read as local calendar date-times.
    static qint64 secondsBetween(const platform::SYSTEMTIME &a, const platform::SYSTEMTIME &b);

private:
    qint16 m_running = 0;
    qint32 m_countDirection = CountDown;
    bool m_started = false;
    platform::SYSTEMTIME m_startStamp;
    int m_startMillis = 0;
    Currency m_elapsed;
    Currency m_accumulated;
    Currency m_baseTime;
    platform::SYSTEMTIME m_localNow;
};

} // namespace tempiva
