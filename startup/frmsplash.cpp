/*
 * Builds the start-up window from twip coordinates and decides how it hands over to the rest of
 * the program. The constructor makes the controls; Load then places the window, fills the shared
 * settings and may go on at once. A click that no button takes, or the bypass argument, ends in
 * GoScore, which sets m_goingToBoard, closes the window and emits boardRequested. closeEvent reads
 * that same flag to tell this way out from any other close. The dark background and the panel are
 * painted by the window itself, behind its child controls.
 */
#include "startup/frmsplash.h"

#include "core/controlevents.h"
#include "core/extender.h"
#include "settings/boardsettings.h"
#include "settings/services.h"
#include "startup/logo.h"
#include "startup/version.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFontMetricsF>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

// The button style sheet in createControls repeats Orange and Night as #f28c28 and #121c33, so a
// change here must be made there too.
const QColor Night(0x12, 0x1C, 0x33);
const QColor Panel(0x1B, 0x2A, 0x4C);
const QColor Orange(0xF2, 0x8C, 0x28);
const QColor Pale(0xD5, 0xDC, 0xEA);

QLabel *makeLabel(QWidget *parent, const QString &text, const QFont &font, const QColor &color,
                  Qt::Alignment alignment)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
    label->setAlignment(alignment);
    return label;
}

// The style hint lets Qt pick another serif face where the named font is not installed.
QFont serif(double points)
{
    QFont f(QStringLiteral("Times New Roman"));
    f.setStyleHint(QFont::Serif);
    f.setPointSizeF(points);
    return f;
}

QFont sans(double points)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    return f;
}

// Shrinks a label's font, a quarter point at a time, until its text fits its width: the
// design widths were made for a narrower system font than the one here.
void fitToWidth(QLabel *label, double smallestPoints)
{
    QFont f = label->font();
    // The label must have its final width before this runs. From 8.25 points with a floor of 6.5
    // there are at most seven steps; text still too wide at the floor stays at that size.
    while (f.pointSizeF() > smallestPoints
           && QFontMetricsF(f).horizontalAdvance(label->text()) > label->width()) {
        f.setPointSizeF(f.pointSizeF() - 0.25);
    }
    label->setFont(f);
}

} // namespace

LogoBox::LogoBox(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void LogoBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The two pixel inset makes the ball 122 pixels across in a 126 pixel box.
    logo::paintBasketball(painter, QRectF(rect()).adjusted(2, 2, -2, -2));
}

frmSplash::frmSplash(Services &services, QWidget *parent)
    : Form(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Zorvane"));
    // The window deletes itself once closed, so it must be created with new and not used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    createControls();
    // Clicks on the labels, the logo and the frame count too: none of them takes the mouse,
    // so the click travels up to the window. A double click is a press again.
    auto *events = new ControlEvents(this, ControlEvents::Buttons, Qt::LeftButton);
    connect(events, &ControlEvents::Click, this, &frmSplash::GoScore);
}

frmSplash::~frmSplash() = default;

void frmSplash::createControls()
{
    using extender::setGeometry;
    // At 15 twips to the pixel this is 416 x 216 pixels.
    setFixedSize(extender::toPixels(DesignWidth), extender::toPixels(DesignHeight));

    m_frameSplash = addControl(new QFrame(this), "frameSplash");
    setGeometry(m_frameSplash, 120, 0, 6000, 3120);

    QWidget *f = m_frameSplash;
    auto *lblName = addControl(makeLabel(f, QStringLiteral("Zorvane"), serif(21.75), Qt::white,
                                         Qt::AlignCenter), "lblName");
    setGeometry(lblName, 120, 240, 5775, 735);
    // Load replaces this text with the numbers from the version constants.
    m_lblVersion = addControl(makeLabel(f, QStringLiteral("Version 1.0.0"), serif(15.75), Orange,
                                        Qt::AlignRight | Qt::AlignTop), "lblVersion");
    setGeometry(m_lblVersion, 3600, 1080, 2175, 375);
    auto *lblClick = addControl(makeLabel(f, QStringLiteral("Click to continue."), sans(8.25), Pale,
                                          Qt::AlignLeft | Qt::AlignTop), "lblClick");
    setGeometry(lblClick, 2520, 1080, 1335, 255);
    auto *label1 = addControl(makeLabel(f, QStringLiteral("Press ' F1 ' to view Help from the scoreboard."),
                                        sans(8.25), Pale, Qt::AlignLeft | Qt::AlignTop), "Label1");
    setGeometry(label1, 2640, 1680, 3255, 255);
    auto *label2 = addControl(makeLabel(f, QStringLiteral("Press ' F2 ' to set Options from the scoreboard."),
                                        sans(8.25), Pale, Qt::AlignLeft | Qt::AlignTop), "Label2");
    setGeometry(label2, 2640, 1920, 3255, 375);
    for (QLabel *small : {lblClick, label1, label2})
        fitToWidth(small, 6.5);
    auto *picLogo = addControl(new LogoBox(f), "picLogo");
    setGeometry(picLogo, 240, 960, 1890, 1890);

    m_cmdHelp = addControl(new QPushButton(QStringLiteral("&Help"), f), "cmdHelp");
    setGeometry(m_cmdHelp, 3120, 2520, 1215, 375);
    m_cmdOptions = addControl(new QPushButton(QStringLiteral("&Options"), f), "cmdOptions");
    setGeometry(m_cmdOptions, 4560, 2520, 1215, 375);
    setTabOrder(m_cmdHelp, m_cmdOptions);
    // Orange buttons on the dark panel, readable and clearly the only things that are not
    // "click to continue".
    const QString buttonStyle = QStringLiteral(
        "QPushButton { background: #f28c28; color: #121c33; border: 1px solid #f7b56a;"
        " border-radius: 4px; font-weight: bold; }"
        "QPushButton:hover { background: #f6a24a; }"
        "QPushButton:pressed { background: #d9761a; }"
        "QPushButton:focus { border: 2px solid #ffffff; }");
    for (QPushButton *button : {m_cmdHelp, m_cmdOptions}) {
        button->setStyleSheet(buttonStyle);
        button->setFont(sans(8.25));
        button->setCursor(Qt::PointingHandCursor);
    }

    connect(m_cmdHelp, &QPushButton::clicked, this, &frmSplash::helpRequested);
    connect(m_cmdOptions, &QPushButton::clicked, this, &frmSplash::showOptions);
}

bool frmSplash::Load(const QStringList &arguments)
{
    // In twips of the screen. The top uses 5880 rather than the window's own height, so the
    // splash sits above the centre, where the eye looks first.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                          : QRect(0, 0, 1024, 768);
    extender::setHeight(this, DesignHeight);
    // On a screen 1080 pixels high, 16200 twips, the top is (16200 - 5880) / 2 = 5160 twips, or
    // 344 pixels; true centring would give 432. Adding the screen's own origin keeps the window on
    // the primary screen when that does not start at 0.
    extender::setTop(this, (extender::toTwips(screen.height()) - 5880) / 2 + extender::toTwips(screen.y()));
    extender::setLeft(this, (extender::toTwips(screen.width()) - extender::width(this)) / 2
                                + extender::toTwips(screen.x()));
    extender::setHeight(m_frameSplash, 3120);

    m_lblVersion->setText(tr("Version %1.%2.%3").arg(version::Major).arg(version::Minor).arg(version::Patch));

    // Assigns through the reference into the one settings object that main() also gives to the
    // live feed. It has to come before GoScore below, so that the settings are loaded when the
    // board is asked for.
    m_services.settings = LoadBoardSettings(m_services.store, m_services.programFolder);

    // The whole list is compared: a second argument or other letter case leaves the splash waiting
    // for a click.
    if (arguments == QStringList{QStringLiteral("bypass")}) {
        GoScore();
        return true;
    }
    return false;
}

void frmSplash::GoScore()
{
    // A double click arrives as two presses, and the board must be requested just once.
    if (m_goingToBoard)
        return;
    // Set before close(), because closeEvent runs inside that call and would otherwise emit
    // closedWithoutBoard.
    m_goingToBoard = true;
    close();
    // Still valid after close(): delete-on-close defers the deletion to the event loop.
    emit boardRequested();
}

void frmSplash::showOptions()
{
    QDialog *dialog = m_services.makeOptionsDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once and blocks only the splash, so the dialog outlives this method and
    // frees itself when closed.
    dialog->open();
}

void frmSplash::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Night);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF panel = QRectF(m_frameSplash->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(Orange, 1));
    painter.setBrush(Panel);
    // The frame starts at the window's top edge, so the panel's top is moved down 8 pixels to
    // match the 8 pixel margins on the other three sides. The half pixel inset above centres the
    // one pixel outline on whole pixels.
    painter.drawRoundedRect(panel.adjusted(0, 8, 0, 0), 6, 6);
}

void frmSplash::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (!m_goingToBoard)
        emit closedWithoutBoard();
}
