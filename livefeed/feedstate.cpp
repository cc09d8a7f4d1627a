/*
 * Converts a FeedState to JSON and reads the clock's LED groups back as text. toJson() writes
 * every field and changes() just the top-level ones that differ, both through the same helpers, so
 * a field looks alike in either message. shownClockText() supplies the text from which
 * clockSeconds() later works out the seconds. The functions share no state.
 */
#include "livefeed/feedstate.h"

#include "leddisplay/ledgeometry.h"
#include "leddisplay/numberled.h"
#include "tempiva/timeled.h"

#include <QJsonArray>

using tempiva::NumberLED;
using tempiva::TimeLED;

namespace feedjson {

namespace {

// Negative stands for a blank display and becomes null, which a client can tell from a score of 0.
QJsonValue number(int value)
{
    return value < 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(value);
}

QJsonObject team(const FeedState::Team &t)
{
    return {{QStringLiteral("caption"), t.caption}, {QStringLiteral("score"), number(t.score)}};
}

QJsonArray courts(const std::array<FeedState::Court, 2> &courts)
{
    QJsonArray out;
    for (const FeedState::Court &c : courts) {
        out.append(QJsonObject{{QStringLiteral("name"), c.name},
                               {QStringLiteral("home"), team(c.home)},
                               {QStringLiteral("visitor"), team(c.visitor)}});
    }
    return out;
}

QJsonObject clock(const FeedState::Clock &c)
{
    // Null when the text is not a readable time, such as dashes in place of digits.
    const std::optional<double> seconds = clockSeconds(c.text, c.mode);
    return {{QStringLiteral("text"), c.text},
            {QStringLiteral("seconds"), seconds ? QJsonValue(*seconds) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("running"), c.running},
            {QStringLiteral("mode"), modeName(c.mode)}};
}

QJsonObject colors(const FeedState::Colors &c)
{
    return {{QStringLiteral("background"), colorName(c.background)},
            {QStringLiteral("time"), colorName(c.time)},
            {QStringLiteral("score"), colorName(c.score)},
            {QStringLiteral("period"), colorName(c.period)},
            {QStringLiteral("ledBackground"), colorName(c.ledBackground)},
            {QStringLiteral("border"), colorName(c.border)},
            {QStringLiteral("home"), colorName(c.home)},
            {QStringLiteral("visitor"), colorName(c.visitor)}};
}

// Digits only: a whole number, or nothing.
std::optional<int> digits(QStringView text)
{
    // Four digits at most keep the value within 9999, so the sum below can't overflow. An empty
    // group is no number, not 0.
    if (text.isEmpty() || text.size() > 4)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        // One dash or blank place rejects the whole group.
        if (!c.isDigit())
            return std::nullopt;
        value = value * 10 + c.digitValue();
    }
    return value;
}

} // namespace

QString modeName(FeedState::ClockMode mode)
{
    switch (mode) {
    case FeedState::ClockMode::MinutesSeconds: return QStringLiteral("minutesSeconds");
    case FeedState::ClockMode::SecondsTenths: return QStringLiteral("secondsTenths");
    case FeedState::ClockMode::TimeOfDay: return QStringLiteral("timeOfDay");
    }
    return {};
}

// Works from the shown text, so the result is no finer than the display. "12:34" gives 12 * 60 +
// 34 = 754, "9.5" gives 9 + 5 / 10 = 9.5, and the time of day "13:05" gives (780 + 5) * 60 = 47100
// seconds since midnight.
std::optional<double> clockSeconds(const QString &text, FeedState::ClockMode mode)
{
    const QChar separator = mode == FeedState::ClockMode::SecondsTenths ? QLatin1Char('.') : QLatin1Char(':');
    // A separator that doesn't belong to the mode is not found here; it then stays in the last
    // group, where digits() rejects it.
    const qsizetype at = text.indexOf(separator);
    // A leading group shown blank (the hour 0 at night) leaves only the last group.
    const std::optional<int> high = at < 0 ? std::optional<int>(0) : digits(QStringView(text).left(at));
    const std::optional<int> low = digits(at < 0 ? QStringView(text) : QStringView(text).mid(at + 1));
    if (!high || !low)
        return std::nullopt;
    switch (mode) {
    case FeedState::ClockMode::MinutesSeconds: return *high * 60.0 + *low;
    // Without the point it is unclear whether the digits are seconds or tenths, so there is no
    // value. The other modes take a lone group as the lower unit: "07" as time of day is 420
    // seconds.
    case FeedState::ClockMode::SecondsTenths: return at < 0 ? std::nullopt : std::optional<double>(*high + *low / 10.0);
    case FeedState::ClockMode::TimeOfDay: return (*high * 60.0 + *low) * 60.0;
    }
    return std::nullopt;
}

// Red is in the lowest byte and blue in the third, the reverse of the web order: 0x000080FF
// becomes "#ff8000". Each part is padded to two digits, and bits above the third byte are dropped.
QString colorName(int ole)
{
    return QStringLiteral("#%1%2%3")
        .arg(ole & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((ole >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((ole >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

QJsonObject toJson(const FeedState &s)
{
    return {{QStringLiteral("title"), s.title},
            {QStringLiteral("period"), number(s.period)},
            {QStringLiteral("periodLabel"), s.periodLabel},
            {QStringLiteral("clock"), clock(s.clock)},
            {QStringLiteral("courts"), courts(s.courts)},
            {QStringLiteral("colors"), colors(s.colors)},
            {QStringLiteral("buzzer"), s.buzzer}};
}

// Equal states give an empty object. A field added to FeedState needs a line here as well as in
// toJson(), or clients don't hear of its changes until their next snapshot.
QJsonObject changes(const FeedState &before, const FeedState &after)
{
    QJsonObject out;
    if (before.title != after.title)
        out.insert(QStringLiteral("title"), after.title);
    if (before.period != after.period)
        out.insert(QStringLiteral("period"), number(after.period));
    if (before.periodLabel != after.periodLabel)
        out.insert(QStringLiteral("periodLabel"), after.periodLabel);
    if (before.clock != after.clock)
        out.insert(QStringLiteral("clock"), clock(after.clock));
    // Compared and sent as a whole: one new score sends both courts, so a client can replace the
    // array without merging.
    if (before.courts != after.courts)
        out.insert(QStringLiteral("courts"), courts(after.courts));
    if (before.colors != after.colors)
        out.insert(QStringLiteral("colors"), colors(after.colors));
    if (before.buzzer != after.buzzer)
        out.insert(QStringLiteral("buzzer"), after.buzzer);
    return out;
}

} // namespace feedjson

QString shownClockText(const TimeLED &display)
{
    const QList<float> dividers = display.dividerValues();
    QString text;
    for (int i = 0; i < display.groupCount(); ++i) {
        const NumberLED *group = display.group(i);
        // The separator belongs to the group after it: a divider of 0.1 puts a point before the
        // tenths, 1 a colon before the seconds. None follows a blank group, so a blank hour leaves
        // no leading colon.
        if (i > 0 && i < dividers.size() && display.showSeparators() && display.group(i - 1)->caption() >= 0)
            text += dividers[i] < 1.0f ? QLatin1Char('.') : QLatin1Char(':');
        for (int digit : group->shownDigits()) {
            if (digit >= 0)
                text += QChar(u'0' + digit);
            else if (digit == ledgeometry::DashDigit)
                text += QLatin1Char('-');
            else
                text += QLatin1Char(' ');
        }
    }
    // Blank places at either end go, so " 9:05" becomes "9:05", which clockSeconds() can read;
    // those inside the text stay.
    return text.trimmed();
}
