#pragma once

#include "platform/platform_export.h"

#include <Qt>
#include <QtGlobal>

class QKeyEvent;

// Virtual-key codes: the numbers the board compares and the settings store keeps.
namespace vk {
enum Code : int {
    None = 0,
    Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19,
    Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35, Home = 36,
    Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46,
    Key0 = 48, Key9 = 57, KeyA = 65, KeyZ = 90,
    Numpad0 = 96, Numpad9 = 105, Multiply = 106, Add = 107, Subtract = 109, Decimal = 110, Divide = 111,
    F1 = 112, F2 = 113, F11 = 122, F12 = 123,
    NumLock = 144,
    Oem1 = 186,      // ;
    OemPlus = 187,   // =
    OemComma = 188,  // ,
    OemMinus = 189,  // -
    OemPeriod = 190, // .
    Oem2 = 191,      // /
    Oem3 = 192,      // `
    Oem4 = 219,      // [
    Oem5 = 220,      // backslash
    Oem6 = 221,      // ]
    Oem7 = 222,      // '
};
} // namespace vk

// Shift state as the key events carry it: 1 Shift, 2 Ctrl, 4 Alt.
PLATFORM_EXPORT int shiftState(Qt::KeyboardModifiers modifiers);

// The virtual-key code of the physical key behind a Qt key event, the same with or without
// Shift; 0 when the key has none. On X11 it comes from the native scan code through the
// layout's unshifted symbol; events without native data fall back on the Qt key.
PLATFORM_EXPORT int virtualKeyCode(const QKeyEvent *event);

// The two halves of virtualKeyCode(), for tests and for other native sources.
// From a Qt key: the keypad through Qt::KeypadModifier; a shifted US symbol gives its key.
PLATFORM_EXPORT int virtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers);
// From an X keysym: the keypad's navigation symbols (NumLock off) give the navigation codes.
PLATFORM_EXPORT int virtualKeyFromKeysym(quint32 keysym);
