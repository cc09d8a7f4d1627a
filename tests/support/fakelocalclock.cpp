/*
 * Converts the standing time once and reuses the fields until set or advance clears m_cached.
 */
#include "support/fakelocalclock.h"

FakeLocalClock::FakeLocalClock(const QDateTime &start)
    : m_now(start)
{
}

platform::SYSTEMTIME FakeLocalClock::now() const
{
    if (!m_cached) {
        m_fields = platform::toSystemTime(m_now);
        m_cached = true;
    }
    return m_fields;
}
