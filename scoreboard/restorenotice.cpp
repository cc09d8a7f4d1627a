#include "scoreboard/restorenotice.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QTimer>

namespace {

// Black on amber: unlike any colour the board uses by default, and readable from far off.
const QColor NoticeBack(0xFF, 0xC0, 0x00);
const QColor NoticeText(Qt::black);

} // namespace

RestoreNotice::RestoreNotice(QWidget *over, int shownMs)
    : QLabel(over->parentWidget())
    , m_over(over)
{
    setObjectName(QStringLiteral("lblRestoreNotice"));
    setText(tr("Game restored after an unexpected stop"));
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, NoticeBack);
    pal.setColor(QPalette::WindowText, NoticeText);
    setPalette(pal);

    // The title moves and grows with the board; the notice follows it.
    m_over->installEventFilter(this);
    QCoreApplication::instance()->installEventFilter(this);
    QTimer::singleShot(shownMs, this, &RestoreNotice::dismiss);
    place();
    raise();
    show();
}

int RestoreNotice::fittingPixelSize(const QFont &font, const QString &text, int width, int height)
{
    QFont f = font;
    f.setBold(true);
    int size = qMax(1, height);
    for (; size > 1; --size) {
        f.setPixelSize(size);
        if (QFontMetrics(f).horizontalAdvance(text) <= width)
            break;
    }
    return size;
}

void RestoreNotice::place()
{
    if (!m_over)
        return;
    const QRect r = m_over->geometry();
    setGeometry(r);
    const int line = qMax(1, r.height() / 30);
    setLineWidth(line);
    // Text of a little more than half the title's height, with room to spare at the sides.
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(fittingPixelSize(f, text(), r.width() - 2 * line - r.height(), r.height() * 6 / 10));
    setFont(f);
}

void RestoreNotice::dismiss()
{
    QCoreApplication::instance()->removeEventFilter(this);
    hide();
    deleteLater();
}

bool RestoreNotice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_over && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        place();
    else if (event->type() == QEvent::KeyPress)
        dismiss();
    // The key goes on to where it was going.
    return QLabel::eventFilter(watched, event);
}
