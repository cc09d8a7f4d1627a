#pragma once

#include "scoreboard/frmscoreboard.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

class GameJournal;
class frmHelp;
class frmSplash;
struct Services;

// One run of the program: the splash it begins with, the board the splash hands over to,
// and the one help window. The run ends when the board closes, or when the splash is
// closed without going to the board and no help window is open (or once that one closes).
class Program : public QObject
{
    Q_OBJECT

public:
    explicit Program(Services &services, QObject *parent = nullptr);
    ~Program() override;

    // Keeps the game in a journal at filePath while the board is open (see GameJournal), and
    // opens the board with the game a journal there holds: one left by a run that ended
    // without closing its board. Called before start().
    void setJournalFile(const QString &filePath);

    // Creates the splash and runs its load step; shows it unless the arguments sent the
    // program straight on to the board.
    void start(const QStringList &arguments);

    // Shows the help window, or brings the open one forward.
    frmHelp *showHelp();

    frmSplash *splash() const;
    frmScoreBoard *board() const;
    frmHelp *help() const;
    GameJournal *journal() const;

signals:
    // No window of the program is left: the event loop should end.
    void finished();
    // The board exists (loaded, not yet shown); it lives until the run ends.
    void boardCreated(frmScoreBoard *board);

private:
    void showBoard();
    void finishIfNothingOpen();

    Services &m_services;
    QString m_journalFile;
    std::unique_ptr<GameJournal> m_journal;
    QPointer<frmSplash> m_splash;
    std::unique_ptr<frmScoreBoard> m_board;
    QPointer<frmHelp> m_help;
};
