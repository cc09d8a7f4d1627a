#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// A window that knows its controls in their design order. The generic walks (scaling,
// colours) go through controls() in that order, whatever the widgets' parent-child nesting.
class Form : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    QList<QObject *> controls() const;

protected:
    // Registers a control (a widget anywhere inside the form, or a non-visual object such as
    // a timer) as the next one in control order.
    template<typename T>
    T *addControl(T *control, const char *name)
    {
        control->setObjectName(QLatin1String(name));
        m_controls.append(control);
        return control;
    }

private:
    QList<QPointer<QObject>> m_controls;
};
