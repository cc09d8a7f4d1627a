/*
 * Loads and saves the live feed's three settings as decimal text in their own section of the
 * store. Loading passes each key through number, which checks it by itself, so one damaged value
 * leaves the other two intact.
 */
#include "settings/livefeedsettings.h"

#include "platform/settingsstore.h"
#include "settings/boardsettings.h"

namespace {

// A stored whole number in [low, high], or the default for anything else.
int number(const SettingsStore &store, const QString &key, int defaultValue, int low, int high)
{
    // Parsing in 64 bits lets the range check refuse a value too big for int instead of wrapping
    // it. A stored port of 70000 gives 8787, and " 8080 " is trimmed and accepted.
    bool ok = false;
    const qint64 value =
        store.read(SettingsApp, LiveFeedSection, key, QString::number(defaultValue)).trimmed().toLongLong(&ok, 10);
    if (!ok || value < low || value > high)
        return defaultValue;
    return int(value);
}

} // namespace

LiveFeedSettings LoadLiveFeedSettings(const SettingsStore &store)
{
    const LiveFeedSettings defaults;
    LiveFeedSettings s;
    s.Enabled = number(store, QStringLiteral("Enabled"), defaults.Enabled ? 1 : 0, 0, 1) == 1;
    s.Address = number(store, QStringLiteral("Address"), defaults.Address, LiveFeedSettings::ThisComputerOnly,
                       LiveFeedSettings::LocalNetwork);
    s.Port = number(store, QStringLiteral("Port"), defaults.Port, 1, 65535);
    return s;
}

bool SaveLiveFeedSettings(SettingsStore &store, const LiveFeedSettings &s)
{
    store.write(SettingsApp, LiveFeedSection, QStringLiteral("Enabled"), QString::number(s.Enabled ? 1 : 0));
    store.write(SettingsApp, LiveFeedSection, QStringLiteral("Address"), QString::number(s.Address));
    store.write(SettingsApp, LiveFeedSection, QStringLiteral("Port"), QString::number(s.Port));
    // The writes report nothing here; the result of the sync is what the caller gets.
    return store.sync();
}
