// The board and the help window under a real window manager (openbox) on an X server of the
// test's own, split into two screens: a primary monitor and a projector beside it.

#include "startupfixture.h"

#include "core/extender.h"
#include "forms/windowplacer.h"
#include "leddisplay/numberled.h"
#include "platform/windowmanager.h"
#include "scoreboard/frmscoreboard.h"
#include "startup/frmhelp.h"
#include "support/windowmanagersession.h"

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using tempiva::NumberLED;

Q_DECLARE_METATYPE(WindowPlacement::State)

namespace {

const QString Primary = QStringLiteral("LEFT");
const QString Projector = QStringLiteral("RIGHT");
const QRect PrimaryArea(0, 0, 1280, 720);
const QRect ProjectorArea(1280, 0, 1920, 1080);
const QString BoardKey = QStringLiteral("Board");

WindowManagerSession *g_session = nullptr;

QScreen *screenNamed(const QString &name)
{
    for (QScreen *s : QGuiApplication::screens()) {
        if (s->name() == name)
            return s;
    }
    return nullptr;
}

// Records the viewer's size at the first time it is painted.
class FirstPaint : public QObject
{
public:
    QSize viewerSize;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !viewerSize.isValid())
            viewerSize = static_cast<QWidget *>(watched)->parentWidget()->size();
        return false;
    }
};

} // namespace

class tst_WindowManager : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<StartupFixture> fx;
    frmScoreBoard *board = nullptr;

    [[nodiscard]] bool openBoard()
    {
        fx->program->start({QStringLiteral("bypass")});
        board = fx->program->board();
        return board && QTest::qWaitForWindowExposed(board);
    }

    // A key pressed and released on the X server's keyboard, as the operator would.
    [[nodiscard]] static bool press(const char *key)
    {
        return g_session->run({QStringLiteral("xdotool"), QStringLiteral("key"), QLatin1String(key)});
    }

    [[nodiscard]] static bool savePlacement(StartupFixture &f, const QString &screen, WindowPlacement::State state,
                                            const QRect &normal)
    {
        return f.placements.save(BoardKey, WindowPlacement{screen, state, normal});
    }

    // The window manager has framed the window: it has a title bar.
    [[nodiscard]] bool framed() const { return board->frameGeometry().top() < board->geometry().top(); }

private slots:
    void initTestCase()
    {
        if (!g_session->isRunning())
            QSKIP(qPrintable(QStringLiteral("needs Xvfb, xrandr and openbox: ") + g_session->error()));
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("needs xdotool (Debian package xdotool) to press keys");
        QTRY_VERIFY_WITH_TIMEOUT(platform::windowManagerSizesWindows(), 10000);
        QTRY_COMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::primaryScreen()->name(), Primary);
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), PrimaryArea);
        QVERIFY(screenNamed(Projector));
        QCOMPARE(screenNamed(Projector)->geometry(), ProjectorArea);
    }

    void init() { fx = std::make_unique<StartupFixture>(); }

    void cleanup()
    {
        if (board)
            board->close();
        board = nullptr;
        fx.reset();
        // A test that unplugged the projector plugs it back in, one that ended the window
        // manager starts it again.
        if (!screenNamed(Projector) && g_session->addMonitor({Projector, ProjectorArea}))
            QTRY_VERIFY(screenNamed(Projector));
        QVERIFY(g_session->startWindowManager());
        QTRY_VERIFY_WITH_TIMEOUT(platform::windowManagerSizesWindows(), 10000);
    }

    // The first time the board fills the primary screen. Un-maximised, it is a window of
    // about two thirds of the screen, centred, with its title bar on the screen, so that it
    // can be dragged onto the projector.
    void firstStartMaximisedThenADraggableWindow()
    {
        QVERIFY(openBoard());
        QTRY_VERIFY(board->isMaximized());
        QTRY_COMPARE(board->screen()->name(), Primary);
        QTRY_COMPARE(board->frameGeometry(), PrimaryArea);

        // As the title bar's button would: the window manager picks the size it goes back to.
        board->showNormal();
        QTRY_VERIFY(!board->isMaximized());
        QTRY_COMPARE(QRect(board->frameGeometry().topLeft(), board->size()),
                     WindowPlacer::defaultNormal(PrimaryArea, QSize(632, 453)));
        QVERIFY(framed());
        const QRect frame = board->frameGeometry();
        const QRect inside = board->geometry();
        QVERIFY2(PrimaryArea.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y())
                                                             .arg(frame.width()).arg(frame.height())));
        QVERIFY(inside.width() >= 632 && inside.height() >= 453);
        const double share = std::max(double(inside.width()) / PrimaryArea.width(),
                                      double(inside.height()) / PrimaryArea.height());
        QVERIFY2(share > 0.6 && share < 0.72, qPrintable(QString::number(share)));
        // Centred, up to the frame the window manager adds.
        const int extraWidth = frame.width() - inside.width();
        const int extraHeight = frame.height() - inside.height();
        QVERIFY(qAbs((frame.left() - PrimaryArea.left()) - (PrimaryArea.right() - frame.right())) <= extraWidth + 1);
        QVERIFY(qAbs((frame.top() - PrimaryArea.top()) - (PrimaryArea.bottom() - frame.bottom())) <= extraHeight + 1);

        // The title bar, dragged with the mouse, takes the board to the projector.
        const QPoint grip(frame.center().x(), (frame.top() + inside.top()) / 2);
        const QPoint drop = ProjectorArea.center();
        const QString x = QString::number(grip.x());
        const QString y = QString::number(grip.y());
        QVERIFY(g_session->run({QStringLiteral("xdotool"), QStringLiteral("mousemove"), QStringLiteral("--sync"), x, y,
                                QStringLiteral("mousedown"), QStringLiteral("1")}));
        for (int step = 1; step <= 10; ++step) {
            const QPoint p = grip + (drop - grip) * step / 10;
            QVERIFY(g_session->run({QStringLiteral("xdotool"), QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                    QString::number(p.x()), QString::number(p.y())}));
        }
        QVERIFY(g_session->run({QStringLiteral("xdotool"), QStringLiteral("mouseup"), QStringLiteral("1")}));
        QTRY_COMPARE(board->screen()->name(), Projector);
        QTRY_VERIFY(ProjectorArea.contains(board->frameGeometry()));
    }

    void placementRestoredOnTheProjector_data()
    {
        QTest::addColumn<WindowPlacement::State>("state");
        QTest::newRow("normal") << WindowPlacement::Normal;
        QTest::newRow("maximised") << WindowPlacement::Maximized;
        QTest::newRow("full screen") << WindowPlacement::FullScreen;
    }

    // The board reopens on the projector in the state it was closed in; from a maximised
    // or full-screen state it goes back to the normal place it had there.
    void placementRestoredOnTheProjector()
    {
        QFETCH(WindowPlacement::State, state);
        const QRect place(200, 150, 800, 600);
        QVERIFY(savePlacement(*fx, Projector, state, place));
        QVERIFY(openBoard());
        QTRY_COMPARE(board->screen()->name(), Projector);
        switch (state) {
        case WindowPlacement::Normal:
            break;
        case WindowPlacement::Maximized:
            QTRY_VERIFY(board->isMaximized());
            QTRY_COMPARE(board->frameGeometry(), ProjectorArea);
            QVERIFY(framed());
            board->showNormal();
            break;
        case WindowPlacement::FullScreen:
            QTRY_VERIFY(board->isFullScreen());
            QTRY_COMPARE(board->geometry(), ProjectorArea);
            QCOMPARE(board->frameGeometry(), board->geometry());
            QVERIFY(QTest::qWaitForWindowActive(board));
            QVERIFY(press("F11"));
            break;
        }
        QTRY_VERIFY(!board->isMaximized() && !board->isFullScreen());
        QTRY_VERIFY(framed());
        QTRY_COMPARE(board->frameGeometry().topLeft(), ProjectorArea.topLeft() + place.topLeft());
        QTRY_COMPARE(board->size(), place.size());

        board->close();
        board = nullptr;
        const std::optional<WindowPlacement> saved = fx->placements.load(BoardKey);
        QVERIFY(saved);
        QCOMPARE(*saved, (WindowPlacement{Projector, WindowPlacement::Normal, place}));
    }

    void missingScreenOpensMaximisedOnThePrimary_data()
    {
        QTest::addColumn<bool>("unplug");
        QTest::newRow("a screen this computer never had") << false;
        QTest::newRow("the projector unplugged") << true;
    }

    void missingScreenOpensMaximisedOnThePrimary()
    {
        QFETCH(bool, unplug);
        QVERIFY(savePlacement(*fx, unplug ? Projector : QStringLiteral("HDMI-9"), WindowPlacement::Normal,
                              QRect(200, 150, 800, 600)));
        if (unplug) {
            QVERIFY(g_session->removeMonitor(Projector));
            QTRY_VERIFY(!screenNamed(Projector));
        }
        QVERIFY(openBoard());
        QTRY_VERIFY(board->isMaximized());
        QTRY_COMPARE(board->screen()->name(), Primary);
        QTRY_COMPARE(board->frameGeometry(), PrimaryArea);
    }

    void f11TogglesFullScreen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<WindowPlacement::State>("state");
        QTest::newRow("normal on the projector") << Projector << WindowPlacement::Normal;
        QTest::newRow("maximised on the projector") << Projector << WindowPlacement::Maximized;
        QTest::newRow("normal on the primary") << Primary << WindowPlacement::Normal;
    }

    // Real key presses: F11 makes the board a frameless window that fills its own screen;
    // F11 or Esc brings back the window it was. Neither key reaches the selected display,
    // and Esc outside full screen does, as before.
    void f11TogglesFullScreen()
    {
        QFETCH(QString, screen);
        QFETCH(WindowPlacement::State, state);
        QVERIFY(savePlacement(*fx, screen, state, QRect(150, 100, 700, 520)));
        QVERIFY(openBoard());
        QTRY_COMPARE(board->screen()->name(), screen);
        QTRY_COMPARE(board->isMaximized(), state == WindowPlacement::Maximized);
        QTRY_VERIFY(framed());
        QVERIFY(QTest::qWaitForWindowActive(board));
        auto *home = board->findChild<NumberLED *>(QStringLiteral("nledHome1"));
        QVERIFY(home);
        home->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(home->hasFocus());
        QSignalSpy keyDowns(home, &NumberLED::KeyDown);
        QTest::qWait(200); // the window manager's last word on the window's place
        const QRect before = board->frameGeometry();
        const QRect area = screenNamed(screen)->geometry();

        for (const char *leave : {"F11", "Escape"}) {
            QVERIFY(press("F11"));
            QTRY_VERIFY(board->isFullScreen());
            QTRY_COMPARE(board->geometry(), area);
            QCOMPARE(board->frameGeometry(), board->geometry());
            QCOMPARE(board->screen()->name(), screen);

            QVERIFY(press(leave));
            QTRY_VERIFY(!board->isFullScreen());
            QTRY_COMPARE(board->isMaximized(), state == WindowPlacement::Maximized);
            QTRY_COMPARE(board->frameGeometry(), before);
        }
        QCOMPARE(keyDowns.size(), 0);
        QVERIFY(press("Escape"));
        QTRY_COMPARE(keyDowns.size(), 1);
        QCOMPARE(keyDowns.at(0).at(0).toInt(), 27);
    }

    // Closed in full screen on the projector, the board opens there in full screen at the
    // next start.
    void reopensInFullScreenWhereItWasClosed()
    {
        QVERIFY(savePlacement(*fx, Projector, WindowPlacement::Normal, QRect(150, 100, 700, 520)));
        QVERIFY(openBoard());
        QTRY_VERIFY(framed());
        QVERIFY(QTest::qWaitForWindowActive(board));
        QVERIFY(press("F11"));
        QTRY_COMPARE(board->geometry(), ProjectorArea);
        board->close();
        board = nullptr;
        const std::optional<WindowPlacement> saved = fx->placements.load(BoardKey);
        QVERIFY(saved);
        QCOMPARE(*saved, (WindowPlacement{Projector, WindowPlacement::FullScreen, QRect(150, 100, 700, 520)}));

        fx = std::make_unique<StartupFixture>();
        QVERIFY(fx->placements.save(BoardKey, *saved));
        QVERIFY(openBoard());
        QTRY_VERIFY(board->isFullScreen());
        QTRY_COMPARE(board->geometry(), ProjectorArea);
        QCOMPARE(board->frameGeometry(), board->geometry());
    }

    // With no window manager nothing acts on maximised or full screen: the board sizes itself
    // for both, and goes back to its normal place itself.
    void withoutAWindowManager()
    {
        g_session->stopWindowManager();
        QTRY_VERIFY(!platform::windowManagerSizesWindows());
        QVERIFY(openBoard());
        QTRY_VERIFY(board->isMaximized());
        QTRY_COMPARE(board->geometry(), PrimaryArea);
        QCOMPARE(board->frameGeometry(), board->geometry());
        board->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(board));

        QVERIFY(press("F11"));
        QTRY_VERIFY(board->isFullScreen());
        QTRY_COMPARE(board->geometry(), PrimaryArea);
        QVERIFY(press("F11"));
        QTRY_VERIFY(!board->isFullScreen());
        QVERIFY(board->isMaximized());
        QTRY_COMPARE(board->geometry(), PrimaryArea);

        board->showNormal();
        QTRY_COMPARE(board->geometry(), WindowPlacer::defaultNormal(PrimaryArea, QSize(632, 453)));
        QVERIFY(press("F11"));
        QTRY_COMPARE(board->geometry(), PrimaryArea);
        QVERIFY(press("Escape"));
        QTRY_VERIFY(!board->isFullScreen() && !board->isMaximized());
        QTRY_COMPARE(board->geometry(), WindowPlacer::defaultNormal(PrimaryArea, QSize(632, 453)));
    }

    // The help window's viewer fits the window's outer size from the first show on, with no
    // resize needed: 240 twips narrower and 420 twips lower than the framed window.
    void helpWindowFitsItsOuterSizeFromTheFirstShow()
    {
        FirstPaint firstPaint;
        frmHelp *help = fx->program->showHelp();
        QVERIFY(help);
        help->viewer()->viewport()->installEventFilter(&firstPaint);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QTRY_VERIFY(help->frameGeometry().top() < help->geometry().top());
        QTRY_VERIFY(firstPaint.viewerSize.isValid());
        QTest::qWait(200);
        QCOMPARE(help->size(), QSize(737, 618)); // 11055 x 9270 twips inside
        const QSize outer = help->frameGeometry().size();
        const QWidget *viewer = help->viewer();
        QCOMPARE(QRect(int(extender::left(viewer)), int(extender::top(viewer)), int(extender::width(viewer)),
                       int(extender::height(viewer))),
                 QRect(120, 0, outer.width() * 15 - 240, outer.height() * 15 - 420));
        QCOMPARE(firstPaint.viewerSize, QSize(outer.width() - 16, outer.height() - 28));
        help->close();
    }
};

int main(int argc, char *argv[])
{
    WindowManagerSession session(QSize(3200, 1080), {{Primary, PrimaryArea}, {Projector, ProjectorArea}});
    g_session = &session;
    // Without the session the test case skips; the application still needs a platform.
    qputenv("QT_QPA_PLATFORM", session.start() ? "xcb" : "offscreen");
    QApplication app(argc, argv);
    tst_WindowManager test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowmanager.moc"
