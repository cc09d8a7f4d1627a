#include "boardsettings.h"
#include "dialogprovider.h"
#include "frmscoreboard.h"
#include "keyboardstate.h"
#include "localclock.h"
#include "programinfo.h"
#include "services.h"
#include "settingsstore.h"
#include "soundplayer.h"

#include <QApplication>
#include <QDateTime>
#include <QScreen>

#include <cstdio>

namespace {

// For bench/measure-board: prints the wall-clock time of the board's first paint, so the
// script can measure from its own exec to the board on screen.
class ShownReporter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            std::printf("shown %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
            std::fflush(stdout);
            watched->removeEventFilter(this);
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zorvane"));
    QApplication::setApplicationVersion(QStringLiteral(ZORVANE_VERSION));

    QSettingsStore store;
    BoardSettings settings = LoadBoardSettings(store, programinfo::folder());
    std::unique_ptr<KeyboardState> keyboard = KeyboardState::createForPlatform();

    Services services;
    services.settings = &settings;
    services.store = &store;
    services.clock = LocalClock::system();
    services.keyboard = keyboard.get();
    QtDialogProvider dialogs;
    services.dialogs = &dialogs;
    services.makeSoundPlayer = [](QObject *parent) { return createSoundPlayer(parent); };
    services.programFolder = programinfo::folder();

    // A projector is what the board is for: it opens filling the screen.
    frmScoreBoard board(services);
    ShownReporter reporter;
    if (qEnvironmentVariableIsSet("ZORVANE_REPORT_SHOWN"))
        board.installEventFilter(&reporter);
    // Without a window manager nothing acts on "maximised", so the board also asks for the
    // whole available screen itself.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        board.setGeometry(screen->availableGeometry());
    board.showMaximized();
    return QApplication::exec();
}
