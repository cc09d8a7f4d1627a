/*
 * Checks that Qt keys, X keysyms and whole key events turn into the expected numeric key codes,
 * and that modifier flags turn into a small bit mask. Rows for Qt keys and for keysyms share one
 * table, where a tag in the row picks the conversion to call. The event tests go through
 * virtualKeyCode instead, which must reach the same numbers from a QKeyEvent when no X display can
 * help. A result of 0 means that there is no code. The tests share no state, so they can run
 * singly or in any order.
 */
#include "platform/virtualkey.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>

// QTest pairs a slot with its rows by name: the slot ending in _data runs first, then its partner
// runs once for each row. Renaming one of a pair without the other leaves the test without its
// data.
class tst_VirtualKey : public QObject
{
    Q_OBJECT

private slots:
    void codeTable_data();
    void codeTable();
    void eventWithoutNativeData_data();
    void eventWithoutNativeData();
    void nativeDataIgnoredWithoutX11Display();
    void shiftState_data();
    void shiftState();
};

namespace {

// Tells codeTable which conversion a row is meant for. It travels as an int, since the column is
// declared as int and QTest matches column types exactly.
enum Source { FromQtKey, FromKeysym };

// Adds a row for virtualKeyFromQtKey. The key is stored as quint32 so that it fits the same column
// as a keysym; codeTable casts it back to int.
void qtRow(const char *name, int qtKey, Qt::KeyboardModifiers mods, int expected)
{
    QTest::newRow(name) << int(FromQtKey) << quint32(qtKey) << mods << expected;
}

// Adds a row for virtualKeyFromKeysym, which takes no modifiers. The empty flags are there because
// a row must fill its columns in the order they were added.
void symRow(const char *name, quint32 keysym, int expected)
{
    QTest::newRow(name) << int(FromKeysym) << keysym << Qt::KeyboardModifiers() << expected;
}

} // namespace

void tst_VirtualKey::codeTable_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<quint32>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("expected");

    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;

    // Qt keys: digits, letters, function keys.
    qtRow("qt 0", Qt::Key_0, none, 48);
    qtRow("qt 5", Qt::Key_5, none, 53);
    qtRow("qt 9", Qt::Key_9, none, 57);
    qtRow("qt A", Qt::Key_A, none, 65);
    qtRow("qt S with Shift", Qt::Key_S, shift, 83);
    qtRow("qt Z", Qt::Key_Z, none, 90);
    // Function keys are consecutive: F5 is 112 + 4 = 116 and F12 is 112 + 11 = 123.
    qtRow("qt F1", Qt::Key_F1, none, 112);
    qtRow("qt F5", Qt::Key_F5, none, 116);
    qtRow("qt F12", Qt::Key_F12, none, 123);
    // Keypad.
    qtRow("qt keypad 0", Qt::Key_0, keypad, 96);
    // Keypad digits count up from 96, so 7 gives 96 + 7 = 103, while the same Qt key without the
    // keypad flag counts from 48.
    qtRow("qt keypad 7", Qt::Key_7, keypad, 103);
    qtRow("qt keypad 9", Qt::Key_9, keypad, 105);
    // Qt uses one key value for both asterisks, so the modifier decides: 106 with the keypad flag,
    // 56 with Shift in the digit row below. Plus is split the same way, 107 against 187.
    qtRow("qt keypad *", Qt::Key_Asterisk, keypad, 106);
    qtRow("qt keypad +", Qt::Key_Plus, keypad, 107);
    qtRow("qt keypad -", Qt::Key_Minus, keypad, 109);
    qtRow("qt keypad .", Qt::Key_Period, keypad, 110);
    qtRow("qt keypad , (decimal comma)", Qt::Key_Comma, keypad, 110);
    qtRow("qt keypad /", Qt::Key_Slash, keypad, 111);
    qtRow("qt keypad Enter", Qt::Key_Enter, keypad, 13);
    // The keypad flag alone must not select a keypad code. With NumLock off the key acts as Home
    // and shares 36 with the main Home key.
    qtRow("qt keypad Home (NumLock off)", Qt::Key_Home, keypad, 36);
    qtRow("qt keypad Delete (NumLock off)", Qt::Key_Delete, keypad, 46);
    // Editing and navigation.
    qtRow("qt Backspace", Qt::Key_Backspace, none, 8);
    qtRow("qt Tab", Qt::Key_Tab, none, 9);
    // Qt reports Shift+Tab as a key of its own, Backtab, which must still count as the Tab key.
    qtRow("qt Backtab", Qt::Key_Backtab, shift, 9);
    qtRow("qt Return", Qt::Key_Return, none, 13);
    qtRow("qt Enter", Qt::Key_Enter, none, 13);
    qtRow("qt Shift", Qt::Key_Shift, shift, 16);
    qtRow("qt Ctrl", Qt::Key_Control, Qt::ControlModifier, 17);
    qtRow("qt Alt", Qt::Key_Alt, Qt::AltModifier, 18);
    qtRow("qt Pause", Qt::Key_Pause, none, 19);
    qtRow("qt Esc", Qt::Key_Escape, none, 27);
    qtRow("qt Space", Qt::Key_Space, none, 32);
    qtRow("qt Page Up", Qt::Key_PageUp, none, 33);
    qtRow("qt Page Down", Qt::Key_PageDown, none, 34);
    qtRow("qt End", Qt::Key_End, none, 35);
    qtRow("qt Home", Qt::Key_Home, none, 36);
    qtRow("qt Left", Qt::Key_Left, none, 37);
    qtRow("qt Up", Qt::Key_Up, none, 38);
    qtRow("qt Right", Qt::Key_Right, none, 39);
    qtRow("qt Down", Qt::Key_Down, none, 40);
    qtRow("qt Insert", Qt::Key_Insert, none, 45);
    qtRow("qt Delete", Qt::Key_Delete, none, 46);
    qtRow("qt NumLock", Qt::Key_NumLock, none, 144);
    // Punctuation, unshifted and shifted: a key keeps its code under Shift.
    qtRow("qt ;", Qt::Key_Semicolon, none, 186);
    // The pairs of shifted and unshifted characters follow the US layout, where the colon sits on
    // the semicolon key.
    qtRow("qt : (Shift+;)", Qt::Key_Colon, shift, 186);
    qtRow("qt =", Qt::Key_Equal, none, 187);
    qtRow("qt + (Shift+=)", Qt::Key_Plus, shift, 187);
    qtRow("qt ,", Qt::Key_Comma, none, 188);
    qtRow("qt < (Shift+,)", Qt::Key_Less, shift, 188);
    qtRow("qt -", Qt::Key_Minus, none, 189);
    qtRow("qt _ (Shift+-)", Qt::Key_Underscore, shift, 189);
    qtRow("qt .", Qt::Key_Period, none, 190);
    qtRow("qt > (Shift+.)", Qt::Key_Greater, shift, 190);
    qtRow("qt /", Qt::Key_Slash, none, 191);
    qtRow("qt ? (Shift+/)", Qt::Key_Question, shift, 191);
    qtRow("qt `", Qt::Key_QuoteLeft, none, 192);
    qtRow("qt ~ (Shift+`)", Qt::Key_AsciiTilde, shift, 192);
    qtRow("qt [", Qt::Key_BracketLeft, none, 219);
    qtRow("qt { (Shift+[)", Qt::Key_BraceLeft, shift, 219);
    qtRow("qt backslash", Qt::Key_Backslash, none, 220);
    qtRow("qt | (Shift+backslash)", Qt::Key_Bar, shift, 220);
    qtRow("qt ]", Qt::Key_BracketRight, none, 221);
    qtRow("qt } (Shift+])", Qt::Key_BraceRight, shift, 221);
    qtRow("qt '", Qt::Key_Apostrophe, none, 222);
    qtRow("qt \" (Shift+')", Qt::Key_QuoteDbl, shift, 222);
    // Shifted digit row.
    qtRow("qt ! (Shift+1)", Qt::Key_Exclam, shift, 49);
    qtRow("qt @ (Shift+2)", Qt::Key_At, shift, 50);
    qtRow("qt # (Shift+3)", Qt::Key_NumberSign, shift, 51);
    qtRow("qt $ (Shift+4)", Qt::Key_Dollar, shift, 52);
    qtRow("qt % (Shift+5)", Qt::Key_Percent, shift, 53);
    qtRow("qt ^ (Shift+6)", Qt::Key_AsciiCircum, shift, 54);
    qtRow("qt & (Shift+7)", Qt::Key_Ampersand, shift, 55);
    // The digit under the symbol gives the code: 48 + 8 = 56.
    qtRow("qt * (Shift+8)", Qt::Key_Asterisk, shift, 56);
    qtRow("qt ( (Shift+9)", Qt::Key_ParenLeft, shift, 57);
    qtRow("qt ) (Shift+0)", Qt::Key_ParenRight, shift, 48);
    qtRow("qt unknown", Qt::Key_unknown, none, 0);
    qtRow("qt Adiaeresis has no code", Qt::Key_Adiaeresis, none, 0);

    // X keysyms, as the layout's unshifted level gives them.
    symRow("sym 0", 0x30, 48);
    symRow("sym 9", 0x39, 57);
    // The unshifted level yields a lower-case letter, 0x61 or 97, but the code is that of the
    // capital, 65. The capital's own keysym must give 65 too.
    symRow("sym a", 0x61, 65);
    symRow("sym z", 0x7a, 90);
    symRow("sym A", 0x41, 65);
    symRow("sym space", 0x20, 32);
    symRow("sym semicolon", 0x3b, 186);
    symRow("sym equal", 0x3d, 187);
    // No modifier is needed to tell the two plus keys apart here, because the keypad one has its
    // own keysym, 0xffab.
    symRow("sym plus", 0x2b, 187);
    symRow("sym comma", 0x2c, 188);
    symRow("sym minus", 0x2d, 189);
    symRow("sym period", 0x2e, 190);
    symRow("sym slash", 0x2f, 191);
    symRow("sym grave", 0x60, 192);
    symRow("sym bracketleft", 0x5b, 219);
    symRow("sym backslash", 0x5c, 220);
    symRow("sym bracketright", 0x5d, 221);
    symRow("sym apostrophe", 0x27, 222);
    symRow("sym quotedbl", 0x22, 222);
    symRow("sym BackSpace", 0xff08, 8);
    symRow("sym Tab", 0xff09, 9);
    symRow("sym ISO_Left_Tab", 0xfe20, 9);
    symRow("sym Return", 0xff0d, 13);
    symRow("sym Pause", 0xff13, 19);
    symRow("sym Escape", 0xff1b, 27);
    symRow("sym Home", 0xff50, 36);
    symRow("sym Left", 0xff51, 37);
    symRow("sym Up", 0xff52, 38);
    symRow("sym Right", 0xff53, 39);
    symRow("sym Down", 0xff54, 40);
    symRow("sym Prior", 0xff55, 33);
    symRow("sym Next", 0xff56, 34);
    symRow("sym End", 0xff57, 35);
    symRow("sym Insert", 0xff63, 45);
    symRow("sym Delete", 0xffff, 46);
    symRow("sym Num_Lock", 0xff7f, 144);
    // Left and right variants of a modifier key fall together on one code.
    symRow("sym Shift_L", 0xffe1, 16);
    symRow("sym Shift_R", 0xffe2, 16);
    symRow("sym Control_L", 0xffe3, 17);
    symRow("sym Control_R", 0xffe4, 17);
    symRow("sym Alt_L", 0xffe9, 18);
    symRow("sym Alt_R", 0xffea, 18);
    symRow("sym F1", 0xffbe, 112);
    symRow("sym F5", 0xffc2, 116);
    symRow("sym F12", 0xffc9, 123);
    symRow("sym KP_0", 0xffb0, 96);
    // The offset within the keysym range carries over: 0xffb7 - 0xffb0 = 7, and 96 + 7 = 103.
    symRow("sym KP_7", 0xffb7, 103);
    symRow("sym KP_9", 0xffb9, 105);
    symRow("sym KP_Multiply", 0xffaa, 106);
    symRow("sym KP_Add", 0xffab, 107);
    symRow("sym KP_Subtract", 0xffad, 109);
    symRow("sym KP_Decimal", 0xffae, 110);
    symRow("sym KP_Separator", 0xffac, 110);
    symRow("sym KP_Divide", 0xffaf, 111);
    symRow("sym KP_Enter", 0xff8d, 13);
    symRow("sym KP_Home", 0xff95, 36);
    symRow("sym KP_Left", 0xff96, 37);
    symRow("sym KP_Up", 0xff97, 38);
    symRow("sym KP_Right", 0xff98, 39);
    symRow("sym KP_Down", 0xff99, 40);
    symRow("sym KP_Prior", 0xff9a, 33);
    symRow("sym KP_Next", 0xff9b, 34);
    symRow("sym KP_End", 0xff9c, 35);
    // This is the keypad 5 with NumLock off, which has a code of its own rather than that of a
    // navigation key.
    symRow("sym KP_Begin", 0xff9d, 12);
    symRow("sym KP_Insert", 0xff9e, 45);
    symRow("sym KP_Delete", 0xff9f, 46);
    symRow("sym NoSymbol", 0, 0);
    symRow("sym adiaeresis has no code", 0xe4, 0);
}

void tst_VirtualKey::codeTable()
{
    QFETCH(int, source);
    QFETCH(quint32, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, expected);

    // Modifiers matter only on the Qt side; a keysym already names the exact key.
    const int code = source == FromQtKey ? virtualKeyFromQtKey(int(key), modifiers) : virtualKeyFromKeysym(key);
    QCOMPARE(code, expected);
}

void tst_VirtualKey::eventWithoutNativeData_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("expected");

    QTest::newRow("S") << int(Qt::Key_S) << Qt::KeyboardModifiers() << 83;
    QTest::newRow("Shift+= is the = key") << int(Qt::Key_Plus) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 187;
    QTest::newRow("keypad +") << int(Qt::Key_Plus) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 107;
    // Worked out as 96 + 3 = 99, so the keypad flag must survive the trip through the event.
    QTest::newRow("keypad 3") << int(Qt::Key_3) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 99;
    QTest::newRow("Ctrl+F5") << int(Qt::Key_F5) << Qt::KeyboardModifiers(Qt::ControlModifier) << 116;
}

// QTest::keyClick carries no native data; the Qt key decides.
void tst_VirtualKey::eventWithoutNativeData()
{
    QFETCH(int, qtKey);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, expected);

    const QKeyEvent press(QEvent::KeyPress, qtKey, modifiers);
    QCOMPARE(virtualKeyCode(&press), expected);
    // A release must give the same code as its press, or a caller matching the two would lose
    // track of the key.
    const QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers);
    QCOMPARE(virtualKeyCode(&release), expected);
}

// Under the offscreen platform there is no X display to resolve a scan code with: the scan
// code must not be taken for a code of its own, nor crash the lookup.
void tst_VirtualKey::nativeDataIgnoredWithoutX11Display()
{
    // The case only means something without an X display, so a run on another platform plugin
    // fails here instead of passing for the wrong reason.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    // The last three arguments are the native scan code, virtual key and modifiers. The scan code
    // 79 is also a valid letter code, 65 + 14 for O, so mistaking it for a result would show up
    // against the expected 103.
    const QKeyEvent event(QEvent::KeyPress, Qt::Key_7, Qt::KeypadModifier, 79, 0xffb7, 0x10);
    QCOMPARE(virtualKeyCode(&event), 103);
    // A null event is allowed and counts as a key without a code.
    QCOMPARE(virtualKeyCode(nullptr), 0);
}

void tst_VirtualKey::shiftState_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("expected");

    QTest::newRow("none") << Qt::KeyboardModifiers() << 0;
    // Each single flag is wrapped because the column holds KeyboardModifiers, not the bare enum
    // type.
    QTest::newRow("Shift") << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1;
    QTest::newRow("Ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier) << 2;
    QTest::newRow("Alt") << Qt::KeyboardModifiers(Qt::AltModifier) << 4;
    // The bits add up, 1 + 2 + 4 = 7, and the keypad flag must contribute nothing.
    QTest::newRow("Shift+Ctrl+Alt, keypad ignored")
        << (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier) << 7;
}

void tst_VirtualKey::shiftState()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, expected);
    // The leading colons are required: inside this class the plain name finds the test slot, which
    // takes no arguments, and hides the function under test.
    QCOMPARE(::shiftState(modifiers), expected);
}

// The generated main creates the application object before the tests run, which the platform name
// check relies on.
QTEST_MAIN(tst_VirtualKey)
#include "tst_virtualkey.moc"
