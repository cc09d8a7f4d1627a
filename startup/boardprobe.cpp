#include "startup/boardprobe.h"

#include "forms/tickaligner.h"
#include "leddisplay/numberled.h"
#include "platform/keyboardstate.h"
#include "platform/soundplayer.h"
#include "scoreboard/frmscoreboard.h"
#include "startup/program.h"
#include "tempiva/timekeeper.h"
#include "tempiva/timeled.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QTextStream>

#include <cstdio>

using tempiva::NumberLED;
using tempiva::TimeKeeper;
using tempiva::TimeLED;

namespace {

constexpr int WriteIntervalMs = 250;
constexpr qint64 LateLimits[5] = {5, 10, 20, 50, 100};
constexpr qint64 NotedLateMs = 50;  // ticks this late are listed with their time
constexpr int NotedLateKept = 40;

} // namespace

BoardProbe::BoardProbe(Program &program, const KeyboardState &keyboard, const QString &path, QObject *parent)
    : QObject(parent)
    , m_program(program)
    , m_keyboard(keyboard)
    , m_path(path)
{
    m_timer.setInterval(WriteIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &BoardProbe::write);
    m_timer.start();
    qApp->installEventFilter(this);
}

BoardProbe *BoardProbe::fromEnvironment(Program &program, const KeyboardState &keyboard, QObject *parent)
{
    const QString path = qEnvironmentVariable("ZORVANE_STATE_FILE");
    return path.isEmpty() ? nullptr : new BoardProbe(program, keyboard, path, parent);
}

bool BoardProbe::eventFilter(QObject *watched, QEvent *event)
{
    // Every key from the window system comes to a window first, whether or not a widget
    // has the focus; widgets see it after that, maybe more than one of them.
    if (event->spontaneous() && watched->isWindowType()) {
        if (event->type() == QEvent::KeyPress)
            ++m_keysPressed;
        else if (event->type() == QEvent::KeyRelease)
            ++m_keysReleased;
    }
    return false;
}

void BoardProbe::attach(frmScoreBoard *board)
{
    m_board = board;
    // Connected after the board's own refresh, so each tick is seen once it has been drawn.
    connect(board->clockAligner(), &TickAligner::tick, this, &BoardProbe::ticked);
    connect(board->soundPlayer(), &SoundPlayer::Done, this, &BoardProbe::buzzerDone);
}

void BoardProbe::ticked()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (m_lastTick >= 0) {
        const int interval = m_board->clockTimer()->interval();
        m_worstGap = qMax(m_worstGap, now - m_lastTick);
        // Due at the first moment in step after the tick before it.
        const qint64 due = m_lastTick + TickAligner::delayToNextTick(int(m_lastTick % 1000), interval);
        const qint64 late = qMax<qint64>(0, now - due);
        m_worstLate = qMax(m_worstLate, late);
        for (int i = 0; i < 5; ++i) {
            if (late > LateLimits[i])
                ++m_lateOver[i];
        }
        if (late > NotedLateMs) {
            if (m_lateTicks.size() == NotedLateKept)
                m_lateTicks.removeFirst();
            m_lateTicks << QStringLiteral("%1=%2").arg(
                QDateTime::fromMSecsSinceEpoch(now).toString(QStringLiteral("HH:mm:ss.zzz"))).arg(late);
        }
    }
    m_lastTick = now;
    ++m_ticks;
    const bool buzzing = m_board->buzzerPlaying();
    if (buzzing && !m_wasBuzzing)
        ++m_buzzerStarts;
    m_wasBuzzing = buzzing;
}

void BoardProbe::buzzerDone(int notifyCode)
{
    ++m_buzzerEnds;
    if (notifyCode == SoundPlayer::NotifySuccessful)
        ++m_buzzerPlayedThrough;
}

void BoardProbe::write()
{
    if (!m_board && m_program.board())
        attach(m_program.board());

    // Written beside and renamed over the old one, so a reader never sees half a file; not
    // synced to disk, which could hold up the board's thread on a busy disk.
    const QString temporary = m_path + QStringLiteral(".new");
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    QTextStream out(&file);
    out << "written " << QDateTime::currentMSecsSinceEpoch() << '\n';
    out << "platform " << QGuiApplication::platformName() << '\n';
    out << "numLockReadable " << int(m_keyboard.isAvailable()) << '\n';
    out << "keysPressed " << m_keysPressed << '\n';
    out << "keysReleased " << m_keysReleased << '\n';
    // Whether the window system has handed the program the keyboard (on Wayland, once the
    // compositor gives a window keyboard focus); keys typed before that never arrive.
    out << "keyboardFocus " << int(QGuiApplication::focusWindow() != nullptr) << '\n';
    // On the board, the element that holds the focus (a display whose digit group has it
    // counts); elsewhere the focused widget's window.
    QWidget *focus = QApplication::focusWidget();
    if (focus && m_board && m_board->isAncestorOf(focus)) {
        while (focus->parentWidget() != m_board)
            focus = focus->parentWidget();
    } else if (focus) {
        focus = focus->window();
    }
    out << "focus " << (focus && !focus->objectName().isEmpty() ? focus->objectName() : QStringLiteral("-")) << '\n';
    QWidget *modal = QApplication::activeModalWidget();
    out << "modal " << (modal ? modal->objectName() : QStringLiteral("-")) << '\n';
    if (m_board) {
        auto writeRect = [&out](const QWidget *w) {
            const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
            out << w->objectName() << "Rect " << r.x() << ' ' << r.y() << ' ' << r.width() << ' '
                << r.height() << '\n';
        };
        for (const char *name : {"nledHome1", "nledVisitor1", "nledHome2", "nledVisitor2", "nledPeriod"}) {
            if (auto *led = m_board->findChild<NumberLED *>(QLatin1String(name), Qt::FindDirectChildrenOnly)) {
                out << name << ' ' << led->caption() << '\n';
                writeRect(led);
            }
        }
        TimeLED *clock = m_board->clockDisplay();
        out << "tledGame " << clock->caption() << ' ' << clock->groupDividers() << '\n';
        writeRect(clock);
        out << "timeSec " << m_board->clockModel()->timeSec().toDouble() << '\n';
        out << "running " << int(m_board->clockModel()->running()) << '\n';
        out << "presetTime " << m_board->presetTimeSeconds() << '\n';
        out << "clockTime " << int(m_board->clockTime()) << '\n';
        out << "buzzedAtZero " << int(m_board->buzzedAtZero()) << '\n';
        out << "buzzerStarts " << m_buzzerStarts << '\n';
        out << "buzzerEnds " << m_buzzerEnds << '\n';
        out << "buzzerPlayedThrough " << m_buzzerPlayedThrough << '\n';
        out << "ticks " << m_ticks << '\n';
        out << "tickRestarts " << m_board->clockAligner()->restarts() << '\n';
        out << "tickWorstGapMs " << m_worstGap << '\n';
        out << "tickWorstLateMs " << m_worstLate << '\n';
        out << "ticksLateOver5Ms " << m_lateOver[0] << '\n';
        out << "ticksLateOver10Ms " << m_lateOver[1] << '\n';
        out << "ticksLateOver20Ms " << m_lateOver[2] << '\n';
        out << "ticksLateOver50Ms " << m_lateOver[3] << '\n';
        out << "ticksLateOver100Ms " << m_lateOver[4] << '\n';
        out << "lateTicks " << (m_lateTicks.isEmpty() ? QStringLiteral("-") : m_lateTicks.join(QLatin1Char(' ')))
            << '\n';
    }
    out.flush();
    file.close();
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(m_path).constData()) != 0) {
        QFile::remove(m_path);
        QFile::rename(temporary, m_path);
    }
}
