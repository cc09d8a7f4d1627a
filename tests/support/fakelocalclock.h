#pragma once

#include "platform/localclock.h"

// A clock that stands still until a test sets or advances it.
class FakeLocalClock final : public LocalClock
{
public:
    explicit FakeLocalClock(const QDateTime &start = QDateTime(QDate(2026, 1, 1), QTime(12, 0)));

    platform::SYSTEMTIME now() const override;
    bool twelveHourFormat() const override { return m_twelveHour; }

    void set(const QDateTime &local) { m_now = local; m_cached = false; }
    void advance(qint64 milliseconds) { m_now = m_now.addMSecs(milliseconds); m_cached = false; }
    QDateTime current() const { return m_now; }
    void setTwelveHourFormat(bool on) { m_twelveHour = on; }

private:
    QDateTime m_now;
    // Converting a local QDateTime is slow; benchmarks read a standing fake many times.
    mutable platform::SYSTEMTIME m_fields;
    mutable bool m_cached = false;
    bool m_twelveHour = false;
};
