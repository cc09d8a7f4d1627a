/*
 * Runs an X server and openbox as child processes and lays named monitors over the server's root
 * window. The order in start matters: xrandr and openbox are clients of the server and need the
 * display name it reports, so the server comes first, then the monitors, then openbox. DISPLAY is
 * put into this process's own environment last, for an application created afterwards. Stopping
 * goes the other way round. The two process ids carry the state between the methods, and 0 means
 * not running.
 */
#include "support/windowmanagersession.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <vector>

extern char **environ;

namespace {

using namespace std::chrono_literals;
constexpr auto StartTimeout = 10s;

// Everything a child needs is built before fork(): after it, in a process with threads, the
// child may only call what is safe in a signal handler.
struct Command
{
    // Owns the bytes that argv and the DISPLAY entry of envp point to, so the Command must live
    // until the child has called execve.
    std::vector<QByteArray> storage;
    std::vector<char *> argv;
    std::vector<char *> envp;

    Command(const QString &program, const QStringList &arguments, const QString &display)
    {
        storage.push_back(QFile::encodeName(program));
        for (const QString &a : arguments)
            storage.push_back(a.toLocal8Bit());
        if (!display.isEmpty())
            storage.push_back("DISPLAY=" + display.toLocal8Bit());
        const size_t argc = arguments.size() + 1;
        for (size_t i = 0; i < argc; ++i)
            argv.push_back(storage[i].data());
        argv.push_back(nullptr);
        for (char **e = environ; *e; ++e) {
            // An inherited DISPLAY is left out when a new one is given, or the child would get
            // two. With an empty display the environment is passed on unchanged.
            if (display.isEmpty() || qstrncmp(*e, "DISPLAY=", 8) != 0)
                envp.push_back(*e);
        }
        // DISPLAY was pushed last, after the program and its arguments, so it is the back of
        // storage and lies beyond argc.
        if (!display.isEmpty())
            envp.push_back(storage.back().data());
        envp.push_back(nullptr);
    }
};

// Starts a program with no input and its output thrown away; keepFd stays open in it.
pid_t spawn(const Command &command, int keepFd = -1)
{
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // The kernel ends the child when its parent dies, so a crashed test leaves no server behind.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died between fork and prctl, that signal would never come; a changed parent id
    // shows it.
    if (getppid() != parent)
        _exit(127);
    const int devnull = open("/dev/null", O_RDWR);
    if (devnull >= 0) {
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
    }
    // Clears the close-on-exec flag, which would otherwise shut the descriptor at execve.
    if (keepFd >= 0)
        fcntl(keepFd, F_SETFD, 0);
    execve(command.argv[0], command.argv.data(), command.envp.data());
    // Reached when execve failed. _exit skips the exit handlers and buffered output copied from
    // the parent.
    _exit(127);
}

// Waits for a child to end: its exit status, or -1 when it was still running at the end of
// the timeout (it is then left running).
int waitFor(pid_t pid, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // A child ended by a signal gives 128, so it looks neither successful nor still running.
        if (r == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        if (r < 0)
            return 128;
        // Checked after waitpid, so even a timeout of 0 looks at the child once.
        if (std::chrono::steady_clock::now() > end)
            return -1;
        QThread::msleep(10);
    }
}

void terminate(pid_t pid)
{
    // kill with 0 or a negative id would signal whole process groups, so an id of 0 or a failed
    // fork stops here.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    if (waitFor(pid, 5s) == -1) {
        // Five seconds after SIGTERM the child is forced to end; the second wait collects it, so
        // no zombie stays.
        kill(pid, SIGKILL);
        waitFor(pid, 5s);
    }
}

QString monitorSpec(const WindowManagerSession::Monitor &m)
{
    // Sizes in millimetres as at 96 dots per inch.
    const auto mm = [](int px) { return int(px * 25.4 / 96 + 0.5); };
    // Width/mm x height/mm + x + y, as xrandr expects: 1920 by 1080 at 1280,0 gives
    // 1920/508x1080/286+1280+0.
    return QStringLiteral("%1/%2x%3/%4+%5+%6")
        .arg(m.geometry.width())
        .arg(mm(m.geometry.width()))
        .arg(m.geometry.height())
        .arg(mm(m.geometry.height()))
        .arg(m.geometry.x())
        .arg(m.geometry.y());
}

} // namespace

WindowManagerSession::WindowManagerSession(QSize rootSize, QList<Monitor> monitors)
    : m_rootSize(rootSize)
    , m_monitors(std::move(monitors))
{
}

WindowManagerSession::~WindowManagerSession()
{
    stop();
}

void WindowManagerSession::stop()
{
    // The window manager is a client of the server, so it goes first.
    stopWindowManager();
    terminate(m_server);
    m_server = 0;
}

bool WindowManagerSession::start()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    QStringList missing;
    if (xvfb.isEmpty())
        missing << QStringLiteral("Xvfb (Debian package xvfb)");
    if (openbox.isEmpty())
        missing << QStringLiteral("openbox (Debian package openbox)");
    if (QStandardPaths::findExecutable(QStringLiteral("xrandr")).isEmpty())
        missing << QStringLiteral("xrandr (Debian package x11-xserver-utils)");
    if (!missing.isEmpty()) {
        m_error = QStringLiteral("not installed: ") + missing.join(QStringLiteral(", "));
        return false;
    }
    if (!startServer(xvfb))
        return false;

    // The first monitor takes the server's one output, so that no monitor for the whole
    // root window is left beside them.
    for (qsizetype i = 0; i < m_monitors.size(); ++i) {
        const Monitor &m = m_monitors.at(i);
        if (!run({QStringLiteral("xrandr"), QStringLiteral("--setmonitor"), m.name, monitorSpec(m),
                  i == 0 ? QStringLiteral("screen") : QStringLiteral("none")})) {
            m_error = QStringLiteral("xrandr could not set the monitor ") + m.name;
            stop();
            return false;
        }
    }

    if (!startWindowManager()) {
        m_error = QStringLiteral("openbox did not start");
        stop();
        return false;
    }
    // Set after the last step that can fail, so a failed start leaves the environment alone.
    qputenv("DISPLAY", m_display.toLocal8Bit());
    return true;
}

bool WindowManagerSession::startWindowManager()
{
    // Makes a repeated call harmless: a window manager already started is kept.
    if (m_windowManager > 0)
        return true;
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty() || m_server <= 0)
        return false;
    // It sets its EWMH properties before it is ready to frame windows; what it runs at
    // startup runs once it is.
    const QString ready = QStringLiteral("%1/zorvane-openbox-%2-%3")
                              .arg(QDir::tempPath())
                              .arg(getpid())
                              .arg(m_display.mid(1));
    // A marker left from an earlier run would end the wait below at once.
    QFile::remove(ready);
    m_windowManager = spawn(Command(openbox,
                                    {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                                     QStringLiteral("touch '%1'").arg(ready)},
                                    m_display));
    const auto end = std::chrono::steady_clock::now() + StartTimeout;
    while (m_windowManager > 0 && !QFile::exists(ready)) {
        // The 10 ms wait paces the loop and also notices when openbox has ended, since a result
        // other than -1 means it is gone.
        if (waitFor(m_windowManager, 10ms) != -1 || std::chrono::steady_clock::now() > end) {
            terminate(m_windowManager);
            m_windowManager = 0;
        }
    }
    QFile::remove(ready);
    return m_windowManager > 0;
}

void WindowManagerSession::stopWindowManager()
{
    terminate(m_windowManager);
    m_windowManager = 0;
}

bool WindowManagerSession::startServer(const QString &xvfb)
{
    const QByteArray range = qgetenv("ZORVANE_TEST_DISPLAYS");
    if (!range.isEmpty()) {
        const QList<QByteArray> bounds = range.split('-');
        bool okLow = false;
        bool okHigh = false;
        const int low = bounds.value(0).toInt(&okLow);
        // A single number is a range of one: 140 tries that display alone, 140-149 tries ten in
        // turn.
        const int high = bounds.size() == 2 ? bounds.value(1).toInt(&okHigh) : low;
        if (!okLow || (bounds.size() == 2 && !okHigh) || low < 0 || high < low) {
            m_error = QStringLiteral("ZORVANE_TEST_DISPLAYS is not a range like 140-149: ") + QString::fromLocal8Bit(range);
            return false;
        }
        for (int n = low; n <= high; ++n) {
            if (startServerOn(xvfb, n))
                return true;
        }
        m_error = QStringLiteral("no free X display in %1").arg(QString::fromLocal8Bit(range));
        return false;
    }
    return startServerOn(xvfb, -1);
}

// On the given display, or (-1) on the first free one, which the server reports through a
// pipe once it accepts connections.
bool WindowManagerSession::startServerOn(const QString &xvfb, int display)
{
    // A lock file or socket marks the display as taken, so no server is started just to fail on
    // it.
    if (display >= 0
        && (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(display))
            || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)))) {
        return false;
    }
    int fds[2] = {-1, -1};
    // Both ends close on exec, so other children don't inherit them; spawn lifts this for the
    // write end it is given.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        m_error = QStringLiteral("no pipe for Xvfb");
        return false;
    }
    const QString screen = QStringLiteral("%1x%2x24").arg(m_rootSize.width()).arg(m_rootSize.height());
    // -noreset: the monitors belong to the server's state, which would otherwise be reset
    // whenever its last client leaves.
    QStringList arguments{QStringLiteral("-displayfd"), QString::number(fds[1]), QStringLiteral("-noreset"),
                          QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                          QStringLiteral("0"), screen};
    if (display >= 0)
        arguments.prepend(QStringLiteral(":%1").arg(display));
    m_server = spawn(Command(xvfb, arguments, QString()), fds[1]);
    // With the parent's copy closed, the server holds the write end, and read reports end of file
    // as soon as it dies instead of the loop running to the timeout.
    close(fds[1]);

    QByteArray number;
    const auto end = std::chrono::steady_clock::now() + StartTimeout;
    while (!number.endsWith('\n') && std::chrono::steady_clock::now() < end) {
        pollfd p{fds[0], POLLIN, 0};
        // Nothing to read within 100 ms, or a failed poll: go round again and check the deadline.
        if (poll(&p, 1, 100) <= 0)
            continue;
        char buffer[16];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break; // the server ended before it was ready: the display is taken
        // The number may come in pieces, so they are gathered until the newline.
        number.append(buffer, n);
    }
    close(fds[0]);
    bool ok = false;
    const int started = number.trimmed().toInt(&ok);
    // A number alone isn't enough: the server must also still be running after reporting it.
    if (m_server <= 0 || !ok || waitFor(m_server, 0ms) != -1) {
        if (m_server > 0)
            terminate(m_server);
        m_server = 0;
        m_error = QStringLiteral("Xvfb did not start");
        return false;
    }
    m_display = QStringLiteral(":%1").arg(started);
    return true;
}

bool WindowManagerSession::run(const QStringList &command) const
{
    if (command.isEmpty())
        return false;
    const QString program = QStandardPaths::findExecutable(command.first());
    if (program.isEmpty())
        return false;
    const pid_t pid = spawn(Command(program, command.mid(1), m_display));
    if (pid <= 0)
        return false;
    const int status = waitFor(pid, StartTimeout);
    if (status == -1) {
        // A command still running after StartTimeout is ended rather than left behind, and counts
        // as failed.
        terminate(pid);
        return false;
    }
    return status == 0;
}

bool WindowManagerSession::addMonitor(const Monitor &monitor)
{
    // No output is attached, as for the monitors after the first in start.
    return run({QStringLiteral("xrandr"), QStringLiteral("--setmonitor"), monitor.name, monitorSpec(monitor),
                QStringLiteral("none")});
}

bool WindowManagerSession::removeMonitor(const QString &name)
{
    return run({QStringLiteral("xrandr"), QStringLiteral("--delmonitor"), name});
}
