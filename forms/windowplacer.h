#pragma once

#include "platform/windowplacementstore.h"

#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

class QScreen;
class QWidget;

// Keeps a top-level window where the operator left it, for a board that moves between a
// monitor and a projector. show() opens the window on the screen, in the state (normal,
// maximised or full screen) and, when normal, at the place where it was last closed; the
// first time, and when that screen has gone, maximised on the primary screen. Closing the
// window saves all of that in the placement store.
//
// F11 toggles full screen on the screen the window is on: frameless, filling that screen.
// F11, or Esc while in full screen, leaves it for the state the window had before. These keys
// are taken before any widget of the window sees them; Esc outside full screen is left alone.
class WindowPlacer : public QObject
{
    Q_OBJECT

public:
    // The window is watched from now on; the placer lives as long as it does. designSize is
    // the window's inner size at design, the base of the normal size it falls back on.
    WindowPlacer(QWidget &window, WindowPlacementStore &store, const QString &key, QSize designSize);
    ~WindowPlacer() override;

    // Shows the window as it was last closed (see above).
    void show();

    bool isFullScreen() const;
    void setFullScreen(bool on);
    void toggleFullScreen() { setFullScreen(!isFullScreen()); }

    // What closing the window now would save.
    WindowPlacement placement() const;

    // The normal place for a window that has none of its own on a screen whose area for
    // windows is available: the design size scaled to about two thirds of that area in both
    // directions, never below the design size (unless the area itself is smaller), centred.
    // Top left corner of the outer frame and inner size, as WindowPlacement::normal.
    static QRect defaultNormal(const QRect &available, QSize designSize);
    // A saved normal place, shrunk and moved as little as needed to lie within the available
    // area, so that its title bar can be reached to drag it.
    static QRect fitNormal(const QRect &normal, const QRect &available);
    // Whether a normal place covers about the whole area: a maximised window's size, which
    // un-maximising to would leave no window to drag.
    static bool fillsArea(const QRect &normal, const QRect &available);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isOwnKeyEvent(QObject *watched) const;
    bool keyEvent(QEvent *event);
    void noteNormalPlace();
    void windowStateChanged(Qt::WindowStates oldStates);
    QRect currentPlace() const;
    void placeNormally(QRect place);
    // A maximised or full-screen size, which is no normal place.
    void setGeometryAside(const QRect &geometry);

    QWidget &m_window;
    WindowPlacementStore &m_store;
    QString m_key;
    QSize m_designSize;
    // The window's last normal place, and the one before: a window manager that maximises
    // may report the new size a moment before the new state.
    QRect m_normal;
    QRect m_previousNormal;
    WindowPlacement::State m_beforeFullScreen = WindowPlacement::Normal;
    bool m_escapeTaken = false;
    bool m_placing = false; // the window's geometry is being set by the placer
};
