/*
 * Sits as an event filter on the watched widgets and counts by object address; an object with no
 * paint yet reads as 0.
 */
#pragma once

#include <QEvent>
#include <QHash>
#include <QObject>
#include <QWidget>

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject
{
public:
    void watch(QWidget *w) { w->installEventFilter(this); }
    int paints(const QObject *o) const { return m_paints.value(o); }
    void reset() { m_paints.clear(); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++m_paints[o];
        // False passes the event on, so the widget still paints.
        return false;
    }

private:
    QHash<const QObject *, int> m_paints;
};
