#pragma once

#include <QWidget>

namespace tempiva {

// One round separator dot of a TimeLED: a filled circle without border. It never hides as
// a widget; it shows or hides by the colour it is filled with.
class SeparatorDot : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int FillColor READ fillColor WRITE setFillColor)

public:
    explicit SeparatorDot(QWidget *parent = nullptr);

    int fillColor() const { return m_fillColor; }
    // Repaints only when the colour changes.
    void setFillColor(int color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_fillColor = 0xFFFFFF;
};

} // namespace tempiva
