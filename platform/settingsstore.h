#pragma once

#include "platform_export.h"

#include <QList>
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
// Linux, the registry on Windows), or an INI file of the caller's choosing, which then holds
// one application's sections. Every write reaches the file or registry before it returns.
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

// An in-memory store for tests. It logs every read (with the default asked for) and every
// write in the order they came.
class PLATFORM_EXPORT MemorySettingsStore final : public SettingsStore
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

    bool contains(const QString &app, const QString &section, const QString &key) const;
    void remove(const QString &app, const QString &section, const QString &key);
    int writeCount() const { return int(m_writeLog.size()); }
    QMap<QString, QString> values() const { return m_values; }

    const QList<Access> &writeLog() const { return m_writeLog; }
    const QList<Access> &readLog() const { return m_readLog; }
    void clearLogs();

private:
    static QString path(const QString &app, const QString &section, const QString &key);
    QMap<QString, QString> m_values;
    QList<Access> m_writeLog;
    mutable QList<Access> m_readLog;
};
