#pragma once

#include <QLabel>

// A key label of the options dialog: shows a key's name on a coloured ground and keeps the
// key's code as decimal text in Tag. Clicking it does not take the focus.
class KeyLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString Tag READ tag WRITE setTag)
    Q_PROPERTY(QString Caption READ text WRITE setText)
    // 0x00BBGGRR.
    Q_PROPERTY(int BackColor READ backColor WRITE setBackColor)

public:
    explicit KeyLabel(QWidget *parent = nullptr);

    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    int backColor() const { return m_backColor; }
    void setBackColor(int color);

signals:
    // A press and a release of the left button over the label; the second press of a double
    // click is none, so a double click starts a capture rather than starting and at once
    // cancelling it.
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int EdgeWidth = 1; // pixels

    QString m_tag;
    int m_backColor = 0xFFFFFF;
};
