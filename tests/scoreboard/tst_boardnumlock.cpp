#include "boardfixture.h"

#include "options/frmoptions.h"
#include "tempiva/timeled.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

// The NumLock policy against a real X server: the board's own keyboard state, and presses
// that travel through the server to the focused window as typed ones do.
class TestBoardNumLock : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<KeyboardState> keyboard;
    std::unique_ptr<BoardFixture> fx;

    [[nodiscard]] bool setNumLock(bool on)
    {
        if (keyboard->numLockOn() != on)
            keyboard->pressNumLock();
        if (!QTest::qWaitFor([&] { return keyboard->numLockOn() == on; }))
            return false;
        // Let the board see the press and release before the test goes on.
        QTest::qWait(100);
        return true;
    }

    [[nodiscard]] frmScoreBoard *showBoard(int policy)
    {
        fx = std::make_unique<BoardFixture>(true, keyboard.get());
        fx->settings.NumLockForce = policy;
        frmScoreBoard *board = fx->create();
        board->show();
        board->activateWindow();
        if (!QTest::qWaitForWindowActive(board))
            return nullptr;
        return board;
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server");
        keyboard = KeyboardState::createForPlatform();
        if (!keyboard->isAvailable())
            QSKIP("the X server has no keyboard state to read");
    }

    void cleanup()
    {
        fx.reset();
        QTest::qWait(50);
    }

    void releaseOnTheBoardAppliesThePolicy_data()
    {
        QTest::addColumn<int>("policy");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        QTest::newRow("keep on, pressed off") << 1 << true << true;
        QTest::newRow("keep on, pressed on") << 1 << false << true;
        QTest::newRow("keep off, pressed on") << 2 << false << false;
        QTest::newRow("keep off, pressed off") << 2 << true << false;
        QTest::newRow("normal, toggles") << 0 << false << true;
        QTest::newRow("normal, toggles back") << 0 << true << false;
    }
    void releaseOnTheBoardAppliesThePolicy()
    {
        QFETCH(int, policy);
        QFETCH(bool, before);
        QFETCH(bool, after);
        QVERIFY(setNumLock(before));
        frmScoreBoard *board = showBoard(policy);
        QVERIFY(board);
        // Not applied at start-up: only a NumLock release on the board corrects it.
        QCOMPARE(keyboard->numLockOn(), before);

        keyboard->pressNumLock(); // a press and release that reach the focused board
        QTRY_COMPARE(keyboard->numLockOn(), after);
        QTest::qWait(200); // a correction would have toggled it again by now
        QCOMPARE(keyboard->numLockOn(), after);
    }

    void okWithKeepOffSwitchesItOffAtOnce()
    {
        QVERIFY(setNumLock(true));
        frmScoreBoard *board = showBoard(0);
        QVERIFY(board);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QPointer<QWidget> dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        dialog->findChild<QRadioButton *>(QStringLiteral("optKeepOff"))->setChecked(true);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
        QTRY_VERIFY(!dialog);
        QTRY_COMPARE(keyboard->numLockOn(), false);
        QCOMPARE(fx->settings.NumLockForce, 2);
    }
};

QTEST_MAIN(TestBoardNumLock)
#include "tst_boardnumlock.moc"
