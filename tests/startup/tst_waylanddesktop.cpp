// The real program on a Wayland desktop, under Weston: which window system it takes, and
// that keys reach it and act on Wayland alone. Weston is started and stopped here, with a
// runtime folder of its own; the program reports what it shows through ZORVANE_STATE_FILE.
//
// Keys come from outside the program. A headless Weston has no input at all, so for keys
// on Wayland alone Weston runs with its X11 back end, as a window on the test command's X
// server: the test types into that window through XTest, and Weston passes the keys to the
// program as wl_keyboard events. Under XWayland the test types into the X server Weston
// started.

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Xlib last: its macros clash with names in Qt headers.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

constexpr int StartTimeoutMs = 20000;

// Asks a process to end, and kills it if it does not.
void stopProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
}

// One Weston, in a runtime folder of its own; stopped when destroyed.
class Weston
{
public:
    ~Weston() { stop(); }

    // Starts weston with the back end and options given; waits for its socket and, with
    // --xwayland, for the X server's display name. False, with the reason in error, when it
    // does not come up.
    [[nodiscard]] bool start(const QStringList &options)
    {
        if (!m_dir.isValid()) {
            error = QStringLiteral("no temporary folder");
            return false;
        }
        // Wayland wants its runtime folder private.
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_log = m_dir.filePath(QStringLiteral("weston.log"));
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(m_dir.filePath(QStringLiteral("weston.out")));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        m_process.setProcessEnvironment(env);
        // No on-screen keyboard: Weston's own (weston-keyboard) is an input method, which may
        // take the keys typed for the board.
        const QString config = m_dir.filePath(QStringLiteral("weston.ini"));
        QFile ini(config);
        if (!ini.open(QIODevice::WriteOnly) || ini.write("[input-method]\npath=\n") < 0) {
            error = QStringLiteral("cannot write ") + config;
            return false;
        }
        ini.close();
        m_process.start(QStringLiteral("weston"),
                        QStringList{QStringLiteral("--socket=") + socketName, QStringLiteral("--idle-time=0"),
                                    QStringLiteral("--log=") + m_log, QStringLiteral("--config=") + config}
                            + options);
        if (!m_process.waitForStarted()) {
            error = QStringLiteral("weston did not start: ") + m_process.errorString();
            return false;
        }
        const bool xwayland = options.contains(QStringLiteral("--xwayland"));
        static const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
        QDeadlineTimer deadline(StartTimeoutMs);
        while (!deadline.hasExpired()) {
            if (m_process.state() != QProcess::Running) {
                error = QStringLiteral("weston ended: ") + logText();
                return false;
            }
            if (QFile::exists(m_dir.filePath(socketName))) {
                if (!xwayland)
                    return true;
                const QRegularExpressionMatch m = listening.match(logText());
                if (m.hasMatch()) {
                    xDisplay = m.captured(1);
                    return true;
                }
            }
            QTest::qWait(50);
        }
        error = QStringLiteral("weston did not come up: ") + logText();
        return false;
    }

    void stop() { stopProcess(m_process); }

    QString logText() const
    {
        QFile f(m_log);
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }

    QString runtimeDir() const { return m_dir.path(); }

    const QString socketName = QStringLiteral("wayland-zorvane-test");
    QString xDisplay; // XWayland's display, with --xwayland
    QString error;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_log;
};

// The program, with a home of its own and its state written to a file.
class Board
{
public:
    ~Board() { stop(); }

    // Stored settings the program starts from, as "Section/Key" = value.
    QMap<QString, QString> settings;

    [[nodiscard]] bool start(QProcessEnvironment env, const QStringList &arguments)
    {
        if (!m_home.isValid())
            return false;
        const QString config = m_home.filePath(QStringLiteral(".config"));
        QDir().mkpath(config + QStringLiteral("/Zorvane"));
        if (!settings.isEmpty()) {
            QFile file(config + QStringLiteral("/Zorvane/Zorvane.conf"));
            if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
                return false;
            QString section;
            for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
                const QString s = it.key().section(QLatin1Char('/'), 0, 0);
                if (s != section) {
                    file.write(QStringLiteral("[%1]\n").arg(s).toUtf8());
                    section = s;
                }
                file.write(QStringLiteral("%1=%2\n").arg(it.key().section(QLatin1Char('/'), 1), it.value()).toUtf8());
            }
        }
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.insert(QStringLiteral("ZORVANE_STATE_FILE"), m_home.filePath(QStringLiteral("state")));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(m_home.filePath(QStringLiteral("program.out")));
        m_process.start(QStringLiteral(BUILT_PROGRAM_DIR "/zorvane"), QStringList{QStringLiteral("bypass")} + arguments);
        return m_process.waitForStarted();
    }

    void stop() { stopProcess(m_process); }

    bool running() const { return m_process.state() == QProcess::Running; }

    // One value of the state the program wrote last; empty before it wrote one.
    QString value(const QString &name) const
    {
        QFile file(m_home.filePath(QStringLiteral("state")));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            if (line.section(QLatin1Char(' '), 0, 0) == name)
                return line.section(QLatin1Char(' '), 1);
        }
        return {};
    }

    QString output() const
    {
        QFile f(m_home.filePath(QStringLiteral("program.out")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }

private:
    QTemporaryDir m_home;
    QProcess m_process;
};

// A connection to an X server of the test's own, for typing keys into it (XTest: one press
// and release per key, nothing added) and reading its NumLock.
class XKeyboard
{
public:
    ~XKeyboard()
    {
        if (m_dpy)
            XCloseDisplay(m_dpy);
    }

    [[nodiscard]] bool open(const QString &display)
    {
        m_dpy = XOpenDisplay(display.toLocal8Bit().constData());
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        return m_dpy && XTestQueryExtension(m_dpy, &eventBase, &errorBase, &major, &minor);
    }

    // Keys by their keysym names ("s", "F5", "KP_3"), each pressed and released, into the
    // window with the X focus.
    [[nodiscard]] bool type(const QStringList &names)
    {
        for (const QString &name : names) {
            const KeySym sym = XStringToKeysym(name.toLatin1().constData());
            const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(m_dpy, sym);
            if (code == 0)
                return false;
            XTestFakeKeyEvent(m_dpy, code, True, CurrentTime);
            XTestFakeKeyEvent(m_dpy, code, False, CurrentTime);
            XSync(m_dpy, False);
            QTest::qWait(30);
        }
        return true;
    }

    // The NumLock light; false when the server cannot tell.
    [[nodiscard]] bool numLock(bool *on)
    {
        Bool lit = False;
        const Atom name = XInternAtom(m_dpy, "Num Lock", False);
        if (!XkbGetNamedIndicator(m_dpy, name, nullptr, &lit, nullptr, nullptr))
            return false;
        *on = lit;
        return true;
    }

    // Gives the X focus to the first top-level window of that class.
    [[nodiscard]] bool focusWindowOfClass(const QString &className)
    {
        ::Window root = 0, parent = 0;
        ::Window *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_dpy, DefaultRootWindow(m_dpy), &root, &parent, &children, &count))
            return false;
        ::Window found = 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            XClassHint hint{};
            if (XGetClassHint(m_dpy, children[i], &hint)) {
                if (hint.res_class && className == QLatin1String(hint.res_class))
                    found = children[i];
                XFree(hint.res_name);
                XFree(hint.res_class);
            }
        }
        XFree(children);
        if (!found)
            return false;
        XSetInputFocus(m_dpy, found, RevertToParent, CurrentTime);
        XSync(m_dpy, False);
        return true;
    }

    // For a failure message: which window has the X keyboard focus, and whether another
    // client holds the keyboard grabbed (keys then go to it, whatever the focus).
    QString keyboardReport()
    {
        ::Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_dpy, &focus, &revert);
        QString owner = QStringLiteral("window 0x%1").arg(focus, 0, 16);
        XClassHint hint{};
        if (focus > PointerRoot && XGetClassHint(m_dpy, focus, &hint)) {
            owner += QStringLiteral(" (%1)").arg(QString::fromLatin1(hint.res_class ? hint.res_class : ""));
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
        const int grab = XGrabKeyboard(m_dpy, DefaultRootWindow(m_dpy), False, GrabModeAsync, GrabModeAsync, CurrentTime);
        if (grab == GrabSuccess)
            XUngrabKeyboard(m_dpy, CurrentTime);
        XSync(m_dpy, False);
        return QStringLiteral("X focus on %1; %2").arg(owner, grab == AlreadyGrabbed ? QStringLiteral("another client holds the keyboard grabbed")
                                                                                     : QStringLiteral("no keyboard grab"));
    }

private:
    Display *m_dpy = nullptr;
};

} // namespace

class tst_WaylandDesktop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void platformUnderWeston_data();
    void platformUnderWeston();
    void xwaylandKeysAndNumLockAsOnX11();
    void keysOnWaylandAlone();
};

void tst_WaylandDesktop::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty())
        QSKIP("weston is not installed (Debian package weston): the Wayland desktop tests need it");
    QVERIFY2(QFile::exists(QStringLiteral(BUILT_PROGRAM_DIR "/zorvane")), BUILT_PROGRAM_DIR "/zorvane");
}

// Which platform the real program takes under Weston, with and without XWayland, and with
// the user's own choice; the keyboard state is readable exactly where it runs on X11.
void tst_WaylandDesktop::platformUnderWeston_data()
{
    QTest::addColumn<bool>("xwayland");
    QTest::addColumn<QString>("qpaPlatform"); // empty: not set
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("numLockReadable");
    QTest::newRow("Wayland alone") << false << QString() << QStringList() << "wayland" << "0";
    QTest::newRow("Wayland with XWayland: X11") << true << QString() << QStringList() << "xcb" << "1";
    QTest::newRow("XWayland there, QT_QPA_PLATFORM=wayland")
        << true << QStringLiteral("wayland") << QStringList() << "wayland" << "0";
    QTest::newRow("XWayland there, -platform wayland")
        << true << QString() << QStringList{QStringLiteral("-platform"), QStringLiteral("wayland")} << "wayland"
        << "0";
}

void tst_WaylandDesktop::platformUnderWeston()
{
    QFETCH(bool, xwayland);
    QFETCH(QString, qpaPlatform);
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QFETCH(QString, numLockReadable);

    Weston weston;
    QStringList options{QStringLiteral("--backend=headless-backend.so")};
    if (xwayland)
        options << QStringLiteral("--xwayland");
    QVERIFY2(weston.start(options), qPrintable(weston.error));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), weston.runtimeDir());
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), weston.socketName);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("XDG_SESSION_TYPE"));
    if (!qpaPlatform.isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), qpaPlatform);
    if (xwayland)
        env.insert(QStringLiteral("DISPLAY"), weston.xDisplay);
    else
        env.remove(QStringLiteral("DISPLAY"));

    Board board;
    QVERIFY(board.start(env, arguments));
    QTRY_VERIFY2_WITH_TIMEOUT(!board.value(QStringLiteral("tledGame")).isEmpty() || !board.running(),
                              "the board did not come up", StartTimeoutMs);
    QVERIFY2(board.running(), qPrintable(board.output()));
    QCOMPARE(board.value(QStringLiteral("platform")), platform);
    QCOMPARE(board.value(QStringLiteral("numLockReadable")), numLockReadable);
    QCOMPARE(board.value(QStringLiteral("tledGame")), QStringLiteral("600 60,1"));
}

// Under XWayland the program is an X11 client like any other: keys typed into that X server
// act, and the NumLock policy holds NumLock on there.
void tst_WaylandDesktop::xwaylandKeysAndNumLockAsOnX11()
{
    Weston weston;
    QVERIFY2(weston.start({QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--xwayland")}),
             qPrintable(weston.error));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), weston.runtimeDir());
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), weston.socketName);
    env.insert(QStringLiteral("DISPLAY"), weston.xDisplay);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("XDG_SESSION_TYPE"));

    XKeyboard keyboard;
    QVERIFY(keyboard.open(weston.xDisplay));
    bool numLock = true;
    QVERIFY(keyboard.numLock(&numLock));
    if (numLock)
        QVERIFY(keyboard.type({QStringLiteral("Num_Lock")}));

    Board board;
    board.settings.insert(QStringLiteral("KeySettings/NumLockForce"), QStringLiteral("1")); // keep on
    QVERIFY(board.start(env, {}));
    QTRY_VERIFY2_WITH_TIMEOUT(!board.value(QStringLiteral("tledGame")).isEmpty() || !board.running(),
                              "the board did not come up", StartTimeoutMs);
    QCOMPARE(board.value(QStringLiteral("platform")), QStringLiteral("xcb"));

    QVERIFY(keyboard.type({QStringLiteral("s"), QStringLiteral("F5")}));
    QTRY_COMPARE_WITH_TIMEOUT(board.value(QStringLiteral("nledHome1")), QStringLiteral("1"), StartTimeoutMs);
    QCOMPARE(board.value(QStringLiteral("running")), QStringLiteral("1"));

    // NumLock on, then off again: the release of the second press puts it back on.
    QVERIFY(keyboard.type({QStringLiteral("Num_Lock")}));
    QTRY_VERIFY_WITH_TIMEOUT(keyboard.numLock(&numLock) && numLock, StartTimeoutMs);
    QVERIFY(keyboard.type({QStringLiteral("Num_Lock")}));
    // The policy's own press reaches the board too: 2 + 2 + 1.
    QTRY_COMPARE_WITH_TIMEOUT(board.value(QStringLiteral("keysPressed")), QStringLiteral("5"), StartTimeoutMs);
    QVERIFY(keyboard.numLock(&numLock));
    QVERIFY2(numLock, "the NumLock policy did not hold NumLock on under XWayland");
}

// Wayland alone: keys through Weston reach the program as Qt keys, which map to the commands
// and digits; the NumLock policy (keep on) is left out, so NumLock stays as the keys left it.
void tst_WaylandDesktop::keysOnWaylandAlone()
{
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        QSKIP("needs an X server (the test command's Xvfb) to host Weston's X11 back end");
    XKeyboard keyboard;
    QVERIFY2(keyboard.open(display), "cannot type into the X server of DISPLAY");

    // Start from NumLock off on the X server the keys come from; it ends as it began.
    bool numLock = true;
    QVERIFY(keyboard.numLock(&numLock));
    const bool numLockBefore = numLock;
    if (numLock)
        QVERIFY(keyboard.type({QStringLiteral("Num_Lock")}));

    Weston weston;
    QVERIFY2(weston.start({QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--use-pixman"),
                           QStringLiteral("--width=1024"), QStringLiteral("--height=700")}),
             qPrintable(weston.error));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), weston.runtimeDir());
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), weston.socketName);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    env.remove(QStringLiteral("DISPLAY"));
    Board board;
    board.settings.insert(QStringLiteral("KeySettings/NumLockForce"), QStringLiteral("1")); // keep on
    QVERIFY(board.start(env, {}));
    QTRY_VERIFY2_WITH_TIMEOUT(board.value(QStringLiteral("focus")) == QLatin1String("tledGame") || !board.running(),
                              "the board did not come up with the focus on the clock", StartTimeoutMs);
    QCOMPARE(board.value(QStringLiteral("platform")), QStringLiteral("wayland"));
    QCOMPARE(board.value(QStringLiteral("numLockReadable")), QStringLiteral("0"));

    // Weston's window takes the X keyboard; Weston hands the keys to the board once it has
    // given the board's window keyboard focus, which a busy machine may delay.
    QVERIFY(keyboard.focusWindowOfClass(QStringLiteral("Weston Compositor")));
    QTRY_VERIFY2_WITH_TIMEOUT(board.value(QStringLiteral("keyboardFocus")) == QLatin1String("1"),
                              "Weston never gave the board the keyboard", StartTimeoutMs);

    QStringList keys{QStringLiteral("s"), QStringLiteral("F5"), QStringLiteral("F5"), QStringLiteral("F6")};
    // Tab to the home score of game 1; 12 and Enter.
    keys << QStringLiteral("Tab") << QStringLiteral("1") << QStringLiteral("2") << QStringLiteral("Return");
    // On to the period; NumLock on and the keypad's 3, then NumLock off, which the policy
    // would switch straight back on under X11: the keypad's 4 key then typed a 4, but with
    // NumLock left off it is the left arrow.
    keys << QStringLiteral("Tab") << QStringLiteral("Tab") << QStringLiteral("Num_Lock") << QStringLiteral("KP_3")
         << QStringLiteral("Num_Lock") << QStringLiteral("KP_4");
    // Now and then Weston's X11 back end drops what is typed on the test X server right after
    // it took the X keyboard, so a Shift, which the board ignores, goes first until one gets
    // through; then the keys proper.
    const QString none = QStringLiteral("0");
    for (int attempt = 0; attempt < 5 && board.value(QStringLiteral("keysPressed")) == none; ++attempt) {
        if (attempt > 0)
            qInfo("no key reached the board yet: giving Weston the X keyboard again");
        QVERIFY(keyboard.focusWindowOfClass(QStringLiteral("Weston Compositor")));
        QVERIFY(keyboard.type({QStringLiteral("Shift_L")}));
        (void)QTest::qWaitFor([&] { return board.value(QStringLiteral("keysPressed")) != none; }, 3000);
    }
    const int probes = board.value(QStringLiteral("keysPressed")).toInt();
    if (probes == 0)
        qInfo("Weston's log:\n%s", qPrintable(weston.logText()));
    QVERIFY2(probes > 0, qPrintable(QStringLiteral("no key typed into Weston reached the board: ") + keyboard.keyboardReport()));
    QCOMPARE(board.value(QStringLiteral("running")), QStringLiteral("0"));

    QVERIFY(keyboard.type(keys));
    QTRY_COMPARE_WITH_TIMEOUT(board.value(QStringLiteral("keysPressed")), QString::number(probes + keys.size()),
                              StartTimeoutMs);
    QCOMPARE(board.value(QStringLiteral("running")), QStringLiteral("1"));
    QCOMPARE(board.value(QStringLiteral("nledHome1")), QStringLiteral("12"));
    QCOMPARE(board.value(QStringLiteral("nledVisitor1")), QStringLiteral("1"));
    QCOMPARE(board.value(QStringLiteral("focus")), QStringLiteral("nledPeriod"));
    QCOMPARE(board.value(QStringLiteral("nledPeriod")), QStringLiteral("3"));
    QVERIFY(board.running());
    QVERIFY(keyboard.numLock(&numLock));
    QVERIFY2(!numLock, "NumLock was switched back on although the keyboard state is not readable");

    board.stop();
    weston.stop();
    if (numLockBefore)
        QVERIFY(keyboard.type({QStringLiteral("Num_Lock")}));
}

QTEST_GUILESS_MAIN(tst_WaylandDesktop)
#include "tst_waylanddesktop.moc"
