#pragma once

#include "scoreboard/gamesnapshot.h"
#include "scoreboard/journalfile.h"

#include <QObject>
#include <QPointer>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

class frmScoreBoard;
namespace tempiva {
class NumberLED;
}

// Keeps the game on disk while the board runs, so that a run that ends without the board
// being closed (a crash, a kill, a power cut) can be taken up where it stopped. The journal
// is written whole each time the game changes, after every key and every clock tick that
// changed it and never after one that did not, and removed when the game ends cleanly.
// The board's thread only compares and encodes the game; a writer thread of the journal's
// own waits for the disk, so a slow disk never holds up the clock.
class GameJournal : public QObject
{
    Q_OBJECT

public:
    explicit GameJournal(const QString &filePath, QObject *parent = nullptr);
    ~GameJournal() override;

    QString filePath() const { return m_file.filePath(); }

    // Takes the journal for this run and reads the game an earlier run left there. A damaged
    // journal is removed. False, with nothing read, when another running program holds it;
    // this run then keeps no journal.
    bool open();
    bool isOpen() const { return m_file.isLocked(); }
    // The game an earlier run left, until a board takes it over.
    const std::optional<GameSnapshot> &pending() const { return m_pending; }

    // Starts keeping the board's game. The board first takes over the pending game, if there
    // is one; returns whether it did.
    bool attach(frmScoreBoard &board);
    // The game ended cleanly: the journal is removed and nothing more is written.
    void endGame();

    // Writes the board's game if it differs from what was written last.
    void record();
    // Waits until every write handed to the writer is done and reported.
    void flush();

    // The board's game, and a board made to show and go on with one. A clock that ran out
    // while no board kept it shows zero without sounding the buzzer for that expiry.
    static GameSnapshot capture(const frmScoreBoard &board);
    static void restore(frmScoreBoard &board, const GameSnapshot &game);

signals:
    // After each write of the journal.
    void written();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void queueRecord();
    void startWriter();
    // Lets the writer finish what it was given, then ends it.
    void stopWriter();
    void writeLoop();
    void writeFinished(bool ok, const QString &error);

    JournalFile m_file;
    std::optional<GameSnapshot> m_pending;
    QPointer<frmScoreBoard> m_board;
    std::optional<GameSnapshot> m_written;
    bool m_recordQueued = false;
    bool m_failing = false;

    // Shared with the writer thread, under m_mutex: the newest journal not yet written (an
    // older one still waiting is replaced), whether a write is under way, and the end.
    std::thread m_writer;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::optional<QByteArray> m_next;
    bool m_writing = false;
    bool m_stopping = false;
};
