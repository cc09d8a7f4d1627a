#include "platform/settingsstore.h"

#include <QSettings>
#include <QStringList>

SettingsStore::~SettingsStore() = default;

QSettingsStore::QSettingsStore() = default;

QSettingsStore::QSettingsStore(const QString &iniFile)
    : m_iniFile(iniFile)
{
}

QSettingsStore::~QSettingsStore() = default;

QSettings &QSettingsStore::open(const QString &app) const
{
    if (!m_settings || m_openApp != app) {
        if (m_settings)
            m_settings->sync();
        if (!m_iniFile.isEmpty())
            m_settings = std::make_unique<QSettings>(m_iniFile, QSettings::IniFormat);
        else
            m_settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, app, app);
        m_openApp = app;
    }
    return *m_settings;
}

namespace {

QString settingsKey(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}

} // namespace

QString QSettingsStore::read(const QString &app, const QString &section, const QString &key,
                             const QString &defaultValue) const
{
    const QVariant v = open(app).value(settingsKey(section, key));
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
    open(app).setValue(settingsKey(section, key), value);
}

void QSettingsStore::sync()
{
    if (m_settings)
        m_settings->sync();
}

QString QSettingsStore::location(const QString &app) const
{
    return open(app).fileName();
}
