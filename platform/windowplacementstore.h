#pragma once

#include "platform/platform_export.h"

#include <QRect>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

class QSettings;

// Where a window was when it was last closed.
struct WindowPlacement
{
    enum State { Normal, Maximized, FullScreen };

    // The name of the screen it was on (QScreen::name()).
    QString screen;
    State state = Maximized;
    // Its place when neither maximised nor full screen, relative to the top left corner of
    // its screen: the top left corner of its outer frame, and the size of its inside.
    QRect normal;

    bool operator==(const WindowPlacement &) const = default;
};

// A per-user store of window placements, one for each window key. It is a store of its own,
// apart from the settings that only the options dialog writes.
class PLATFORM_EXPORT WindowPlacementStore
{
public:
    WindowPlacementStore() = default;
    virtual ~WindowPlacementStore();
    Q_DISABLE_COPY_MOVE(WindowPlacementStore)

    // The placement last saved for the window, or none: never saved, or not readable as one.
    virtual std::optional<WindowPlacement> load(const QString &window) const = 0;
    // Saves it for good; false when it could not be written.
    virtual bool save(const QString &window, const WindowPlacement &placement) = 0;
};

// QSettings in its native per-user form, apart from the board's settings (on Linux the file
// WindowPlacement.conf beside Zorvane.conf), or an INI file of the caller's choosing. Each
// window is a section: Screen, State (Normal, Maximized or FullScreen), Left, Top, Width and
// Height.
class PLATFORM_EXPORT QSettingsPlacementStore final : public WindowPlacementStore
{
public:
    QSettingsPlacementStore();
    explicit QSettingsPlacementStore(const QString &iniFile);
    ~QSettingsPlacementStore() override;

    std::optional<WindowPlacement> load(const QString &window) const override;
    bool save(const QString &window, const WindowPlacement &placement) override;

    // Where the placements live (a file path, or a registry path).
    QString location() const;

private:
    std::unique_ptr<QSettings> m_settings;
};
