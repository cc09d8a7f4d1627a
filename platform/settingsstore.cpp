#include "settingsstore.h"

#include <QSettings>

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

} // namespace

QString QSettingsStore::read(const QString &app, const QString &section, const QString &key,
                             const QString &defaultValue) const
{
    auto s = open(m_iniFile, app);
    const QVariant v = s->value(section + QLatin1Char('/') + key);
    if (!v.isValid())
        return defaultValue;
    return v.toString();
}

void QSettingsStore::write(const QString &app, const QString &section, const QString &key,
                           const QString &value)
{
    auto s = open(m_iniFile, app);
    s->setValue(section + QLatin1Char('/') + key, value);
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
    return m_values.value(path(app, section, key), defaultValue);
}

void MemorySettingsStore::write(const QString &app, const QString &section, const QString &key,
                                const QString &value)
{
    m_values.insert(path(app, section, key), value);
    ++m_writes;
}

bool MemorySettingsStore::contains(const QString &app, const QString &section, const QString &key) const
{
    return m_values.contains(path(app, section, key));
}

void MemorySettingsStore::remove(const QString &app, const QString &section, const QString &key)
{
    m_values.remove(path(app, section, key));
}
