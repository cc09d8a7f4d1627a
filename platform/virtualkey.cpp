#include "virtualkey.h"

#include <QKeyEvent>

int shiftState(Qt::KeyboardModifiers modifiers)
{
    int s = 0;
    if (modifiers & Qt::ShiftModifier) s |= 1;
    if (modifiers & Qt::ControlModifier) s |= 2;
    if (modifiers & Qt::AltModifier) s |= 4;
    return s;
}

int virtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(modifiers);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return qtKey;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey;
    return 0;
}

int virtualKeyFromKeysym(quint32 keysym)
{
    Q_UNUSED(keysym);
    return 0;
}

int virtualKeyCode(const QKeyEvent *event)
{
    return virtualKeyFromQtKey(event->key(), event->modifiers());
}
