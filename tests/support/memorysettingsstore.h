#pragma once

#include "platform/settingsstore.h"

#include <QList>
#include <QMap>

// An in-memory store. It logs every read (with the default asked for) and every write in
// the order they came, and counts syncs. Given a failure, every sync fails with it.
class MemorySettingsStore final : public SettingsStore
{
public:
    struct Access
    {
        QString app;
        QString section;
        QString key;
        QString value; // the value written, or the default a read asked for
        bool operator==(const Access &) const = default;
    };

    QString read(const QString &app, const QString &section, const QString &key,
                 const QString &defaultValue) const override;
    void write(const QString &app, const QString &section, const QString &key,
               const QString &value) override;
    bool sync() override;
    SyncError syncError() const override { return m_syncError; }

    // Every sync from now on fails with failure; an empty one lets them succeed again.
    void failSyncs(const SyncError &failure) { m_failure = failure; }

    bool contains(const QString &app, const QString &section, const QString &key) const;
    void remove(const QString &app, const QString &section, const QString &key);
    int writeCount() const { return int(m_writeLog.size()); }
    // Writes since the last sync.
    int unsyncedWrites() const { return m_unsynced; }
    int syncCount() const { return m_syncs; }
    QMap<QString, QString> values() const { return m_values; }

    const QList<Access> &writeLog() const { return m_writeLog; }
    const QList<Access> &readLog() const { return m_readLog; }
    void clearLogs();

private:
    static QString path(const QString &app, const QString &section, const QString &key);
    QMap<QString, QString> m_values;
    QList<Access> m_writeLog;
    mutable QList<Access> m_readLog;
    int m_unsynced = 0;
    int m_syncs = 0;
    SyncError m_failure;
    SyncError m_syncError;
};
