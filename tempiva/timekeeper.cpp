#include "tempiva/timekeeper.h"

#include "core/controlevents.h"
#include "core/extender.h"
#include "tempiva/instances_p.h"
#include "tempiva/propertybag.h"
#include "tempiva/variantconvert.h"

#include <QLabel>
#include <QLocale>

namespace {

constexpr qint16 True16 = -1;
constexpr qint16 False16 = 0;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
qint64 daysFromCivil(qint64 y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + qint64(doe) - 719468;
}

qint64 calendarSeconds(const platform::SYSTEMTIME &t)
{
    return daysFromCivil(t.wYear, t.wMonth, t.wDay) * 86400 + t.wHour * 3600 + t.wMinute * 60 + t.wSecond;
}

} // namespace

TimeKeeper::TimeKeeper(QWidget *parent, LocalClock *clock)
    : QWidget(parent)
    , m_clock(clock ? clock : &LocalClock::system())
{
    tempiva::instances::created();
    setFocusPolicy(Qt::StrongFocus);
    ControlEvents::install(this);
    extender::setWidth(this, 975);
    extender::setHeight(this, 375);
    m_lblTime = new QLabel(QStringLiteral("00:00:00.0"), this);
    m_lblTime->setObjectName(QStringLiteral("lblTime"));
    extender::setGeometry(m_lblTime, 0, 0, 855, 255);
    InitProperties();
}

TimeKeeper::~TimeKeeper()
{
    tempiva::instances::destroyed();
}

Currency TimeKeeper::timeSec()
{
    m_localNow = m_clock->now();
    if (m_started && m_running == True16) {
        const qint64 whole = secondsBetween(m_startStamp, m_localNow);
        // Each end is cut down to its tenth; the fraction is worked out in double precision
        // and rounded into Currency.
        const int s = m_startMillis / 100;
        const int n = m_localNow.wMilliseconds / 100;
        if (n < s)
            m_elapsed = Currency::fromDouble(double(whole - 1) + (10 - (s - n)) / 10.0);
        else
            m_elapsed = Currency::fromDouble(double(whole) + (n - s) / 10.0);
    } else {
        m_elapsed = Currency();
    }

    const Currency remaining = m_baseTime - m_accumulated - m_elapsed;
    Currency reading;
    if (m_countDirection == Down) {
        if (remaining > Currency()) {
            reading = remaining;
        } else {
            // Held at zero: every later reading finds nothing left until a new set.
            m_accumulated = m_baseTime;
        }
    } else {
        reading = m_baseTime + m_accumulated + m_elapsed;
    }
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
    if (value < Currency())
        return;
    writeRunning(False16);
    m_baseTime = value;
    m_accumulated = Currency();
    m_elapsed = Currency();
    // The set form: a blank where a sign would go, and always a point.
    m_labelIsReading = false;
    m_lblTime->setText(QLatin1Char(' ') + tempiva::convert::plainText(value, u"."));
}

void TimeKeeper::setRunning(bool on)
{
    writeRunning(on ? True16 : False16);
}

void TimeKeeper::writeRunning(qint16 value)
{
    if (value == True16 && m_running == False16) {
        m_localNow = m_clock->now();
        m_startStamp = m_localNow;
        m_startMillis = m_localNow.wMilliseconds;
        m_started = true;
    } else if (value == False16 && m_running == True16) {
        timeSec();
        m_accumulated += m_elapsed;
    }
    m_running = value;
}

void TimeKeeper::InitProperties()
{
    m_running = False16;
    m_countDirection = Down;
}

TimeKeeper::Status TimeKeeper::ReadProperties(const PropertyBag &bag)
{
    bool running = false;
    if (const Status s = bag.readBool(QStringLiteral("PRunning"), false, &running); s != Status::Ok)
        return s;
    // Stored as it is: a restored True takes no start.
    m_running = running ? True16 : False16;
    qint32 direction = Down;
    if (const Status s = bag.readInt32(QStringLiteral("PCountDirection"), Down, &direction); s != Status::Ok)
        return s;
    m_countDirection = direction;
    return Status::Ok;
}

TimeKeeper::Status TimeKeeper::WriteProperties(PropertyBag &bag) const
{
    bag.writeProperty(QStringLiteral("PRunning"), m_running != 0, false);
    bag.writeProperty(QStringLiteral("PCountDirection"), qint32(m_countDirection), qint32(Down));
    return Status::Ok;
}

QString TimeKeeper::startStamp() const
{
    return m_started ? stampText(m_startStamp) : QString();
}

QString TimeKeeper::startMillis() const
{
    return m_started ? QString::number(m_startMillis) : QString();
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

qint64 TimeKeeper::secondsBetween(const platform::SYSTEMTIME &a, const platform::SYSTEMTIME &b)
{
    return calendarSeconds(b) - calendarSeconds(a);
}
