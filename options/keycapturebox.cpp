#include "options/keycapturebox.h"

#include "platform/virtualkey.h"

#include <QKeyEvent>

KeyCaptureBox::KeyCaptureBox(QWidget *parent)
    : QLineEdit(parent)
{
    // Reached only by code: not in the tab chain and never under the mouse.
    setFocusPolicy(Qt::ClickFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void KeyCaptureBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // The dialog's cancel takes Esc, waiting label or not.
        event->ignore();
        return;
    }
    clear();
    event->accept();
    emit keyDown(virtualKeyCode(event));
}

void KeyCaptureBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Switching to another window (a message box, another program) leaves the focus where
    // it is within the dialog, so it does not end a capture.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit focusLost();
}
