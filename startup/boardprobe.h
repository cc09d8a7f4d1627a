#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

class KeyboardState;
class frmScoreBoard;
class Program;

// For the measuring scripts in bench/ (measure-board, soak): with ZORVANE_STATE_FILE naming
// a file, the program rewrites that file four times a second with what the board shows, the
// keys the program received and how late the clock's ticks came. Plain "name value" lines,
// replaced whole each time, so a reader never sees half a file; best kept on a tmpfs, since
// it is written from the board's thread. Not used otherwise.
class BoardProbe : public QObject
{
    Q_OBJECT

public:
    BoardProbe(Program &program, const KeyboardState &keyboard, const QString &path, QObject *parent = nullptr);

    // The probe the environment asks for, or nullptr.
    static BoardProbe *fromEnvironment(Program &program, const KeyboardState &keyboard,
                                       QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void write();
    void attach(frmScoreBoard *board);
    void ticked();
    void buzzerDone(int notifyCode);

    Program &m_program;
    const KeyboardState &m_keyboard;
    QString m_path;
    QTimer m_timer;
    QPointer<frmScoreBoard> m_board;
    qint64 m_keysPressed = 0;
    qint64 m_keysReleased = 0;
    qint64 m_ticks = 0;
    qint64 m_lastTick = -1;   // wall clock, ms since the epoch
    qint64 m_worstGap = 0;    // ms between two ticks
    qint64 m_worstLate = 0;   // ms after the moment in step the tick was due at
    qint64 m_lateOver[5] = {}; // ticks later than 5, 10, 20, 50 and 100 ms
    QStringList m_lateTicks;   // the latest ticks over 50 ms late: "time=ms"
    qint64 m_buzzerStarts = 0;
    qint64 m_buzzerEnds = 0;
    qint64 m_buzzerPlayedThrough = 0;
    bool m_wasBuzzing = false;
};
