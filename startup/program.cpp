#include "startup/program.h"

#include "forms/windowplacer.h"
#include "scoreboard/frmscoreboard.h"
#include "scoreboard/gamejournal.h"
#include "scoreboard/restorenotice.h"
#include "settings/services.h"
#include "startup/frmhelp.h"
#include "startup/frmsplash.h"

Program::Program(Services &services, QObject *parent)
    : QObject(parent)
    , m_services(services)
{
}

Program::~Program()
{
    // The board was closed, as the only way out of a run with a board: the game is over.
    if (m_journal && m_board)
        m_journal->endGame();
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

GameJournal *Program::journal() const
{
    return m_journal.get();
}

void Program::setJournalFile(const QString &filePath)
{
    m_journalFile = filePath;
}

void Program::start(const QStringList &arguments)
{
    // Read before anything else, so that a damaged journal is gone whichever way the run goes.
    if (!m_journalFile.isEmpty()) {
        m_journal = std::make_unique<GameJournal>(m_journalFile);
        if (!m_journal->open())
            m_journal.reset();
    }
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
    if (m_journal && m_journal->attach(*m_board)) {
        if (QWidget *title = m_board->findChild<QWidget *>(QStringLiteral("lblTitle")))
            new RestoreNotice(title);
    }
    // Observers see the board with its game already taken over from a journal.
    emit boardCreated(m_board.get());
    // Where it was last closed: the projector, maximised or full screen; the first time
    // maximised on the primary screen.
    m_board->windowPlacer()->show();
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
