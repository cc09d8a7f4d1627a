/*
 * Keeps each window's placement in a QSettings group named after the window: a state name, a
 * screen and, when valid, a rectangle. save() and load() share one QSettings object and one table
 * of state names, so what one writes the other recognises. The state decides whether load()
 * returns a placement at all; the rectangle is optional and accepted only whole. Both methods open
 * and close the group themselves and sync with the store, load() before reading and save() after
 * writing.
 */
#include "platform/windowplacementstore.h"

#include <QSettings>

#include <array>

namespace {

// X11 and Windows both keep window coordinates in 16 bits.
constexpr int CoordinateLimit = 32767;

// The names are the stored form, so renaming one makes placements already saved under it
// unreadable.
constexpr std::array<std::pair<WindowPlacement::State, const char *>, 3> StateNames{{
    {WindowPlacement::Normal, "Normal"},
    {WindowPlacement::Maximized, "Maximized"},
    {WindowPlacement::FullScreen, "FullScreen"},
}};

std::optional<int> readInt(const QSettings &settings, const QString &key, int low, int high)
{
    // A missing or non-numeric value leaves ok false and ends as nullopt, just as a width of "0"
    // does against its lower bound of 1.
    bool ok = false;
    const int value = settings.value(key).toString().trimmed().toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace

WindowPlacementStore::~WindowPlacementStore() = default;

QSettingsPlacementStore::QSettingsPlacementStore()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("Zorvane"), QStringLiteral("WindowPlacement")))
{
}

QSettingsPlacementStore::QSettingsPlacementStore(const QString &iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
}

QSettingsPlacementStore::~QSettingsPlacementStore() = default;

std::optional<WindowPlacement> QSettingsPlacementStore::load(const QString &window) const
{
    // Picks up changes another process has made to the store since the last sync.
    m_settings->sync();
    m_settings->beginGroup(window);
    std::optional<WindowPlacement> result;
    const QString state = m_settings->value(QStringLiteral("State")).toString();
    for (const auto &[value, name] : StateNames) {
        if (state == QLatin1String(name)) {
            result = WindowPlacement{};
            result->state = value;
        }
    }
    if (result) {
        result->screen = m_settings->value(QStringLiteral("Screen")).toString();
        // A place edited by hand into something no window could have is dropped, not the rest.
        const auto left = readInt(*m_settings, QStringLiteral("Left"), -CoordinateLimit, CoordinateLimit);
        const auto top = readInt(*m_settings, QStringLiteral("Top"), -CoordinateLimit, CoordinateLimit);
        const auto width = readInt(*m_settings, QStringLiteral("Width"), 1, CoordinateLimit);
        const auto height = readInt(*m_settings, QStringLiteral("Height"), 1, CoordinateLimit);
        if (left && top && width && height)
            result->normal = QRect(*left, *top, *width, *height);
    }
    // Without this the next beginGroup() would nest inside this window's group.
    m_settings->endGroup();
    return result;
}

bool QSettingsPlacementStore::save(const QString &window, const WindowPlacement &placement)
{
    m_settings->beginGroup(window);
    m_settings->setValue(QStringLiteral("Screen"), placement.screen);
    for (const auto &[value, name] : StateNames) {
        if (placement.state == value)
            m_settings->setValue(QStringLiteral("State"), QString::fromLatin1(name));
    }
    if (placement.normal.isValid()) {
        m_settings->setValue(QStringLiteral("Left"), QString::number(placement.normal.left()));
        m_settings->setValue(QStringLiteral("Top"), QString::number(placement.normal.top()));
        m_settings->setValue(QStringLiteral("Width"), QString::number(placement.normal.width()));
        m_settings->setValue(QStringLiteral("Height"), QString::number(placement.normal.height()));
    } else {
        // A rectangle left from an earlier save would otherwise be loaded along with the new
        // state.
        for (const char *key : {"Left", "Top", "Width", "Height"})
            m_settings->remove(QLatin1String(key));
    }
    m_settings->endGroup();
    // QSettings may hold values in memory until now, so the status is read only after the write
    // has been tried.
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

QString QSettingsPlacementStore::location() const
{
    return m_settings->fileName();
}
