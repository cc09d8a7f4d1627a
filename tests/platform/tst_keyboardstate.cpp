#include "platform/keyboardstate.h"
#include "support/fakekeyboardstate.h"

#include <QGuiApplication>
#include <QTest>

// Where there is no display to ask (here the offscreen platform), the keyboard state reads
// NumLock as off and ignores presses, without touching any display.
class tst_KeyboardState : public QObject
{
    Q_OBJECT

private slots:
    void nullStateOffscreen();
    void fakeStateToggles();
};

void tst_KeyboardState::nullStateOffscreen()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    const std::unique_ptr<KeyboardState> state = KeyboardState::createForPlatform();
    QVERIFY(state);
    QVERIFY(!state->isAvailable());
    QVERIFY(!state->numLockOn());
    state->pressNumLock();
    state->pressNumLock();
    state->pressNumLock();
    QVERIFY(!state->numLockOn());
}

void tst_KeyboardState::fakeStateToggles()
{
    FakeKeyboardState state;
    QVERIFY(state.isAvailable());
    QVERIFY(!state.numLockOn());
    state.pressNumLock();
    QVERIFY(state.numLockOn());
    state.pressNumLock();
    QVERIFY(!state.numLockOn());
    QCOMPARE(state.presses, 2);
}

QTEST_MAIN(tst_KeyboardState)
#include "tst_keyboardstate.moc"
