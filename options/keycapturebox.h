#pragma once

#include <QLineEdit>

// The out-of-sight box that holds the focus while a key label waits for a key. Every key
// pressed in it is reported as a virtual-key code; Esc is left to the dialog (it cancels)
// and Tab moves the focus on as everywhere else.
class KeyCaptureBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit KeyCaptureBox(QWidget *parent = nullptr);

signals:
    void keyDown(int keyCode);
    // The focus went to another control of the same window.
    void focusLost();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
