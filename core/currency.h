#pragma once

#include <QMetaType>
#include <QtGlobal>
#include <cmath>
#include <compare>

// A 64-bit count of ten-thousandths: clock values in seconds, exact to four decimals.
class Currency
{
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromTicks(qint64 ticks) { Currency c; c.m_ticks = ticks; return c; }
    static constexpr Currency fromSeconds(qint64 whole) { return fromTicks(whole * Scale); }
    // Rounds to four decimals, a half going to the even neighbour.
    static Currency fromDouble(double seconds)
    {
        return fromTicks(static_cast<qint64>(std::nearbyint(seconds * Scale)));
    }

    constexpr qint64 ticks() const { return m_ticks; }
    constexpr double toDouble() const { return double(m_ticks) / Scale; }

    friend constexpr Currency operator+(Currency a, Currency b) { return fromTicks(a.m_ticks + b.m_ticks); }
    friend constexpr Currency operator-(Currency a, Currency b) { return fromTicks(a.m_ticks - b.m_ticks); }
    constexpr Currency &operator+=(Currency o) { m_ticks += o.m_ticks; return *this; }
    constexpr Currency &operator-=(Currency o) { m_ticks -= o.m_ticks; return *this; }
    friend constexpr auto operator<=>(Currency, Currency) = default;

private:
    qint64 m_ticks = 0;
};

Q_DECLARE_METATYPE(Currency)
