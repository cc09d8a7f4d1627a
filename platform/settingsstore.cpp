#include "settingsstore.h"

#include <QSettings>
#include <QStringList>

#include <memory>

SettingsStore::~SettingsStore() = default;

QSettingsStore::QSettingsStore() = default;

QSettingsStore::QSettingsStore(const QString &iniFile)
    : m_iniFile(iniFile)
{
}

namespace {

std::unique_ptr<QSettings> open(const QString &iniFile, const QString &app)
{
    if (!iniFile.isEmpty())
        return std::make_unique<QSettings>(iniFile, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, app, app);
}

QString settingsKey(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}

} // namespace

QString QSettingsStore::read(const QString &app, const QString &section, const QString &key,
                             const QString &defaultValue) const
{
    auto s = open(m_iniFile, app);
    const QVariant v = s->value(settingsKey(section, key));
    if (!v.isValid())
        return defaultValue;
    // An INI value edited by hand with a bare comma reads back as a list.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

void QSettingsStore::write(const QString &app, const QString &section, const QString &key,
                           const QString &value)
{
    auto s = open(m_iniFile, app);
    s->setValue(settingsKey(section, key), value);
    s->sync();
}

QString QSettingsStore::location(const QString &app) const
{
    return open(m_iniFile, app)->fileName();
}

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
    m_writeLog.clear();
    m_readLog.clear();
}
