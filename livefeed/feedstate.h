#pragma once

#include <QJsonObject>
#include <QString>

#include <array>
#include <optional>

namespace tempiva {
class TimeLED;
}

// What the board shows, as the live feed hands it out: one plain record, compared field by
// field so that only what changed is sent. Scores and the period are -1 when blank.
struct FeedState
{
    struct Team
    {
        QString caption;
        int score = -1;
        bool operator==(const Team &) const = default;
    };
    struct Court
    {
        QString name;
        Team home;
        Team visitor;
        bool operator==(const Court &) const = default;
    };
    enum class ClockMode { MinutesSeconds, SecondsTenths, TimeOfDay };
    struct Clock
    {
        QString text; // exactly the digits and separator the clock display shows
        ClockMode mode = ClockMode::MinutesSeconds;
        bool running = false;
        bool operator==(const Clock &) const = default;
    };
    // 0x00BBGGRR, as the settings keep them.
    struct Colors
    {
        int background = 0;
        int time = 0;
        int score = 0;
        int period = 0;
        int ledBackground = 0;
        int border = 0;
        int home = 0;
        int visitor = 0;
        bool operator==(const Colors &) const = default;
    };

    QString title;
    int period = -1;
    QString periodLabel;
    Clock clock;
    std::array<Court, 2> courts;
    Colors colors;
    bool buzzer = false;

    bool operator==(const FeedState &) const = default;
};

namespace feedjson {

// The format's version, sent as "version" in every snapshot.
inline constexpr int Version = 1;

// The whole state: every field of the format but "type" and "seq".
QJsonObject toJson(const FeedState &state);
// Only the top-level fields whose values differ, each in full; empty when nothing does.
QJsonObject changes(const FeedState &before, const FeedState &after);

QString modeName(FeedState::ClockMode mode);
// The clock's value in seconds, read from the text it shows: m:ss, s.t, or h:mm for the time
// of day (seconds since midnight). Nothing when the text holds no number.
std::optional<double> clockSeconds(const QString &text, FeedState::ClockMode mode);
// "#rrggbb" of a 0x00BBGGRR colour.
QString colorName(int oleColor);

} // namespace feedjson

// The text a time display shows: each group's digits, ":" between groups whose both dots
// are lit, "." where only the lower one is, nothing where they are hidden; the blank places
// before and after left out ("9:59", "59.9", "14:05").
QString shownClockText(const tempiva::TimeLED &display);
