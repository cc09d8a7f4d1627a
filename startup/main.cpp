#include "forms/dialogprovider.h"
#include "livefeed/livefeed.h"
#include "options/frmoptions.h"
#include "platform/heappolicy.h"
#include "platform/keyboardstate.h"
#include "platform/localclock.h"
#include "platform/programinfo.h"
#include "platform/settingsstore.h"
#include "platform/soundplayer.h"
#include "platform/windowplacementstore.h"
#include "platform/windowsystem.h"
#include "scoreboard/journalfile.h"
#include "settings/boardsettings.h"
#include "settings/livefeedsettings.h"
#include "settings/services.h"
#include "startup/boardprobe.h"
#include "startup/frmhelp.h"
#include "startup/logo.h"
#include "startup/program.h"
#include "startup/version.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

namespace {

// For bench/measure-board: prints the wall-clock time of the board's first paint, so the
// script can measure from its own exec to the board on screen. It watches the whole
// application because the board is created later, by the splash.
class ShownReporter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("frmScoreBoard")) {
            std::printf("shown %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
            std::fflush(stdout);
            qApp->removeEventFilter(this);
        }
        return false;
    }
};

void reportFile(const char *what, const QString &path)
{
    std::printf("%s %s %s\n", what, qPrintable(path), QFileInfo(path).isFile() ? "found" : "missing");
}

} // namespace

int main(int argc, char *argv[])
{
    // The board runs all day: its memory must not creep from buzzer to buzzer.
    heappolicy::keepLargeBlocksOutOfTheHeap();
    // On a Wayland desktop with XWayland, X11 unless the user chose: the keys and NumLock
    // are read from the X keyboard.
    windowsystem::choosePlatform(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zorvane"));
    QApplication::setApplicationVersion(QString::fromLatin1(version::Text));
    // Ties the windows to the installed menu entry (and its icon) on Wayland.
    QGuiApplication::setDesktopFileName(QStringLiteral("zorvane"));
    // Every window of the program takes its icon from here.
    QApplication::setWindowIcon(logo::windowIcon());
    // The program decides itself when it ends: the splash closing on its way to the board
    // leaves no window open for a moment.
    QApplication::setQuitOnLastWindowClosed(false);

    QSettingsStore store;
    QSettingsPlacementStore placements;
    BoardSettings settings;
    const std::unique_ptr<KeyboardState> keyboard = KeyboardState::createForPlatform();
    QtDialogProvider dialogs;
    // Off unless the options enabled it; it starts serving once the board is there.
    LiveFeed liveFeed(settings, LoadLiveFeedSettings(store));
    Services services{
        .settings = settings,
        .store = store,
        .placements = placements,
        .clock = LocalClock::system(),
        .keyboard = *keyboard,
        .dialogs = dialogs,
        .makeSoundPlayer = [](QObject *parent) { return createSoundPlayer(parent); },
        .makeOptionsDialog = [&services, &liveFeed](QWidget *parent) { return new frmOptions(services, parent, &liveFeed); },
        .programFolder = programinfo::folder(),
    };

    ShownReporter reporter;
    if (qEnvironmentVariableIsSet("ZORVANE_REPORT_SHOWN"))
        app.installEventFilter(&reporter);
    // For the package tests: the folder the program found itself in and the files it uses
    // from there, as the settings and the help window have them, printed when it ends.
    if (qEnvironmentVariableIsSet("ZORVANE_REPORT_FILES")) {
        QObject::connect(&app, &QCoreApplication::aboutToQuit, [&services] {
            std::printf("folder %s\n", qPrintable(services.programFolder));
            reportFile("buzzer", services.settings.BuzzerFile);
            reportFile("help", frmHelp::helpFilePath(services.programFolder));
            std::fflush(stdout);
        });
    }
    // Ends an unattended run (package tests) after this many milliseconds.
    bool timed = false;
    const int quitAfter = qEnvironmentVariableIntValue("ZORVANE_QUIT_AFTER_MS", &timed);
    if (timed && quitAfter >= 0)
        QTimer::singleShot(quitAfter, &app, &QCoreApplication::quit);

    Program program(services);
    program.setJournalFile(JournalFile::defaultFilePath());
    BoardProbe::fromEnvironment(program, *keyboard, &program);
    QObject::connect(&program, &Program::finished, &app, &QCoreApplication::quit);
    QObject::connect(&program, &Program::boardCreated, &liveFeed, &LiveFeed::attachBoard);
    program.start(QCoreApplication::arguments().mid(1));
    return QApplication::exec();
}
