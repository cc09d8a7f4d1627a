#include "forms/windowplacer.h"

#include "platform/virtualkey.h"
#include "platform/windowmanager.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

// Some platforms leave their one screen unnamed; that name matches too.
QScreen *screenNamed(const QString &name)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    const auto it = std::find_if(screens.begin(), screens.end(),
                                 [&name](const QScreen *s) { return s->name() == name; });
    return it == screens.end() ? nullptr : *it;
}

} // namespace

WindowPlacer::WindowPlacer(QWidget &window, WindowPlacementStore &store, const QString &key, QSize designSize)
    : QObject(&window)
    , m_window(window)
    , m_store(store)
    , m_key(key)
    , m_designSize(designSize)
{
    // Keys go to whichever widget of the window has the focus, so the watch is application
    // wide; only the window's own events are acted on.
    qApp->installEventFilter(this);
}

WindowPlacer::~WindowPlacer()
{
    qApp->removeEventFilter(this);
}

QRect WindowPlacer::defaultNormal(const QRect &available, QSize designSize)
{
    if (designSize.isEmpty() || available.isEmpty())
        return QRect(available.topLeft(), designSize);
    const double twoThirds = std::min(available.width() * 2.0 / 3.0 / designSize.width(),
                                      available.height() * 2.0 / 3.0 / designSize.height());
    const double scale = std::max(1.0, twoThirds);
    const QSize size = QSize(int(std::lround(designSize.width() * scale)), int(std::lround(designSize.height() * scale)))
                           .boundedTo(available.size());
    return QRect(available.topLeft() + QPoint((available.width() - size.width()) / 2,
                                              (available.height() - size.height()) / 2),
                 size);
}

QRect WindowPlacer::fitNormal(const QRect &normal, const QRect &available)
{
    if (!normal.isValid() || available.isEmpty())
        return normal;
    const QSize size = normal.size().boundedTo(available.size());
    const int left = std::clamp(normal.left(), available.left(), available.left() + available.width() - size.width());
    const int top = std::clamp(normal.top(), available.top(), available.top() + available.height() - size.height());
    return QRect(QPoint(left, top), size);
}

bool WindowPlacer::fillsArea(const QRect &normal, const QRect &available)
{
    // A maximised window keeps all the width and loses only its title bar to the height.
    return normal.width() >= available.width() * 0.95 && normal.height() >= available.height() * 0.9;
}

void WindowPlacer::show()
{
    const std::optional<WindowPlacement> saved = m_store.load(m_key);
    QScreen *screen = saved ? screenNamed(saved->screen) : nullptr;
    WindowPlacement::State state = WindowPlacement::Maximized;
    QRect normal;
    if (screen) {
        state = saved->state;
        const QRect available = screen->availableGeometry();
        if (saved->normal.isValid())
            normal = fitNormal(saved->normal.translated(screen->geometry().topLeft()), available);
        if (state != WindowPlacement::Normal && normal.isValid() && fillsArea(normal, available))
            normal = QRect();
    } else {
        // Never closed before, or on a screen that is no longer there.
        screen = QGuiApplication::primaryScreen();
    }
    if (!screen) {
        m_window.show();
        return;
    }
    if (!normal.isValid())
        normal = defaultNormal(screen->availableGeometry(), m_designSize);

    placeNormally(normal);
    m_previousNormal = QRect();
    m_beforeFullScreen = WindowPlacement::Normal;
    // Without a window manager nothing acts on the states: the window takes their sizes
    // itself, and keeps its normal place for later.
    const bool managed = platform::windowManagerSizesWindows();
    switch (state) {
    case WindowPlacement::Normal:
        m_window.show();
        break;
    case WindowPlacement::Maximized:
        if (!managed)
            setGeometryAside(screen->availableGeometry());
        m_window.showMaximized();
        break;
    case WindowPlacement::FullScreen:
        if (!managed)
            setGeometryAside(screen->geometry());
        m_window.showFullScreen();
        break;
    }
}

bool WindowPlacer::isFullScreen() const
{
    return m_window.windowState() & Qt::WindowFullScreen;
}

void WindowPlacer::setFullScreen(bool on)
{
    if (on == isFullScreen())
        return;
    const bool managed = platform::windowManagerSizesWindows();
    const QScreen *screen = m_window.screen();
    if (on) {
        m_beforeFullScreen = m_window.isMaximized() ? WindowPlacement::Maximized : WindowPlacement::Normal;
        if (!managed && screen)
            setGeometryAside(screen->geometry());
        m_window.showFullScreen();
    } else if (m_beforeFullScreen == WindowPlacement::Maximized) {
        if (!managed && screen)
            setGeometryAside(screen->availableGeometry());
        m_window.showMaximized();
    } else {
        // Back where it was: put there by the window manager, or else by the state change.
        m_window.showNormal();
    }
}

WindowPlacement WindowPlacer::placement() const
{
    WindowPlacement p;
    const Qt::WindowStates states = m_window.windowState();
    if (states & Qt::WindowFullScreen)
        p.state = WindowPlacement::FullScreen;
    else if (states & Qt::WindowMaximized)
        p.state = WindowPlacement::Maximized;
    else
        p.state = WindowPlacement::Normal;
    QRect normal = m_normal;
    if (p.state == WindowPlacement::Normal && m_window.isVisible() && !(states & Qt::WindowMinimized))
        normal = currentPlace();
    if (QScreen *screen = m_window.screen()) {
        p.screen = screen->name();
        if (normal.isValid())
            p.normal = normal.translated(-screen->geometry().topLeft());
    }
    return p;
}

QRect WindowPlacer::currentPlace() const
{
    // The native window's geometry is whole at every move and resize event, the widget's
    // position only after the move.
    if (const QWindow *w = m_window.windowHandle())
        return QRect(w->framePosition(), w->size());
    return QRect(m_window.pos(), m_window.size());
}

void WindowPlacer::placeNormally(QRect place)
{
    // The place is taken as it is: the size alone, which the resize event reports before
    // the move, is no normal place.
    m_placing = true;
    // move() places the outer frame, so the title bar lands where it was.
    m_window.resize(place.size());
    m_window.move(place.topLeft());
    m_placing = false;
    m_normal = place;
}

void WindowPlacer::setGeometryAside(const QRect &geometry)
{
    m_placing = true;
    m_window.setGeometry(geometry);
    m_placing = false;
}

void WindowPlacer::noteNormalPlace()
{
    if (m_placing || !m_window.isVisible() || m_window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect place = currentPlace();
    if (place == m_normal)
        return;
    m_previousNormal = m_normal;
    m_normal = place;
}

void WindowPlacer::windowStateChanged(Qt::WindowStates oldStates)
{
    const Qt::WindowStates states = m_window.windowState();
    const QScreen *screen = m_window.screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    if (states & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        // A window manager may report the new size a moment before the new state: the place
        // before that size was the normal one.
        if (m_previousNormal.isValid() && fillsArea(m_normal, available) && !fillsArea(m_previousNormal, available))
            m_normal = m_previousNormal;
    } else if (!(states & Qt::WindowMinimized)) {
        // Back to normal but still covering the screen: without a window manager nothing
        // brings the window back, so it goes back itself. A window manager does it, and a
        // place asked for meanwhile would only fight it.
        if ((oldStates & (Qt::WindowMaximized | Qt::WindowFullScreen)) && m_normal.isValid()
            && fillsArea(currentPlace(), available) && !fillsArea(m_normal, available)
            && !platform::windowManagerSizesWindows()) {
            placeNormally(m_normal);
        } else {
            noteNormalPlace();
        }
    }
}

bool WindowPlacer::isOwnKeyEvent(QObject *watched) const
{
    if (watched->isWidgetType())
        return static_cast<QWidget *>(watched)->window() == &m_window;
    return watched->isWindowType() && watched == m_window.windowHandle();
}

bool WindowPlacer::keyEvent(QEvent *event)
{
    auto *key = static_cast<QKeyEvent *>(event);
    const bool press = event->type() == QEvent::KeyPress;
    const int code = virtualKeyCode(key);
    if (code == vk::F11) {
        // Held down, it would flicker between the two.
        if (press && !key->isAutoRepeat())
            toggleFullScreen();
        return true;
    }
    if (code == vk::Escape) {
        if (press && isFullScreen()) {
            setFullScreen(false);
            m_escapeTaken = true;
            return true;
        }
        if (m_escapeTaken) {
            if (!press && !key->isAutoRepeat())
                m_escapeTaken = false;
            return true;
        }
    }
    return false;
}

bool WindowPlacer::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return isOwnKeyEvent(watched) && keyEvent(event);
    case QEvent::Move:
    case QEvent::Resize:
        if (watched == &m_window)
            noteNormalPlace();
        break;
    case QEvent::WindowStateChange:
        if (watched == &m_window)
            windowStateChanged(static_cast<QWindowStateChangeEvent *>(event)->oldState());
        break;
    case QEvent::Close:
        if (watched == &m_window)
            m_store.save(m_key, placement());
        break;
    default:
        break;
    }
    return false;
}
