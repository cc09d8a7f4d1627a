#pragma once

#include "platform/platform_export.h"

#include <QMap>
#include <QString>
#include <QtGlobal>

#include <memory>

class QSettings;

// Per-user store of text values keyed by application, section and key.
class PLATFORM_EXPORT SettingsStore
{
public:
    SettingsStore() = default;
    virtual ~SettingsStore();
    Q_DISABLE_COPY_MOVE(SettingsStore)

    // The stored text, or defaultValue when the key is missing.
    virtual QString read(const QString &app, const QString &section, const QString &key,
                         const QString &defaultValue) const = 0;
    // A store may hold writes back until sync().
    virtual void write(const QString &app, const QString &section, const QString &key,
                       const QString &value) = 0;
    // Makes every write so far permanent. False when that failed: syncError() then says
    // where and why, and what the store held before stays as it was.
    [[nodiscard]] virtual bool sync() = 0;

    // Why a sync failed: the place that could not be written (a file, a registry path) and
    // the system's reason, such as "Permission denied".
    struct SyncError
    {
        QString location;
        QString reason;
        bool operator==(const SyncError &) const = default;
    };
    // The last sync's failure; empty after one that succeeded.
    virtual SyncError syncError() const = 0;
};

// QSettings in its native per-user form (an INI file under the user's config folder on
// Linux, the registry on Windows), or an INI file of the caller's choosing, which then holds
// one application's sections. Each application's store is opened once, on first use; writes
// reach the file or registry at sync(). Qt writes the file through a new file beside it that
// replaces the old one only once complete, so a failed sync leaves the old file whole.
class PLATFORM_EXPORT QSettingsStore final : public SettingsStore
{
public:
    QSettingsStore();
    explicit QSettingsStore(const QString &iniFile);
    ~QSettingsStore() override;

    QString read(const QString &app, const QString &section, const QString &key,
                 const QString &defaultValue) const override;
    void write(const QString &app, const QString &section, const QString &key,
               const QString &value) override;
    bool sync() override;
    SyncError syncError() const override { return m_syncError; }

    // Where the given application's values live (a file path, or a registry path).
    QString location(const QString &app) const;

private:
    QSettings &open(const QString &app) const;

    QString m_iniFile;
    mutable QString m_openApp;
    mutable std::unique_ptr<QSettings> m_settings;
    SyncError m_syncError;
    // Writes to the open application since its last successful sync, by "section/key".
    mutable QMap<QString, QString> m_unsynced;
};
