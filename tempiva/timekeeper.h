#pragma once

#include "tempiva_export.h"

#include "currency.h"
#include "localclock.h"

#include <QWidget>

class QLabel;

// Clock model without a timer: every reading of TimeSec works the game time out from the
// local wall clock. Counts down from the value set and holds at zero, or counts up.
class TEMPIVA_EXPORT TimeKeeper : public QWidget
{
    Q_OBJECT
    // Seconds, as a real number through the property system (Currency inside).
    Q_PROPERTY(double TimeSec READ timeSecSeconds WRITE setTimeSecSeconds)
    Q_PROPERTY(int CountDirection READ countDirection WRITE setCountDirection)
    Q_PROPERTY(bool Running READ running WRITE setRunning)

public:
    enum CountDirectionType { Down = 0, Up = 1 };
    Q_ENUM(CountDirectionType)

    explicit TimeKeeper(QWidget *parent = nullptr, LocalClock *clock = LocalClock::system());
    ~TimeKeeper() override;

    Currency timeSec();
    void setTimeSec(Currency value);
    double timeSecSeconds() { return timeSec().toDouble(); }
    void setTimeSecSeconds(double seconds) { setTimeSec(Currency::fromDouble(seconds)); }
    int countDirection() const;
    void setCountDirection(int direction);
    bool running() const;
    void setRunning(bool on);

    void setClock(LocalClock *clock);
};
