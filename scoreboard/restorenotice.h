#pragma once

#include <QLabel>
#include <QPointer>

// A short notice on the board that the game was taken over from a run that stopped
// unexpectedly. It lies over the board's title, as large as the title, so the clock and the
// scores stay in view; it goes after a few seconds or at the first key, and that key still
// does its own job.
class RestoreNotice : public QLabel
{
    Q_OBJECT

public:
    static constexpr int DefaultShownMs = 8000;

    // Over `over` (a child of the board), until shownMs have passed or a key is pressed.
    explicit RestoreNotice(QWidget *over, int shownMs = DefaultShownMs);

    // The largest bold font in pixels, at most `height` high, in which text fits `width`.
    static int fittingPixelSize(const QFont &font, const QString &text, int width, int height);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    void dismiss();

    QPointer<QWidget> m_over;
};
