#pragma once

#include "platform_export.h"

#include <QDateTime>
#include <QtGlobal>

// The local calendar date and time, to the millisecond, as the clock model reads it.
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
};

PLATFORM_EXPORT SYSTEMTIME toSystemTime(const QDateTime &local);
PLATFORM_EXPORT QDateTime fromSystemTime(const SYSTEMTIME &st);

// Whether a QLocale time format counts hours 1-12, that is, shows AM/PM.
PLATFORM_EXPORT bool isTwelveHourFormat(const QString &timeFormat);

// Source of the local wall-clock time. The program uses system(); tests use FakeLocalClock.
class PLATFORM_EXPORT LocalClock
{
public:
    virtual ~LocalClock();
    virtual SYSTEMTIME now() const = 0;
    // True when the user's time format counts hours 1-12 rather than 0-23.
    virtual bool twelveHourFormat() const = 0;

    static LocalClock *system();
};

// A clock that stands still until a test sets or advances it.
class PLATFORM_EXPORT FakeLocalClock : public LocalClock
{
public:
    explicit FakeLocalClock(const QDateTime &start = QDateTime(QDate(2026, 1, 1), QTime(12, 0)));

    SYSTEMTIME now() const override;
    bool twelveHourFormat() const override { return m_twelveHour; }

    void set(const QDateTime &local) { m_now = local; m_cached = false; }
    void advance(qint64 milliseconds) { m_now = m_now.addMSecs(milliseconds); m_cached = false; }
    QDateTime current() const { return m_now; }
    void setTwelveHourFormat(bool on) { m_twelveHour = on; }

private:
    QDateTime m_now;
    // Converting a local QDateTime is slow; benchmarks read a standing fake many times.
    mutable SYSTEMTIME m_fields;
    mutable bool m_cached = false;
    bool m_twelveHour = false;
};
