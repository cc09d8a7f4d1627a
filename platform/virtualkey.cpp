#include "platform/virtualkey.h"

#include "platform/virtualkey_p.h"

#include <QKeyEvent>

int shiftState(Qt::KeyboardModifiers modifiers)
{
    int s = 0;
    if (modifiers & Qt::ShiftModifier) s |= 1;
    if (modifiers & Qt::ControlModifier) s |= 2;
    if (modifiers & Qt::AltModifier) s |= 4;
    return s;
}

namespace {

int keypadKey(int qtKey)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return vk::Numpad0 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk: return vk::Multiply;
    case Qt::Key_Plus: return vk::Add;
    case Qt::Key_Minus: return vk::Subtract;
    // Layouts with a decimal comma put a comma on the keypad's decimal key.
    case Qt::Key_Period:
    case Qt::Key_Comma: return vk::Decimal;
    case Qt::Key_Slash: return vk::Divide;
    default: return -1; // not keypad-specific: the same code as the main block's key
    }
}

} // namespace

int virtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::KeypadModifier) {
        const int code = keypadKey(qtKey);
        if (code >= 0)
            return code;
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return qtKey;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return vk::F1 + (qtKey - Qt::Key_F1);

    switch (qtKey) {
    case Qt::Key_Backspace: return vk::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vk::Tab;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::Return;
    case Qt::Key_Shift: return vk::Shift;
    case Qt::Key_Control: return vk::Control;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return vk::Menu;
    case Qt::Key_Pause: return vk::Pause;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Space: return vk::Space;
    case Qt::Key_PageUp: return vk::Prior;
    case Qt::Key_PageDown: return vk::Next;
    case Qt::Key_End: return vk::End;
    case Qt::Key_Home: return vk::Home;
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return vk::Insert;
    case Qt::Key_Delete: return vk::Delete;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return vk::NumLock;
    case Qt::Key_ScrollLock: return 145;

    // The shifted symbols of a US keyboard give the code of the key they are on.
    case Qt::Key_ParenRight: return vk::Key0;
    case Qt::Key_Exclam: return vk::Key0 + 1;
    case Qt::Key_At: return vk::Key0 + 2;
    case Qt::Key_NumberSign: return vk::Key0 + 3;
    case Qt::Key_Dollar: return vk::Key0 + 4;
    case Qt::Key_Percent: return vk::Key0 + 5;
    case Qt::Key_AsciiCircum: return vk::Key0 + 6;
    case Qt::Key_Ampersand: return vk::Key0 + 7;
    case Qt::Key_Asterisk: return vk::Key0 + 8;
    case Qt::Key_ParenLeft: return vk::Key0 + 9;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return vk::Oem1;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return vk::OemPlus;
    case Qt::Key_Comma:
    case Qt::Key_Less: return vk::OemComma;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return vk::OemMinus;
    case Qt::Key_Period:
    case Qt::Key_Greater: return vk::OemPeriod;
    case Qt::Key_Slash:
    case Qt::Key_Question: return vk::Oem2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return vk::Oem3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return vk::Oem4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return vk::Oem5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return vk::Oem6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return vk::Oem7;
    default: return 0;
    }
}

// Keysym values are fixed by the X protocol, so this needs no X headers and works anywhere.
int virtualKeyFromKeysym(quint32 keysym)
{
    // Latin-1 printable keysyms are their character codes; letters come lower case.
    if (keysym >= 0x20 && keysym <= 0x7e) {
        int key = int(keysym);
        if (key >= 'a' && key <= 'z')
            key -= 'a' - 'A';
        return virtualKeyFromQtKey(key, Qt::NoModifier);
    }
    if (keysym >= 0xffb0 && keysym <= 0xffb9) // KP_0 .. KP_9
        return vk::Numpad0 + int(keysym - 0xffb0);
    if (keysym >= 0xffbe && keysym <= 0xffd5) // F1 .. F24
        return vk::F1 + int(keysym - 0xffbe);

    switch (keysym) {
    case 0xff08: return vk::Back;      // BackSpace
    case 0xff09:                       // Tab
    case 0xfe20: return vk::Tab;       // ISO_Left_Tab (Shift+Tab)
    case 0xff0b: return 12;            // Clear
    case 0xff0d: return vk::Return;    // Return
    case 0xff13: return vk::Pause;     // Pause
    case 0xff14: return 145;           // Scroll_Lock
    case 0xff1b: return vk::Escape;    // Escape
    case 0xff50: return vk::Home;      // Home
    case 0xff51: return vk::Left;      // Left
    case 0xff52: return vk::Up;        // Up
    case 0xff53: return vk::Right;     // Right
    case 0xff54: return vk::Down;      // Down
    case 0xff55: return vk::Prior;     // Prior (Page Up)
    case 0xff56: return vk::Next;      // Next (Page Down)
    case 0xff57: return vk::End;       // End
    case 0xff58: return 12;            // Begin
    case 0xff61: return 44;            // Print
    case 0xff63: return vk::Insert;    // Insert
    case 0xff67: return 93;            // Menu
    case 0xff7f: return vk::NumLock;   // Num_Lock
    case 0xff80: return vk::Space;     // KP_Space
    case 0xff89: return vk::Tab;       // KP_Tab
    case 0xff8d: return vk::Return;    // KP_Enter
    // The keypad with NumLock off acts as the navigation keys.
    case 0xff95: return vk::Home;      // KP_Home
    case 0xff96: return vk::Left;      // KP_Left
    case 0xff97: return vk::Up;        // KP_Up
    case 0xff98: return vk::Right;     // KP_Right
    case 0xff99: return vk::Down;      // KP_Down
    case 0xff9a: return vk::Prior;     // KP_Prior
    case 0xff9b: return vk::Next;      // KP_Next
    case 0xff9c: return vk::End;       // KP_End
    case 0xff9d: return 12;            // KP_Begin (the 5 key)
    case 0xff9e: return vk::Insert;    // KP_Insert
    case 0xff9f: return vk::Delete;    // KP_Delete
    case 0xffaa: return vk::Multiply;  // KP_Multiply
    case 0xffab: return vk::Add;       // KP_Add
    case 0xffac:                       // KP_Separator (decimal comma layouts)
    case 0xffae: return vk::Decimal;   // KP_Decimal
    case 0xffad: return vk::Subtract;  // KP_Subtract
    case 0xffaf: return vk::Divide;    // KP_Divide
    case 0xffe1:                       // Shift_L
    case 0xffe2: return vk::Shift;     // Shift_R
    case 0xffe3:                       // Control_L
    case 0xffe4: return vk::Control;   // Control_R
    case 0xffe5: return 20;            // Caps_Lock
    case 0xffe7:                       // Meta_L
    case 0xffe8:                       // Meta_R
    case 0xffe9:                       // Alt_L
    case 0xffea:                       // Alt_R
    case 0xfe03: return vk::Menu;      // ISO_Level3_Shift (AltGr)
    case 0xffeb: return 91;            // Super_L
    case 0xffec: return 92;            // Super_R
    case 0xffff: return vk::Delete;    // Delete
    default: return 0;
    }
}

int virtualKeyCode(const QKeyEvent *event)
{
    if (!event)
        return 0;
    if (const int code = platform::nativeVirtualKeyCode(*event); code != 0)
        return code;
    return virtualKeyFromQtKey(event->key(), event->modifiers());
}
