#pragma once

#include <QString>

class SettingsStore;

// Where the live feed listens and whether it runs; kept in the store's section LiveFeed,
// apart from BoardSettings, whose record and stored keys the feed leaves alone.
struct LiveFeedSettings
{
    // Values of Address.
    enum ListenOn : int { ThisComputerOnly = 0, LocalNetwork = 1 };

    static constexpr int DefaultPort = 8787;

    bool Enabled = false;
    int Address = ThisComputerOnly;
    int Port = DefaultPort; // 1-65535

    bool operator==(const LiveFeedSettings &) const = default;
};

// The store's section that holds the record.
inline const QString LiveFeedSection = QStringLiteral("LiveFeed");

// Reads the three keys; a missing key, or one that is not a number in its range, takes its
// default, as every other setting does.
LiveFeedSettings LoadLiveFeedSettings(const SettingsStore &store);

// Writes the three keys (Enabled and Address as 0 or 1, Port as decimal) and syncs the store;
// false when the store could not be written.
[[nodiscard]] bool SaveLiveFeedSettings(SettingsStore &store, const LiveFeedSettings &settings);
