#include "startup/frmhelp.h"

#include "core/extender.h"
#include "rtf/rtfreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <cmath>

RichTextBox::RichTextBox(QWidget *parent)
    : QTextBrowser(parent)
{
    // The manual links nowhere: the viewer never navigates, whatever a key or click asks.
    setOpenLinks(false);
    // Read-only, but the text can still be selected, copied and scrolled from the keyboard.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setAutoFillBackground(true);
}

void RichTextBox::setRightMargin(double twips)
{
    m_rightMargin = std::max(0.0, twips);
    setLineWrapColumnOrWidth(std::max(1, extender::toPixels(m_rightMargin)));
}

bool RichTextBox::LoadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    if (!rtf::read(data, document()))
        setPlainText(QString::fromUtf8(data));
    // A little air above a large first heading, which would otherwise touch the edge.
    QTextFrameFormat root = document()->rootFrame()->frameFormat();
    root.setTopMargin(root.topMargin() + 8);
    document()->rootFrame()->setFrameFormat(root);
    moveCursor(QTextCursor::Start);
    return true;
}

frmHelp::frmHelp(const QString &programFolder, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Zorvane Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    setPalette(white);
    setAutoFillBackground(true);

    m_rtbHelp = new RichTextBox(this);
    m_rtbHelp->setObjectName(QStringLiteral("rtbHelp"));
    extender::setLeft(m_rtbHelp, 120);
    extender::setTop(m_rtbHelp, 0);
    resize(extender::toPixels(InitialWidth), extender::toPixels(InitialHeight));

    Load(programFolder);
}

QString frmHelp::helpFilePath(const QString &programFolder)
{
    return QDir::toNativeSeparators(QDir(programFolder).filePath(QStringLiteral("zorvanehelpfile.rtf")));
}

QString frmHelp::missingFileText()
{
    return QStringLiteral("Help file has been moved from its normal location.  Please reinstall the program.");
}

void frmHelp::Load(const QString &programFolder)
{
    const QString path = helpFilePath(programFolder);
    // A folder of that name is no help file.
    if (!QFileInfo(path).isFile()) {
        m_rtbHelp->setPlainText(missingFileText());
        return;
    }
    if (!m_rtbHelp->LoadFile(path)) {
        m_rtbHelp->setPlainText(
            QStringLiteral("The help file %1 could not be read.  Please reinstall the program.")
                .arg(path));
    }
}

void frmHelp::Resize()
{
    if (isMinimized())
        return;
    // The window's outer size: the rules below are about the whole window, frame included.
    const QSize frame = frameGeometry().size() - size();
    double outerWidth = extender::toTwips(frameGeometry().width());
    double outerHeight = extender::toTwips(frameGeometry().height());
    if (outerHeight < MinimumHeight || outerWidth < MinimumWidth) {
        // Whole pixels, rounded up, so the window is never a fraction below its minimum.
        const int widthPx = std::max(frameGeometry().width(), int(std::ceil(MinimumWidth / extender::TwipsPerPixel)));
        const int heightPx = std::max(frameGeometry().height(), int(std::ceil(MinimumHeight / extender::TwipsPerPixel)));
        outerWidth = extender::toTwips(widthPx);
        outerHeight = extender::toTwips(heightPx);
        // Setting the size runs this again through the resize event; the viewer is fitted
        // below in any case, for window systems that deliver that event later.
        resize(widthPx - frame.width(), heightPx - frame.height());
    }
    // The margins were made for a thin frame and a short title bar; where the window
    // system draws a thicker one, the viewer still ends inside the window.
    const double viewerWidth = std::min(outerWidth - 240, extender::toTwips(width()) - 120);
    const double viewerHeight = std::min(outerHeight - 420, extender::toTwips(height()));
    extender::setWidth(m_rtbHelp, viewerWidth);
    extender::setHeight(m_rtbHelp, viewerHeight);
    m_rtbHelp->setRightMargin(viewerWidth - 450);
    m_rtbHelp->update();
    m_fittedOuter = frameGeometry().size();
}

void frmHelp::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Resize();
}

void frmHelp::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // A window manager frames the window after its first resize event, and that brings no
    // other: the move into the frame is the first sign of the outer size.
    if (frameGeometry().size() != m_fittedOuter)
        Resize();
}

void frmHelp::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Restoring from minimised may bring no resize event when the size is unchanged.
    if (event->type() == QEvent::WindowStateChange
        || (event->type() == QEvent::ActivationChange && frameGeometry().size() != m_fittedOuter))
        Resize();
}

void frmHelp::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
