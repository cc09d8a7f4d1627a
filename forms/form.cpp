/*
 * Lists a form's surviving controls in registration order.
 */
#include "forms/form.h"

QList<QObject *> Form::controls() const
{
    QList<QObject *> result;
    result.reserve(m_controls.size());
    for (const QPointer<QObject> &c : m_controls) {
        // A QPointer reads null once its control is destroyed.
        if (c)
            result.append(c.data());
    }
    return result;
}
