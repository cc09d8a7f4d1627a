#include "forms/windowplacer.h"
#include "support/memoryplacementstore.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <memory>

Q_DECLARE_METATYPE(WindowPlacement::State)

namespace {

const QString Key = QStringLiteral("Board");
const QSize Design(632, 453);

// A widget that takes the focus and keeps every key it is given.
class KeyRecorder : public QWidget
{
public:
    explicit KeyRecorder(QWidget *parent)
        : QWidget(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
        setGeometry(10, 10, 50, 50);
    }
    QList<int> pressed;
    QList<int> released;

protected:
    void keyPressEvent(QKeyEvent *event) override { pressed << event->key(); }
    void keyReleaseEvent(QKeyEvent *event) override { released << event->key(); }
};

// A window with a focused widget inside, watched by a placer over a store in memory.
struct Fixture
{
    MemoryPlacementStore store;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    KeyRecorder *inside = new KeyRecorder(window.get());
    WindowPlacer *placer = new WindowPlacer(*window, store, Key, Design);

    QScreen *screen() const { return QGuiApplication::primaryScreen(); }
    // The window's normal place as the store keeps it: relative to its screen.
    QRect place() const
    {
        return QRect(window->frameGeometry().topLeft() - screen()->geometry().topLeft(), window->size());
    }
};

} // namespace

class tst_WindowPlacer : public QObject
{
    Q_OBJECT

private:
    [[nodiscard]] static bool showActive(Fixture &f)
    {
        f.placer->show();
        QApplication::setActiveWindow(f.window.get());
        f.inside->setFocus(Qt::OtherFocusReason);
        return QTest::qWaitForWindowActive(f.window.get()) && f.inside->hasFocus();
    }

private slots:
    void defaultNormal_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        // Two thirds of the height limits a wide screen: 720 of 1080 give 1005 x 720.
        QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << QRect(457, 180, 1005, 720);
        QTest::newRow("1280x720") << QRect(0, 0, 1280, 720) << QRect(305, 120, 670, 480);
        QTest::newRow("3840x2160 beside another") << QRect(1920, 0, 3840, 2160) << QRect(1920 + 915, 360, 2009, 1440);
        QTest::newRow("tall 700x1000, width limits") << QRect(0, 0, 700, 1000) << QRect(34, 273, 632, 453);
        QTest::newRow("panel at the top") << QRect(0, 30, 1920, 1050) << QRect(471, 205, 977, 700);
        // Below two thirds the design size still holds, centred.
        QTest::newRow("800x600") << QRect(0, 0, 800, 600) << QRect(84, 73, 632, 453);
        // A screen smaller than the design gets all it has.
        QTest::newRow("smaller than the design") << QRect(0, 0, 600, 400) << QRect(0, 0, 600, 400);
    }

    // About two thirds of the screen in the design's proportions, at least the design size,
    // centred on the screen's area for windows.
    void defaultNormal()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        const QRect normal = WindowPlacer::defaultNormal(available, Design);
        QCOMPARE(normal, expected);
        QVERIFY(available.contains(normal));
        QVERIFY(!WindowPlacer::fillsArea(normal, available) || normal.size() == available.size());
    }

    void fitNormal_data()
    {
        QTest::addColumn<QRect>("normal");
        QTest::addColumn<QRect>("expected");
        const QRect inside(300, 200, 800, 600);
        QTest::newRow("inside stays") << inside << inside;
        QTest::newRow("touching the corners stays") << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1080);
        QTest::newRow("title bar above the screen") << QRect(300, -25, 800, 600) << QRect(300, 0, 800, 600);
        QTest::newRow("half off the right edge") << QRect(1500, 200, 800, 600) << QRect(1120, 200, 800, 600);
        QTest::newRow("off the bottom left") << QRect(-300, 900, 800, 600) << QRect(0, 480, 800, 600);
        QTest::newRow("larger than the screen") << QRect(-10, -10, 2500, 1500) << QRect(0, 0, 1920, 1080);
    }

    // A saved place is pulled onto the screen, whole, so its title bar can be reached.
    void fitNormal()
    {
        QFETCH(QRect, normal);
        QFETCH(QRect, expected);
        QCOMPARE(WindowPlacer::fitNormal(normal, QRect(0, 0, 1920, 1080)), expected);
        QCOMPARE(WindowPlacer::fitNormal(normal.translated(1280, 0), QRect(1280, 0, 1920, 1080)),
                 expected.translated(1280, 0));
    }

    void fillsArea_data()
    {
        QTest::addColumn<QRect>("normal");
        QTest::addColumn<bool>("fills");
        QTest::newRow("maximised under a title bar") << QRect(0, 19, 1920, 1061) << true;
        QTest::newRow("the whole area") << QRect(0, 0, 1920, 1080) << true;
        QTest::newRow("two thirds") << QRect(457, 180, 1005, 720) << false;
        QTest::newRow("full width, half height") << QRect(0, 0, 1920, 540) << false;
        QTest::newRow("full height, half width") << QRect(0, 0, 960, 1080) << false;
    }

    void fillsArea()
    {
        QFETCH(QRect, normal);
        QFETCH(bool, fills);
        QCOMPARE(WindowPlacer::fillsArea(normal, QRect(0, 0, 1920, 1080)), fills);
    }

    // The first time, the window opens maximised on the primary screen, and un-maximised it
    // is a window of the default size, not one the size of the screen.
    void firstShowIsMaximisedOnThePrimaryScreen()
    {
        Fixture f;
        QVERIFY(showActive(f));
        QVERIFY(f.window->isMaximized());
        QCOMPARE(f.window->screen(), f.screen());
        QCOMPARE(f.window->frameGeometry(), f.screen()->availableGeometry());
        f.window->showNormal();
        QTRY_VERIFY(!f.window->isMaximized());
        QTRY_COMPARE(QRect(f.window->frameGeometry().topLeft(), f.window->size()),
                 WindowPlacer::defaultNormal(f.screen()->availableGeometry(), Design));
    }

    void savedPlacementIsRestored_data()
    {
        QTest::addColumn<WindowPlacement::State>("state");
        QTest::newRow("normal") << WindowPlacement::Normal;
        QTest::newRow("maximised") << WindowPlacement::Maximized;
        QTest::newRow("full screen") << WindowPlacement::FullScreen;
    }

    // The state as saved; the normal place as saved, also when the window leaves a saved
    // maximised or full-screen state.
    void savedPlacementIsRestored()
    {
        QFETCH(WindowPlacement::State, state);
        Fixture f;
        const QRect saved(40, 60, 700, 500);
        QVERIFY(f.store.save(Key, {f.screen()->name(), state, saved}));
        QVERIFY(showActive(f));
        QCOMPARE(f.window->isMaximized(), state == WindowPlacement::Maximized);
        QCOMPARE(f.placer->isFullScreen(), state == WindowPlacement::FullScreen);
        if (state == WindowPlacement::FullScreen)
            QCOMPARE(f.window->geometry(), f.screen()->geometry());
        if (state == WindowPlacement::Maximized)
            QCOMPARE(f.window->frameGeometry(), f.screen()->availableGeometry());
        if (state != WindowPlacement::Normal)
            f.window->showNormal();
        QTRY_COMPARE(f.place(), saved);
    }

    void unusableSavedPlacement_data()
    {
        QTest::addColumn<WindowPlacement>("saved");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<QRect>("normal"); // relative to the screen; empty: the default
        QTest::newRow("screen gone")
            << WindowPlacement{QStringLiteral("HDMI-9"), WindowPlacement::Normal, QRect(40, 60, 700, 500)} << true << QRect();
        QTest::newRow("screen gone, was full screen")
            << WindowPlacement{QStringLiteral("HDMI-9"), WindowPlacement::FullScreen, QRect(40, 60, 700, 500)} << true
            << QRect();
        QTest::newRow("maximised, normal place as large as the screen")
            << WindowPlacement{QString(), WindowPlacement::Maximized, QRect(0, 0, 800, 790)} << true << QRect();
        QTest::newRow("normal, no place") << WindowPlacement{QString(), WindowPlacement::Normal, QRect()} << false << QRect();
        QTest::newRow("normal, partly off the screen")
            << WindowPlacement{QString(), WindowPlacement::Normal, QRect(500, -30, 700, 500)} << false
            << QRect(100, 0, 700, 500);
    }

    // A placement that cannot be taken as it is gives the window a sensible one.
    void unusableSavedPlacement()
    {
        QFETCH(WindowPlacement, saved);
        QFETCH(bool, maximised);
        QFETCH(QRect, normal);
        Fixture f;
        QVERIFY(f.store.save(Key, saved));
        QVERIFY(showActive(f));
        QCOMPARE(f.window->isMaximized(), maximised);
        QVERIFY(!f.placer->isFullScreen());
        QCOMPARE(f.window->screen(), f.screen());
        if (maximised)
            f.window->showNormal();
        const QRect expected = normal.isValid() ? normal
                                                : WindowPlacer::defaultNormal(f.screen()->availableGeometry(), Design);
        QTRY_COMPARE(f.place(), expected);
    }

    void closingSavesThePlacement_data()
    {
        QTest::addColumn<WindowPlacement::State>("state");
        QTest::newRow("normal") << WindowPlacement::Normal;
        QTest::newRow("maximised") << WindowPlacement::Maximized;
        QTest::newRow("full screen") << WindowPlacement::FullScreen;
    }

    // Screen, state and the last normal place, which the operator gave the window here by
    // moving and resizing it.
    void closingSavesThePlacement()
    {
        QFETCH(WindowPlacement::State, state);
        Fixture f;
        QVERIFY(f.store.save(Key, {f.screen()->name(), WindowPlacement::Normal, QRect(40, 60, 700, 500)}));
        QVERIFY(showActive(f));
        f.window->move(120, 90);
        f.window->resize(650, 480);
        const QRect moved(120, 90, 650, 480);
        QTRY_COMPARE(f.place(), moved);
        if (state == WindowPlacement::Maximized)
            f.window->showMaximized();
        if (state == WindowPlacement::FullScreen)
            f.placer->setFullScreen(true);
        QTRY_COMPARE(f.placer->placement().state, state);
        const int saves = f.store.saveCount();
        f.window->close();
        QCOMPARE(f.store.saveCount(), saves + 1);
        const WindowPlacement expected{f.screen()->name(), state, moved};
        QCOMPARE(*f.store.load(Key), expected);
    }

    // A store that cannot write costs the placement, not the window.
    void failingStoreStillCloses()
    {
        Fixture f;
        QVERIFY(showActive(f));
        f.store.setFailing(true);
        QVERIFY(f.window->close());
        QVERIFY(!f.window->isVisible());
        QVERIFY(!f.store.load(Key));
    }

    void f11TogglesFullScreen_data()
    {
        QTest::addColumn<WindowPlacement::State>("from");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("normal") << WindowPlacement::Normal << Qt::KeyboardModifiers();
        QTest::newRow("maximised") << WindowPlacement::Maximized << Qt::KeyboardModifiers();
        QTest::newRow("normal, Shift+F11") << WindowPlacement::Normal << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("maximised, Ctrl+F11") << WindowPlacement::Maximized << Qt::KeyboardModifiers(Qt::ControlModifier);
    }

    // F11 on any widget of the window: frameless on the whole screen, then back to the state
    // and geometry before. The widget with the focus never sees the key.
    void f11TogglesFullScreen()
    {
        QFETCH(WindowPlacement::State, from);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        Fixture f;
        QVERIFY(f.store.save(Key, {f.screen()->name(), from, QRect(40, 60, 700, 500)}));
        QVERIFY(showActive(f));
        const QRect before = f.window->frameGeometry();

        QTest::keyClick(f.inside, Qt::Key_F11, modifiers);
        QTRY_VERIFY(f.placer->isFullScreen());
        QTRY_COMPARE(f.window->geometry(), f.screen()->geometry());
        QCOMPARE(f.window->frameGeometry(), f.window->geometry());

        QTest::keyClick(f.inside, Qt::Key_F11, modifiers);
        QTRY_VERIFY(!f.placer->isFullScreen());
        QCOMPARE(f.window->isMaximized(), from == WindowPlacement::Maximized);
        QTRY_COMPARE(f.window->frameGeometry(), before);
        // QTest presses the modifier keys on their own first; those may arrive.
        QVERIFY(!f.inside->pressed.contains(Qt::Key_F11));
        QVERIFY(!f.inside->released.contains(Qt::Key_F11));
    }

    // A held F11 repeats; only the first press counts.
    void heldF11TogglesOnce()
    {
        Fixture f;
        QVERIFY(showActive(f));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
        QApplication::sendEvent(f.inside, &press);
        QVERIFY(f.placer->isFullScreen());
        for (int i = 0; i < 5; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(f.inside, &repeat);
        }
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_F11, Qt::NoModifier);
        QApplication::sendEvent(f.inside, &release);
        QVERIFY(f.placer->isFullScreen());
        QVERIFY(f.inside->pressed.isEmpty());
    }

    // Esc leaves full screen and goes no further; outside full screen it is the widget's.
    void escapeLeavesFullScreenOnly()
    {
        Fixture f;
        QVERIFY(f.store.save(Key, {f.screen()->name(), WindowPlacement::Normal, QRect(40, 60, 700, 500)}));
        QVERIFY(showActive(f));
        QTest::keyClick(f.inside, Qt::Key_Escape);
        QCOMPARE(f.inside->pressed, QList<int>{Qt::Key_Escape});
        QCOMPARE(f.inside->released, QList<int>{Qt::Key_Escape});
        QVERIFY(!f.placer->isFullScreen());

        f.placer->setFullScreen(true);
        QTRY_VERIFY(f.placer->isFullScreen());
        QTest::keyClick(f.inside, Qt::Key_Escape);
        QTRY_VERIFY(!f.placer->isFullScreen());
        QTRY_COMPARE(f.place(), QRect(40, 60, 700, 500));
        QCOMPARE(f.inside->pressed.size(), 1);
        QCOMPARE(f.inside->released.size(), 1);

        QTest::keyClick(f.inside, Qt::Key_Escape);
        QCOMPARE(f.inside->pressed.size(), 2);
    }

    // The keys of another window are that window's own.
    void otherWindowsKeysAreLeftAlone()
    {
        Fixture f;
        QVERIFY(showActive(f));
        QWidget other;
        auto *otherInside = new KeyRecorder(&other);
        other.show();
        QApplication::setActiveWindow(&other);
        otherInside->setFocus(Qt::OtherFocusReason);
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTest::keyClick(otherInside, Qt::Key_F11);
        QCOMPARE(otherInside->pressed, QList<int>{Qt::Key_F11});
        QVERIFY(!f.placer->isFullScreen());
        QVERIFY(!other.isFullScreen());
    }
};

QTEST_MAIN(tst_WindowPlacer)
#include "tst_windowplacer.moc"
