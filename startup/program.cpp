#include "startup/program.h"

#include "scoreboard/frmscoreboard.h"
#include "settings/services.h"
#include "startup/frmhelp.h"
#include "startup/frmsplash.h"

#include <QGuiApplication>
#include <QScreen>

Program::Program(Services &services, QObject *parent)
    : QObject(parent)
    , m_services(services)
{
}

Program::~Program()
{
    delete m_help;
    delete m_splash;
}

frmSplash *Program::splash() const
{
    return m_splash;
}

frmScoreBoard *Program::board() const
{
    return m_board.get();
}

frmHelp *Program::help() const
{
    return m_help;
}

void Program::start(const QStringList &arguments)
{
    m_splash = new frmSplash(m_services);
    connect(m_splash, &frmSplash::boardRequested, this, &Program::showBoard);
    connect(m_splash, &frmSplash::helpRequested, this, &Program::showHelp);
    connect(m_splash, &frmSplash::closedWithoutBoard, this, &Program::finishIfNothingOpen,
            Qt::QueuedConnection);
    if (!m_splash->Load(arguments))
        m_splash->show();
}

frmHelp *Program::showHelp()
{
    if (m_help) {
        if (m_help->isMinimized())
            m_help->showNormal();
        m_help->show();
        m_help->raise();
        m_help->activateWindow();
        return m_help;
    }
    m_help = new frmHelp(m_services.programFolder);
    connect(m_help, &QObject::destroyed, this, &Program::finishIfNothingOpen, Qt::QueuedConnection);
    m_help->show();
    m_help->activateWindow();
    return m_help;
}

void Program::showBoard()
{
    if (m_board)
        return;
    m_board = std::make_unique<frmScoreBoard>(m_services);
    connect(m_board.get(), &frmScoreBoard::helpRequested, this, &Program::showHelp);
    emit boardCreated(m_board.get());
    // A projector is what the board is for: it opens filling the screen. Without a window
    // manager nothing acts on "maximised", so it also asks for the whole screen itself.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        m_board->setGeometry(screen->availableGeometry());
    m_board->showMaximized();
}

void Program::finishIfNothingOpen()
{
    // The board ends the program itself when it closes.
    if (m_board)
        return;
    if ((m_splash && m_splash->isVisible()) || m_help)
        return;
    emit finished();
}
