/*
 * Values live in one map under a joined app/section/key path, while the logs keep the parts
 * separate. A write is readable at once; sync moves no data and just settles the count of unsynced
 * writes and the error.
 */
#include "support/memorysettingsstore.h"

QString MemorySettingsStore::path(const QString &app, const QString &section, const QString &key)
{
    return app + QLatin1Char('/') + section + QLatin1Char('/') + key;
}

QString MemorySettingsStore::read(const QString &app, const QString &section, const QString &key,
                                  const QString &defaultValue) const
{
    m_readLog.append({app, section, key, defaultValue});
    return m_values.value(path(app, section, key), defaultValue);
}

void MemorySettingsStore::write(const QString &app, const QString &section, const QString &key,
                                const QString &value)
{
    m_values.insert(path(app, section, key), value);
    m_writeLog.append({app, section, key, value});
    ++m_unsynced;
}

bool MemorySettingsStore::sync()
{
    ++m_syncs;
    // Copied on success too, so a sync that works clears the error of an earlier one.
    m_syncError = m_failure;
    if (m_failure != SyncError())
        return false;
    // A failed sync returns before this, so its writes still count as unsynced.
    m_unsynced = 0;
    return true;
}

bool MemorySettingsStore::contains(const QString &app, const QString &section, const QString &key) const
{
    return m_values.contains(path(app, section, key));
}

void MemorySettingsStore::remove(const QString &app, const QString &section, const QString &key)
{
    m_values.remove(path(app, section, key));
}

void MemorySettingsStore::clearLogs()
{
    // writeCount is the length of this log and restarts at 0; the unsynced and sync counts go on.
    m_writeLog.clear();
    m_readLog.clear();
}
