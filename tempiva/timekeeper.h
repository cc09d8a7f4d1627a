#pragma once

#include "tempiva/tempiva_export.h"

#include "core/currency.h"
#include "platform/localclock.h"
#include "tempiva/clockmodel.h"
#include "tempiva/status.h"

#include <QWidget>

class QLabel;

namespace tempiva {

class PropertyBag;

// Clock model without a timer: every reading of TimeSec works the game time out from the
// local wall clock (see ClockModel, which holds the arithmetic). Counts down from the value
// set and holds at zero, or counts up. Stopping and restarting loses no time; readings
// resolve tenths of a second. The label shows the last reading or the value last set.
class TEMPIVA_EXPORT TimeKeeper : public QWidget
{
    Q_OBJECT
    // Seconds, as a real number through the property system (Currency inside).
    Q_PROPERTY(double TimeSec READ timeSecSeconds WRITE setTimeSecSeconds)
    Q_PROPERTY(CountDirectionType CountDirection READ countDirection WRITE setCountDirection)
    Q_PROPERTY(bool Running READ running WRITE setRunning)

public:
    using Status = tempiva::Status;

    enum CountDirectionType : int { Down = 0, Up = 1 };
    Q_ENUM(CountDirectionType)

    explicit TimeKeeper(QWidget *parent = nullptr, LocalClock *clock = &LocalClock::system());
    ~TimeKeeper() override;

    // The reading at the clock's present time, in Currency seconds; counting down, a
    // reading at zero holds there until the next set.
    Currency timeSec();
    // A negative value is ignored; any other stops the clock and makes it the new value.
    void setTimeSec(Currency value);
    double timeSecSeconds() { return timeSec().toDouble(); }
    void setTimeSecSeconds(double seconds) { setTimeSec(Currency::fromDouble(seconds)); }
    // Down (0) counts down; Up (1) and any other value count up. Stored unchecked: a host or
    // a saved control may hold any number.
    CountDirectionType countDirection() const { return CountDirectionType(m_model.countDirection()); }
    void setCountDirection(CountDirectionType direction) { m_model.setCountDirection(direction); }
    bool running() const { return m_model.running(); }
    void setRunning(bool on);
    // Running as a 16-bit Boolean: True = -1, False = 0.
    qint16 runningValue() const { return m_model.runningValue(); }

    void setClock(LocalClock *clock) { m_clock = clock; }

    // The model's whole state, and taking one over (see ClockModel::restore): a clock that
    // was running when the state was taken runs on from its start, with no time lost. The
    // label follows at the next reading.
    ClockModel::State clockState() const { return m_model.state(); }
    void restoreClockState(const ClockModel::State &state);

    // Persistence hooks ("PRunning", "PCountDirection"). A bag error ends the hook and is
    // returned; keys read before it stay applied.
    void InitProperties();
    Status ReadProperties(const PropertyBag &bag);
    Status WriteProperties(PropertyBag &bag) const;

    // The model's state, for inspection. Times are Currency seconds.
    QString startStamp() const; // "m/d/yyyy h:m:s" of the last start, empty before the first
    QString startMillis() const;
    Currency elapsed() const { return m_model.elapsed(); }
    Currency accumulated() const { return m_model.accumulated(); }
    Currency baseTime() const { return m_model.baseTime(); }
    platform::SYSTEMTIME localNow() const { return m_model.localNow(); }
    QLabel *timeLabel() const { return m_lblTime; }

    // The stamp text of a local time: month/day/year hour:minute:second, no leading zeros.
    static QString stampText(const platform::SYSTEMTIME &t);
    // Whole seconds from a to b, both read as local calendar date-times.
    static qint64 secondsBetween(const platform::SYSTEMTIME &a, const platform::SYSTEMTIME &b)
    {
        return ClockModel::secondsBetween(a, b);
    }

signals:
    void Click();
    void DblClick();
    void KeyDown(int keyCode, int shift);
    void KeyPress(int keyAscii);
    void KeyUp(int keyCode, int shift);
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);

private:
    void showReading(Currency reading);

    LocalClock *m_clock;
    QLabel *m_lblTime = nullptr;
    ClockModel m_model;

    // What the label shows, so a reading that does not change it costs no text work.
    bool m_labelIsReading = false;
    Currency m_labelValue;
};

} // namespace tempiva
