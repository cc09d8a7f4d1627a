/*
 * Turns what the board shows into numbered JSON messages. The constructor finds the controls by
 * object name, takes a first reading and then connects the signals that lead to check(). check()
 * compares a fresh read() with m_state; on a difference it replaces the state, empties the cached
 * snapshot, raises the sequence number and emits the change. snapshotMessage() writes out the
 * stored state without reading the board, so a snapshot with seq 5 already contains change 5.
 */
#include "livefeed/boardobserver.h"

#include "forms/controls.h"
#include "forms/tickaligner.h"
#include "leddisplay/numberled.h"
#include "platform/soundplayer.h"
#include "scoreboard/frmscoreboard.h"
#include "settings/boardsettings.h"
#include "tempiva/timekeeper.h"
#include "tempiva/timeled.h"

#include <QJsonDocument>

using tempiva::NumberLED;
using tempiva::TimeLED;

namespace {

// The name must match the control's object name and T its class. Where assertions are compiled
// out, a failed lookup returns null, which text() and caption() then read as blank.
template<typename T>
T *control(const frmScoreBoard &board, const char *name)
{
    T *found = board.findChild<T *>(QLatin1String(name));
    Q_ASSERT_X(found, "BoardObserver", name);
    return found;
}

QString text(const QPointer<Label> &label)
{
    return label ? label->text() : QString();
}

// A display that is gone reads as -1, the same as a blank one, and so becomes null in the JSON.
int caption(const QPointer<NumberLED> &led)
{
    return led ? led->caption() : -1;
}

} // namespace

BoardObserver::BoardObserver(frmScoreBoard &board, const BoardSettings &settings, QObject *parent)
    : QObject(parent)
    , m_board(&board)
    , m_settings(settings)
{
    m_title = control<Label>(board, "lblTitle");
    m_periodLabel = control<Label>(board, "lblPeriod");
    m_gameNames[0] = control<Label>(board, "lblGameName1");
    m_gameNames[1] = control<Label>(board, "lblGameName2");
    m_homeCaptions[0] = control<Label>(board, "lblHome1");
    m_homeCaptions[1] = control<Label>(board, "lblHome2");
    m_visitorCaptions[0] = control<Label>(board, "lblVisitor1");
    m_visitorCaptions[1] = control<Label>(board, "lblVisitor2");
    m_period = control<NumberLED>(board, "nledPeriod");
    m_homeScores[0] = control<NumberLED>(board, "nledHome1");
    m_homeScores[1] = control<NumberLED>(board, "nledHome2");
    m_visitorScores[0] = control<NumberLED>(board, "nledVisitor1");
    m_visitorScores[1] = control<NumberLED>(board, "nledVisitor2");

    // Read before connecting, so that the first event is compared with the real board and not with
    // a default state, which would report everything as changed.
    m_state = read();

    // Connected after the board's own handlers, so each of these runs once the board has
    // finished with the event.
    connect(board.clockAligner(), &TickAligner::tick, this, [this] { check(true); });
    for (NumberLED *led : {m_period.data(), m_homeScores[0].data(), m_homeScores[1].data(),
                           m_visitorScores[0].data(), m_visitorScores[1].data()}) {
        connect(led, &NumberLED::KeyDown, this, [this] { check(false); });
    }
    connect(board.clockDisplay(), &TimeLED::KeyDown, this, [this] { check(false); });
    connect(board.soundPlayer(), &SoundPlayer::Done, this, [this] { check(false); });
}

BoardObserver::~BoardObserver() = default;

FeedState BoardObserver::read(bool withClock) const
{
    FeedState s;
    // With the board gone the last state is returned, so check() finds no difference and sends
    // nothing.
    if (!m_board)
        return m_state;
    s.title = text(m_title);
    s.period = caption(m_period);
    s.periodLabel = text(m_periodLabel);
    for (int i = 0; i < 2; ++i) {
        s.courts[i].name = text(m_gameNames[i]);
        s.courts[i].home = {text(m_homeCaptions[i]), caption(m_homeScores[i])};
        s.courts[i].visitor = {text(m_visitorCaptions[i]), caption(m_visitorScores[i])};
    }
    if (withClock) {
        const TimeLED *display = m_board->clockDisplay();
        s.clock.text = shownClockText(*display);
        // The first divider is the unit of the leading group in seconds: 60 means minutes or time
        // of day, 1 means seconds and tenths. An empty list yields 0 and so also counts as tenths.
        if (display->dividerValues().value(0) < 60.0f)
            s.clock.mode = FeedState::ClockMode::SecondsTenths;
        else
            s.clock.mode = m_board->clockTime() ? FeedState::ClockMode::TimeOfDay : FeedState::ClockMode::MinutesSeconds;
        s.clock.running = m_board->clockModel()->running();
    } else {
        // Carrying the old clock over makes it compare equal, which keeps it out of the change
        // message.
        s.clock = m_state.clock;
    }
    const BoardSettings &c = m_settings;
    // Filled by position: the order here must match that of the colours in FeedState. The settings
    // are held by reference and must outlive this object.
    s.colors = {c.FormBack, c.TimeColor, c.ScoreColor, c.PeriodColor, c.LEDBack, c.BorderColor, c.HomeColor,
                c.VisitorColor};
    s.buzzer = m_board->buzzerPlaying();
    return s;
}

void BoardObserver::check(bool withClock)
{
    const FeedState now = read(withClock);
    if (now == m_state)
        return;
    // Built before m_state is overwritten, as it needs both readings. State, cache and number are
    // all updated before the signal, so a slot asking for a snapshot gets the new one.
    QJsonObject message = feedjson::changes(m_state, now);
    m_state = now;
    m_snapshot.clear();
    message.insert(QStringLiteral("type"), QStringLiteral("change"));
    message.insert(QStringLiteral("seq"), qint64(++m_sequence));
    emit changed(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

QByteArray BoardObserver::snapshotMessage() const
{
    // Empty means out of date; a written JSON object has at least its braces, so the two can't be
    // confused.
    if (m_snapshot.isEmpty()) {
        QJsonObject message = feedjson::toJson(m_state);
        message.insert(QStringLiteral("version"), feedjson::Version);
        message.insert(QStringLiteral("type"), QStringLiteral("snapshot"));
        message.insert(QStringLiteral("seq"), qint64(m_sequence));
        m_snapshot = QJsonDocument(message).toJson(QJsonDocument::Compact);
    }
    return m_snapshot;
}
