#pragma once

#include "platform/platform_export.h"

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
    // Makes every write so far permanent.
    virtual void sync() = 0;
};

// QSettings in its native per-user form (an INI file under the user's config folder on
// Linux, the registry on Windows), or an INI file of the caller's choosing, which then holds
// one application's sections. Each application's store is opened once, on first use; writes
// reach the file or registry at sync().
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
    void sync() override;

    // Where the given application's values live (a file path, or a registry path).
    QString location(const QString &app) const;

private:
    QSettings &open(const QString &app) const;

    QString m_iniFile;
    mutable QString m_openApp;
    mutable std::unique_ptr<QSettings> m_settings;
};
