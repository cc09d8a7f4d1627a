#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <sys/types.h>

// An X server of the test's own (Xvfb) with a real window manager (openbox) on it, for tests
// of what only a window manager does: frames, title bars, maximising, full screen. The root
// window can be split into RandR monitors, which Qt's xcb platform takes for screens.
//
// Start it before the QApplication, which then connects to it through DISPLAY. It takes a
// display number that no other server holds: the first free one within the range in
// ZORVANE_TEST_DISPLAYS ("140-149") when that is set, else the first free one the server
// finds. Destroying the session stops both programs; should the test process die first, the
// kernel stops them (they are started with a parent-death signal).
class WindowManagerSession
{
public:
    struct Monitor
    {
        QString name;
        QRect geometry;
    };

    WindowManagerSession(QSize rootSize, QList<Monitor> monitors);
    ~WindowManagerSession();
    WindowManagerSession(const WindowManagerSession &) = delete;
    WindowManagerSession &operator=(const WindowManagerSession &) = delete;

    // Starts the server, sets its monitors and starts the window manager; on success DISPLAY
    // names the server. False, with the reason in error(), when a program is missing or
    // does not start.
    [[nodiscard]] bool start();
    bool isRunning() const { return m_server > 0; }
    QString error() const { return m_error; }
    QString display() const { return m_display; }

    // Ends the window manager, or starts it again, while the server runs.
    void stopWindowManager();
    [[nodiscard]] bool startWindowManager();

    // Adds a monitor (a new screen for Qt), or takes one away, while the session runs.
    [[nodiscard]] bool addMonitor(const Monitor &monitor);
    [[nodiscard]] bool removeMonitor(const QString &name);

    // Runs a program against the session's display (xdotool, xrandr, ...) and waits for it
    // to end; true when it exits with 0. Its output goes nowhere.
    [[nodiscard]] bool run(const QStringList &command) const;

private:
    bool startServer(const QString &xvfb);
    bool startServerOn(const QString &xvfb, int display);
    void stop();

    QSize m_rootSize;
    QList<Monitor> m_monitors;
    QString m_display;
    QString m_error;
    pid_t m_server = 0;
    pid_t m_windowManager = 0;
};
