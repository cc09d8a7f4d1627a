#pragma once

#include "platform_export.h"

#include <QMap>
#include <QString>

// Per-user store of text values keyed by application, section and key.
class PLATFORM_EXPORT SettingsStore
{
public:
    virtual ~SettingsStore();
    // The stored text, or defaultValue when the key is missing.
    virtual QString read(const QString &app, const QString &section, const QString &key,
                         const QString &defaultValue) const = 0;
    virtual void write(const QString &app, const QString &section, const QString &key,
                       const QString &value) = 0;
};

// QSettings in its native per-user form (an INI file under the user's config folder on
// Linux, the registry on Windows), or an INI file of the caller's choosing.
class PLATFORM_EXPORT QSettingsStore final : public SettingsStore
{
public:
    QSettingsStore();
    explicit QSettingsStore(const QString &iniFile);

    QString read(const QString &app, const QString &section, const QString &key,
                 const QString &defaultValue) const override;
    void write(const QString &app, const QString &section, const QString &key,
               const QString &value) override;

    // Where the given application's values live (a file path, or a registry path).
    QString location(const QString &app) const;

private:
    QString m_iniFile;
};

// An in-memory store for tests.
class PLATFORM_EXPORT MemorySettingsStore final : public SettingsStore
{
public:
    QString read(const QString &app, const QString &section, const QString &key,
                 const QString &defaultValue) const override;
    void write(const QString &app, const QString &section, const QString &key,
               const QString &value) override;

    bool contains(const QString &app, const QString &section, const QString &key) const;
    void remove(const QString &app, const QString &section, const QString &key);
    int writeCount() const { return m_writes; }
    QMap<QString, QString> values() const { return m_values; }

private:
    static QString path(const QString &app, const QString &section, const QString &key);
    QMap<QString, QString> m_values;
    int m_writes = 0;
};
