#include "tempiva/timekeeper.h"

#include "core/controlevents.h"
#include "core/extender.h"
#include "tempiva/instances_p.h"
#include "tempiva/propertybag.h"
#include "tempiva/variantconvert.h"

#include <QLabel>
#include <QLocale>

namespace tempiva {

static_assert(TimeKeeper::Down == ClockModel::CountDown && TimeKeeper::Up == ClockModel::CountUp);

TimeKeeper::TimeKeeper(QWidget *parent, LocalClock *clock)
    : QWidget(parent)
    , m_clock(clock ? clock : &LocalClock::system())
{
    tempiva::instances::created();
    setFocusPolicy(Qt::StrongFocus);
    // MouseMove is reported over the surface, not only while a button is held.
    setMouseTracking(true);
    ControlEvents::install(this);
    extender::setWidth(this, 975);
    extender::setHeight(this, 375);
    m_lblTime = new QLabel(QStringLiteral("00:00:00.0"), this);
    m_lblTime->setObjectName(QStringLiteral("lblTime"));
    // The label has no events of its own: the mouse over it is over the control.
    m_lblTime->setAttribute(Qt::WA_TransparentForMouseEvents);
    extender::setGeometry(m_lblTime, 0, 0, 855, 255);
    InitProperties();
}

TimeKeeper::~TimeKeeper()
{
    tempiva::instances::destroyed();
}

Currency TimeKeeper::timeSec()
{
    const Currency reading = m_model.read(m_clock->now());
    showReading(reading);
    return reading;
}

void TimeKeeper::showReading(Currency reading)
{
    if (m_labelIsReading && m_labelValue == reading)
        return;
    m_labelIsReading = true;
    m_labelValue = reading;
    m_lblTime->setText(tempiva::convert::plainText(reading, QLocale().decimalPoint()));
}

void TimeKeeper::setTimeSec(Currency value)
{
    if (!m_model.set(value, m_clock->now()))
        return;
    // The set form: a blank where a sign would go, and always a point.
    m_labelIsReading = false;
    m_lblTime->setText(QLatin1Char(' ') + tempiva::convert::plainText(value, u"."));
}

void TimeKeeper::setRunning(bool on)
{
    // A stop takes a reading, and the label shows it as any reading.
    if (const std::optional<Currency> reading = m_model.setRunning(on, m_clock->now()))
        showReading(*reading);
}

void TimeKeeper::restoreClockState(const ClockModel::State &state)
{
    m_model.restore(state);
    m_labelIsReading = false;
}

void TimeKeeper::InitProperties()
{
    m_model.restoreRunning(false);
    m_model.setCountDirection(Down);
}

TimeKeeper::Status TimeKeeper::ReadProperties(const PropertyBag &bag)
{
    bool running = false;
    if (const Status s = bag.readBool(QStringLiteral("PRunning"), false, &running); s != Status::Ok)
        return s;
    // Stored as it is: a restored True takes no start.
    m_model.restoreRunning(running);
    qint32 direction = Down;
    if (const Status s = bag.readInt32(QStringLiteral("PCountDirection"), Down, &direction); s != Status::Ok)
        return s;
    m_model.setCountDirection(direction);
    return Status::Ok;
}

TimeKeeper::Status TimeKeeper::WriteProperties(PropertyBag &bag) const
{
    bag.writeProperty(QStringLiteral("PRunning"), m_model.running(), false);
    bag.writeProperty(QStringLiteral("PCountDirection"), qint32(m_model.countDirection()), qint32(Down));
    return Status::Ok;
}

QString TimeKeeper::startStamp() const
{
    return m_model.started() ? stampText(m_model.startStamp()) : QString();
}

QString TimeKeeper::startMillis() const
{
    return m_model.started() ? QString::number(m_model.startMillis()) : QString();
}

QString TimeKeeper::stampText(const platform::SYSTEMTIME &t)
{
    return QStringLiteral("%1/%2/%3 %4:%5:%6")
        .arg(t.wMonth)
        .arg(t.wDay)
        .arg(t.wYear)
        .arg(t.wHour)
        .arg(t.wMinute)
        .arg(t.wSecond);
}

} // namespace tempiva
