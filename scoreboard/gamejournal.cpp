#include "scoreboard/gamejournal.h"

#include "forms/tickaligner.h"
#include "leddisplay/numberled.h"
#include "scoreboard/frmscoreboard.h"
#include "tempiva/timekeeper.h"

#include <QCoreApplication>
#include <QEvent>

using tempiva::NumberLED;
using tempiva::TimeKeeper;

namespace {

struct DisplayField
{
    const char *name;
    int GameSnapshot::*value;
};

constexpr DisplayField Displays[] = {
    {"nledHome1", &GameSnapshot::home1},
    {"nledVisitor1", &GameSnapshot::visitor1},
    {"nledHome2", &GameSnapshot::home2},
    {"nledVisitor2", &GameSnapshot::visitor2},
    {"nledPeriod", &GameSnapshot::period},
};

NumberLED *display(const frmScoreBoard &board, const char *name)
{
    NumberLED *led = board.findChild<NumberLED *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    Q_ASSERT_X(led, "GameJournal", name);
    return led;
}

} // namespace

GameJournal::GameJournal(const QString &filePath, QObject *parent)
    : QObject(parent)
    , m_file(filePath)
{
}

GameJournal::~GameJournal()
{
    stopWriter();
}

bool GameJournal::open()
{
    QString error;
    if (!m_file.lock(&error)) {
        qWarning("Zorvane: no game journal is kept in this run: %s (%s).", qPrintable(error),
                 qPrintable(m_file.filePath()));
        return false;
    }
    QByteArray data;
    switch (m_file.read(&data, &error)) {
    case JournalFile::ReadResult::Missing:
        return true;
    case JournalFile::ReadResult::Read:
        m_pending = GameSnapshot::fromJson(data, &error);
        if (m_pending)
            return true;
        break;
    case JournalFile::ReadResult::Failed:
        break;
    }
    // Nothing of a damaged journal is used, and it must not be found again next time.
    QString removeError;
    if (m_file.remove(&removeError)) {
        qWarning("Zorvane: the game journal %s was damaged (%s) and has been removed.",
                 qPrintable(m_file.filePath()), qPrintable(error));
    } else {
        qWarning("Zorvane: the game journal %s is damaged (%s) and cannot be removed (%s).",
                 qPrintable(m_file.filePath()), qPrintable(error), qPrintable(removeError));
    }
    return true;
}

bool GameJournal::attach(frmScoreBoard &board)
{
    if (!isOpen() || m_board)
        return false;
    m_board = &board;
    const bool restored = m_pending.has_value();
    if (restored) {
        restore(board, *m_pending);
        // The file holds the game as it was taken over; only what has changed since (a
        // clock that ran out meanwhile) is written again.
        m_written = std::move(m_pending);
        m_pending.reset();
    } else {
        // A game at its start-up values has nothing to keep yet.
        m_written = capture(board);
    }
    startWriter();
    // The board's own ticks, re-alignments included; connected after its refresh, so a tick
    // is recorded once it has acted.
    connect(board.clockAligner(), &TickAligner::tick, this, &GameJournal::record);
    QCoreApplication::instance()->installEventFilter(this);
    record();
    return restored;
}

void GameJournal::endGame()
{
    if (m_board)
        disconnect(m_board->clockAligner(), nullptr, this, nullptr);
    QCoreApplication::instance()->removeEventFilter(this);
    m_board = nullptr;
    m_pending.reset();
    // No write may land after the removal.
    stopWriter();
    if (!isOpen())
        return;
    QString error;
    if (!m_file.remove(&error))
        qWarning("Zorvane: the game journal %s cannot be removed: %s", qPrintable(m_file.filePath()),
                 qPrintable(error));
}

void GameJournal::record()
{
    m_recordQueued = false;
    if (!m_board)
        return;
    const GameSnapshot game = capture(*m_board);
    if (m_written && *m_written == game)
        return;
    // Whether or not it lands, this game counts as written: a failed write is tried again
    // at the next change, not at every tick meanwhile.
    m_written = game;
    {
        const std::lock_guard lock(m_mutex);
        m_next = game.toJson();
    }
    m_wake.notify_one();
}

void GameJournal::flush()
{
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return !m_next && !m_writing; });
    }
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void GameJournal::startWriter()
{
    if (m_writer.joinable())
        return;
    m_stopping = false;
    m_writer = std::thread([this] { writeLoop(); });
}

void GameJournal::stopWriter()
{
    if (!m_writer.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_writer.join();
}

void GameJournal::writeLoop()
{
    for (;;) {
        QByteArray data;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_next || m_stopping; });
            // What was handed over is written before the writer ends.
            if (!m_next)
                return;
            data = std::move(*m_next);
            m_next.reset();
            m_writing = true;
        }
        QString error;
        const bool ok = m_file.write(data, &error);
        QMetaObject::invokeMethod(this, [this, ok, error] { writeFinished(ok, error); }, Qt::QueuedConnection);
        {
            const std::lock_guard lock(m_mutex);
            m_writing = false;
        }
        m_idle.notify_all();
    }
}

void GameJournal::writeFinished(bool ok, const QString &error)
{
    if (ok) {
        m_failing = false;
        emit written();
        return;
    }
    if (!m_failing) {
        qWarning("Zorvane: the game journal %s cannot be written: %s", qPrintable(m_file.filePath()),
                 qPrintable(error));
    }
    m_failing = true;
}

bool GameJournal::eventFilter(QObject *watched, QEvent *event)
{
    // Keys change the game; the journal follows once the key has been handled.
    if (event->type() == QEvent::KeyPress)
        queueRecord();
    return QObject::eventFilter(watched, event);
}

void GameJournal::queueRecord()
{
    if (m_recordQueued)
        return;
    m_recordQueued = true;
    QMetaObject::invokeMethod(this, &GameJournal::record, Qt::QueuedConnection);
}

GameSnapshot GameJournal::capture(const frmScoreBoard &board)
{
    GameSnapshot game;
    for (const DisplayField &d : Displays)
        game.*d.value = display(board, d.name)->caption();
    game.clock = board.clockModel()->clockState();
    game.presetTime = board.presetTime();
    game.buzzedAtZero = board.buzzedAtZero();
    game.clockTime = board.clockTime();
    return game;
}

void GameJournal::restore(frmScoreBoard &board, const GameSnapshot &game)
{
    for (const DisplayField &d : Displays)
        display(board, d.name)->setCaption(game.*d.value);
    board.setPresetTime(game.presetTime);
    board.setClockTime(game.clockTime);
    TimeKeeper *clock = board.clockModel();
    clock->restoreClockState(game.clock);
    // A clock that reached zero while the program was down had its expiry then: a buzzer now
    // would sound at the wrong moment.
    board.setBuzzedAtZero(game.buzzedAtZero || clock->timeSec() <= Currency());
    board.RefreshTime();
}
