#pragma once

#include "core/extender.h"
#include "platform/virtualkey.h"

#include <QKeyEvent>
#include <QMouseEvent>

// Event arguments in the form the controls' events carry them.
namespace tempiva::events {

// 1 left, 2 right, 4 middle, added up for the buttons held during a move.
inline int buttonCode(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
        | (buttons & Qt::MiddleButton ? 4 : 0);
}

// Pointer position in twips from the control's top-left corner.
inline float xTwips(const QMouseEvent *e)
{
    return float(extender::toTwips(1) * e->position().x());
}

inline float yTwips(const QMouseEvent *e)
{
    return float(extender::toTwips(1) * e->position().y());
}

} // namespace tempiva::events
