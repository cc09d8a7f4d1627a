#pragma once

#include "livefeed/feedstate.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

class Label;
namespace tempiva {
class NumberLED;
}
class frmScoreBoard;
struct BoardSettings;

// Watches the board through its own signals, never changing it: after every clock tick it
// reads everything the board shows; after a key on one of its displays and when the buzzer
// stops, everything but the clock (whose display follows at the next tick). A reading that
// differs from the last one becomes one change message.
class BoardObserver : public QObject
{
    Q_OBJECT

public:
    BoardObserver(frmScoreBoard &board, const BoardSettings &settings, QObject *parent = nullptr);
    ~BoardObserver() override;

    const FeedState &state() const { return m_state; }
    // The number of the last change message; 0 before the first.
    quint64 sequence() const { return m_sequence; }
    // {"version": 1, "type": "snapshot", "seq": ..., and the whole state}, compact UTF-8.
    QByteArray snapshotMessage() const;

    // Reads the board now; emits changed() when anything differs from the last reading.
    // Without the clock, the clock part is kept from the last reading.
    void check(bool withClock = true);

    // What the board shows at this moment.
    FeedState read(bool withClock = true) const;

signals:
    // {"type": "change", "seq": ..., and each top-level field that changed}, compact UTF-8.
    void changed(const QByteArray &message);

private:
    QPointer<frmScoreBoard> m_board;
    const BoardSettings &m_settings;
    QPointer<Label> m_title;
    QPointer<Label> m_periodLabel;
    QPointer<Label> m_gameNames[2];
    QPointer<Label> m_homeCaptions[2];
    QPointer<Label> m_visitorCaptions[2];
    QPointer<tempiva::NumberLED> m_period;
    QPointer<tempiva::NumberLED> m_homeScores[2];
    QPointer<tempiva::NumberLED> m_visitorScores[2];

    FeedState m_state;
    quint64 m_sequence = 0;
    mutable QByteArray m_snapshot; // cached until the next change
};
