/*
 * Holds the one table that decides which keys can be assigned. name maps a code to its text, first
 * through the switch and then through two ranges; assignable builds on whether that text is empty,
 * and assignableKeys tries each code with assignable. Giving a key a name here therefore also
 * makes it assignable, unless assignable excludes it as it does 122.
 */
#include "settings/keynames.h"

#include <QCoreApplication>

namespace keynames {

QString name(qint16 keyCode)
{
    switch (keyCode) {
    case 8: return QCoreApplication::translate("keynames", "Backspace");
    case 17: return QCoreApplication::translate("keynames", "Ctrl");
    case 19: return QCoreApplication::translate("keynames", "Pause/Break");
    case 33: return QCoreApplication::translate("keynames", "Page Up");
    case 34: return QCoreApplication::translate("keynames", "Page Down");
    case 35: return QCoreApplication::translate("keynames", "End");
    case 36: return QCoreApplication::translate("keynames", "Home");
    case 45: return QCoreApplication::translate("keynames", "Insert");
    case 46: return QCoreApplication::translate("keynames", "Delete");
    case 106: return QCoreApplication::translate("keynames", "Numpad *");
    case 111: return QCoreApplication::translate("keynames", "Numpad /");
    case 122:
    // The F keys have consecutive codes: 122 - 111 = 11 gives F11.
    case 123: return QStringLiteral("F") + QString::number(keyCode - 111);
    case 186: return QStringLiteral(";");
    case 188: return QStringLiteral(",");
    case 191: return QStringLiteral("/");
    case 192: return QStringLiteral("`");
    case 219: return QStringLiteral("[");
    case 220: return QStringLiteral("\\");
    case 221: return QStringLiteral("]");
    case 222: return QStringLiteral("\"");
    default: break;
    }
    // The codes of the letter keys equal the character codes of A to Z, so 67 gives "C".
    if (keyCode >= 65 && keyCode <= 90)
        return QString(QChar(keyCode));
    // F1, F2 and F10 belong to the board (help, options, the window menu) and stay unnamed.
    if (keyCode >= 114 && keyCode <= 120)
        return QStringLiteral("F") + QString::number(keyCode - 111);
    return {};
}

bool assignable(qint16 keyCode)
{
    return keyCode != 122 && !name(keyCode).isEmpty();
}

// Ascending order matters to callers that take the first free key: the list starts 8, 17, 19.
QList<qint16> assignableKeys()
{
    QList<qint16> keys;
    // Virtual-key codes end at 254.
    for (qint16 code = 1; code <= 254; ++code) {
        if (assignable(code))
            keys << code;
    }
    return keys;
}

} // namespace keynames
