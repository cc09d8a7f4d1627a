#pragma once

#include <QList>
#include <QString>

// The keys a command may have, with the names the options dialog shows for them. The load
// of the settings and the key assignment both check keys against this one table.
namespace keynames {

// The display name of a virtual-key code; empty for a key no command may have: digits,
// Space, Enter, F1 and F2 (help, options), F10, Shift, Alt, the arrows and every other key
// the table does not name.
QString name(qint16 keyCode);

// Whether a command may have the key: a named key other than F11, the board's full-screen
// key (which keeps its name, so a key saved before that still shows what it is).
bool assignable(qint16 keyCode);

// Every key a command may have, in ascending code order.
QList<qint16> assignableKeys();

} // namespace keynames
