#include "platform/settingsstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QTemporaryFile>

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
        // Another application's store replaces the open one, which is written out first.
        if (m_settings && m_openApp != app) {
            m_settings->sync();
            m_unsynced.clear();
        }
        if (!m_iniFile.isEmpty())
            m_settings = std::make_unique<QSettings>(m_iniFile, QSettings::IniFormat);
        else
            m_settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, app, app);
        m_openApp = app;
    }
    return *m_settings;
}

namespace {

// Whether the native store is an INI file, rather than the registry or a preferences service.
constexpr bool NativeIsIniFile =
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    false;
#else
    true;
#endif

QString settingsKey(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}

// Why a settings file cannot be written, found by trying what writing it takes: a new file
// in its folder, with something in it, and the old file opened for writing. QSettings only
// says "access error". Empty when all of that works.
QString writeProblem(const QString &file)
{
    const QFileInfo info(file);
    // A folder that is missing, or is a file, shows its reason one level up.
    QString folder = info.absolutePath();
    while (!QFileInfo::exists(folder)) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder)
            break;
        folder = parent;
    }
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".zorvane-probe-XXXXXX")));
    if (!probe.open())
        return probe.errorString();
    if (probe.write("\n") != 1 || !probe.flush())
        return probe.errorString();
    probe.close();
    if (info.exists() || info.isSymLink()) {
        QFile old(file);
        if (!old.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly))
            return old.errorString();
    }
    return {};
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
    QSettings &settings = open(app);
    settings.setValue(settingsKey(section, key), value);
    m_unsynced.insert(settingsKey(section, key), value);
}

bool QSettingsStore::sync()
{
    m_syncError = {};
    if (!m_settings)
        return true;
    // QSettings keeps the first error it met for good. A fresh one, given the writes still
    // to be made, shows whether that error still holds (a file that could not be read).
    if (m_settings->status() != QSettings::NoError) {
        const QString app = m_openApp;
        m_settings.reset();
        QSettings &fresh = open(app);
        for (auto it = m_unsynced.cbegin(); it != m_unsynced.cend(); ++it)
            fresh.setValue(it.key(), it.value());
    }
    QSettings &settings = *m_settings;
    // After a damaged file was read the status stays at that, and a failed write no longer
    // shows in it: the write is then checked by trying what it takes.
    const bool statusTells = settings.status() == QSettings::NoError;
    settings.sync();
    const bool canProbe = settings.format() == QSettings::IniFormat || NativeIsIniFile;
    QString reason;
    bool failed = false;
    if (statusTells) {
        failed = settings.status() == QSettings::AccessError;
        if (failed && canProbe)
            reason = writeProblem(settings.fileName());
    } else if (canProbe) {
        reason = writeProblem(settings.fileName());
        failed = !reason.isEmpty();
    }
    if (failed) {
        m_syncError = {settings.fileName(),
                       reason.isEmpty() ? QCoreApplication::translate("QSettingsStore", "Writing failed") : reason};
    } else {
        m_unsynced.clear();
    }
    return !failed;
}

QString QSettingsStore::location(const QString &app) const
{
    return open(app).fileName();
}
