/*
 * Checks how the program picks its Qt platform plugin, in two layers. preferredPlatform() gets the
 * environment values and the arguments as parameters, so a table can cover the combinations
 * without touching the environment. choosePlatform() is then run against the real variables and
 * must put the answer into QT_QPA_PLATFORM. An empty answer means that the variable is left alone
 * and Qt decides. The second test changes this process's environment step by step, so the order of
 * its steps matters.
 */
#include "platform/windowsystem.h"

#include <QTest>

// Which Qt platform the program asks for before its application object exists.
class tst_WindowSystem : public QObject
{
    Q_OBJECT

private slots:
    void preferredPlatform_data();
    void preferredPlatform();
    void choosePlatformSetsTheEnvironment();
};

void tst_WindowSystem::preferredPlatform_data()
{
    // The first three columns stand for the values of QT_QPA_PLATFORM, WAYLAND_DISPLAY and
    // DISPLAY, with empty meaning not set.
    QTest::addColumn<QByteArray>("qpaPlatform");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("expected");
    const QStringList plain{QStringLiteral("zorvane")};
    const QStringList bypass{QStringLiteral("zorvane"), QStringLiteral("bypass")};
    // Qt tries the names in the list from left to right, so Wayland remains the fallback if the
    // X11 plugin cannot start. The list is expected only when both displays are there.
    QTest::newRow("Wayland with XWayland: X11 first") << QByteArray() << QByteArray("wayland-0") << QByteArray(":0")
                                                      << plain << QByteArray("xcb;wayland");
    QTest::newRow("with the bypass argument too") << QByteArray() << QByteArray("wayland-1") << QByteArray(":1")
                                                  << bypass << QByteArray("xcb;wayland");
    QTest::newRow("Wayland alone: Qt's choice") << QByteArray() << QByteArray("wayland-0") << QByteArray()
                                                << plain << QByteArray();
    QTest::newRow("X11 alone: Qt's choice") << QByteArray() << QByteArray() << QByteArray(":0") << plain
                                            << QByteArray();
    QTest::newRow("nothing at all") << QByteArray() << QByteArray() << QByteArray() << plain << QByteArray();
    QTest::newRow("user chose wayland") << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0")
                                        << plain << QByteArray();
    QTest::newRow("user chose offscreen") << QByteArray("offscreen") << QByteArray("wayland-0")
                                          << QByteArray(":0") << plain << QByteArray();
    // A platform given on the command line is the user's choice, like the variable, so the answer
    // is empty. Qt takes the option with one dash or two.
    QTest::newRow("-platform argument")
        << QByteArray() << QByteArray("wayland-0") << QByteArray(":0")
        << QStringList{QStringLiteral("zorvane"), QStringLiteral("-platform"), QStringLiteral("wayland")}
        << QByteArray();
    QTest::newRow("--platform argument after bypass")
        << QByteArray() << QByteArray("wayland-0") << QByteArray(":0")
        << QStringList{QStringLiteral("zorvane"), QStringLiteral("bypass"), QStringLiteral("--platform"),
                       QStringLiteral("wayland")}
        << QByteArray();
    // Qt reads no platform from a -platform without a name.
    QTest::newRow("-platform without a name")
        << QByteArray() << QByteArray("wayland-0") << QByteArray(":0")
        << QStringList{QStringLiteral("zorvane"), QStringLiteral("-platform")} << QByteArray("xcb;wayland");
    // Here "-platform" stands at index 0, the program's name. A search that began there would take
    // "x" for a platform and give an empty answer.
    QTest::newRow("the program's own name is no argument")
        << QByteArray() << QByteArray("wayland-0") << QByteArray(":0")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("x")} << QByteArray("xcb;wayland");
}

void tst_WindowSystem::preferredPlatform()
{
    QFETCH(QByteArray, qpaPlatform);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, display);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, expected);
    QCOMPARE(windowsystem::preferredPlatform(qpaPlatform, waylandDisplay, display, arguments), expected);
}

void tst_WindowSystem::choosePlatformSetsTheEnvironment()
{
    // A writable array, because argv holds pointers to non-const char and a string literal does
    // not convert to that.
    char name[] = "zorvane";
    char *argv[] = {name, nullptr};
    // The variable may be set where the tests run, for example to offscreen, and would then count
    // as a choice already made.
    qunsetenv("QT_QPA_PLATFORM");
    qputenv("WAYLAND_DISPLAY", "wayland-7");
    qputenv("DISPLAY", ":7");
    windowsystem::choosePlatform(1, argv);
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("xcb;wayland"));

    // A choice already made stays.
    qputenv("QT_QPA_PLATFORM", "wayland");
    // Both displays are still set, so only the existing value keeps "xcb;wayland" from being
    // written.
    windowsystem::choosePlatform(1, argv);
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("wayland"));

    // The step before left "wayland" in the variable. With DISPLAY gone as well, Wayland is alone
    // and nothing may be written, so the check asks whether the variable is set and not whether it
    // is empty.
    qunsetenv("QT_QPA_PLATFORM");
    qunsetenv("DISPLAY");
    windowsystem::choosePlatform(1, argv);
    QVERIFY(!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"));
}

// No application object: the choice is made before one exists, and this test changes the
// variables a GUI application would read.
int main(int argc, char *argv[])
{
    tst_WindowSystem test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_windowsystem.moc"
