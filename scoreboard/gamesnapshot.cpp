/*
 * Turns one snapshot of a game into indented JSON text and back. Writing copies the fields as they
 * stand; ranges are checked only on reading, where one Reader each for the root, the displays and
 * the clock collects its own first fault. Apart from a failed parse or a wrong version, which end
 * at once, the faults are looked at only after all fields were read, so the caller gets a complete
 * snapshot or none. Both directions share the Displays table, and stampText and parseStamp must
 * agree on the text form of the clock's start.
 */
#include "scoreboard/gamesnapshot.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

using tempiva::ClockModel;

namespace {

// What the board can reach: typed scores go up to 199, the period to 9, and a clock value
// (set or preset) to 99:59. Accumulated run time can pass the value set by the last run's
// length, which the board keeps below the largest value; a day is far beyond either.
constexpr int ScoreHigh = 199;
constexpr int PeriodHigh = 9;
constexpr int DisplayLow = -1;
// 99 * 60 + 59 seconds.
constexpr double ClockHigh = 5999;
constexpr double AccumulatedHigh = 86400;

// Ties a display's key in the journal to the snapshot member that holds its number and to the
// largest number accepted for it.
struct DisplayField
{
    const char *name;
    int GameSnapshot::*value;
    int high;
};

// Writing and reading both walk this table, so a new row is saved and restored without further
// code. The names are part of the file format: with a name changed or a row added, journals
// already written under the same version are refused for a missing field.
constexpr DisplayField Displays[] = {
    {"nledHome1", &GameSnapshot::home1, ScoreHigh},
    {"nledVisitor1", &GameSnapshot::visitor1, ScoreHigh},
    {"nledHome2", &GameSnapshot::home2, ScoreHigh},
    {"nledVisitor2", &GameSnapshot::visitor2, ScoreHigh},
    {"nledPeriod", &GameSnapshot::period, PeriodHigh},
};

// The start's local date and time, to the millisecond, with no zone: the clock model counts
// in local calendar time.
QString stampText(const platform::SYSTEMTIME &t, int millis)
{
    // The milliseconds come from the separate argument, not from t.wMilliseconds, and are padded
    // to three digits: 7 becomes ".007", which reads back as 7.
    return QStringLiteral("%1-%2-%3T%4:%5:%6.%7")
        .arg(t.wYear, 4, 10, QLatin1Char('0'))
        .arg(t.wMonth, 2, 10, QLatin1Char('0'))
        .arg(t.wDay, 2, 10, QLatin1Char('0'))
        .arg(t.wHour, 2, 10, QLatin1Char('0'))
        .arg(t.wMinute, 2, 10, QLatin1Char('0'))
        .arg(t.wSecond, 2, 10, QLatin1Char('0'))
        .arg(millis, 3, 10, QLatin1Char('0'));
}

// Checks the shape first and the calendar second: "2024-02-30T10:00:00.000" fits the pattern but
// is no date, so it gives nothing.
std::optional<platform::SYSTEMTIME> parseStamp(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})\\.(\\d{3})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // Groups count from 1 (year) to 7 (milliseconds). The pattern lets only short runs of digits
    // through, so toInt cannot fail here.
    auto n = [&m](int i) { return m.capturedView(i).toInt(); };
    const QDate date(n(1), n(2), n(3));
    const QTime time(n(4), n(5), n(6), n(7));
    if (!date.isValid() || !time.isValid() || date.year() < 1)
        return std::nullopt;
    return platform::toSystemTime(date, time);
}

// Reads the fields of one JSON object, each checked for presence, type and range; the first
// fault ends the reading and is kept as the error.
class Reader
{
public:
    // The context is the object's own key in the journal, used only to word errors; the root has
    // none.
    explicit Reader(const QJsonObject &object, QString context = {})
        : m_object(object)
        , m_context(std::move(context))
    {
    }

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    // Later faults are often consequences of the first, so they don't replace it. An empty error
    // means no fault, so the text given must not be empty.
    void fail(const QString &what)
    {
        if (m_error.isEmpty())
            m_error = what;
    }

    QJsonValue field(const char *key)
    {
        const QJsonValue v = m_object.value(QLatin1String(key));
        // A missing key is undefined, which differs from a JSON null. Null passes here and is left
        // to the caller, because the clock's start may be null.
        if (v.isUndefined())
            fail(QStringLiteral("%1 is missing").arg(name(key)));
        return v;
    }

    int integer(const char *key, int low, int high)
    {
        const QJsonValue v = field(key);
        // Anything but a number becomes NaN, which also fails the whole-number test, since NaN
        // differs from itself.
        const double d = v.toDouble(std::nan(""));
        if (ok() && (!v.isDouble() || d != std::floor(d) || d < low || d > high))
            fail(QStringLiteral("%1 is not a whole number from %2 to %3").arg(name(key)).arg(low).arg(high));
        // Converting NaN or a far too large double to int is undefined, so the conversion happens
        // only while no fault is known. After any fault in this object, later fields read as 0
        // too.
        return ok() ? int(d) : 0;
    }

    // Seconds with at most four decimals, as Currency holds them.
    Currency seconds(const char *key, double high)
    {
        const QJsonValue v = field(key);
        const double d = v.toDouble(std::nan(""));
        const double ticks = d * Currency::Scale;
        // The product must lie within a thousandth of a whole tick, which forgives binary rounding
        // but not a fifth decimal: 12.5 gives 125000 ticks and passes, 0.00005 gives half a tick
        // and is refused.
        if (ok() && (!v.isDouble() || !std::isfinite(d) || d < 0 || d > high
                     || std::abs(ticks - std::nearbyint(ticks)) > 1e-3))
            fail(QStringLiteral("%1 is not a number of seconds from 0 to %2").arg(name(key)).arg(high));
        return ok() ? Currency::fromDouble(d) : Currency();
    }

    bool boolean(const char *key)
    {
        const QJsonValue v = field(key);
        if (ok() && !v.isBool())
            fail(QStringLiteral("%1 is not true or false").arg(name(key)));
        return v.toBool();
    }

    // On a fault this returns an empty object. A Reader built on it then fails at its first field,
    // which does no harm because the root's error is reported first.
    QJsonObject object(const char *key)
    {
        const QJsonValue v = field(key);
        if (ok() && !v.isObject())
            fail(QStringLiteral("%1 is not an object").arg(name(key)));
        return v.toObject();
    }

    // Gives "clock.baseTime" within the clock and plain "presetTime" at the root.
    QString name(const char *key) const
    {
        return m_context.isEmpty() ? QString::fromLatin1(key) : m_context + QLatin1Char('.') + QLatin1String(key);
    }

private:
    QJsonObject m_object;
    QString m_context;
    QString m_error;
};

} // namespace

QByteArray GameSnapshot::toJson() const
{
    QJsonObject displays;
    for (const DisplayField &d : Displays)
        displays.insert(QLatin1String(d.name), this->*d.value);

    QJsonObject c;
    c.insert(QLatin1String("baseTime"), clock.baseTime.toDouble());
    c.insert(QLatin1String("accumulated"), clock.accumulated.toDouble());
    c.insert(QLatin1String("running"), clock.running);
    // A clock that was never started gets an explicit null, because reading demands that the key
    // be present.
    c.insert(QLatin1String("start"), clock.started ? QJsonValue(stampText(clock.startStamp, clock.startMillis))
                                                   : QJsonValue(QJsonValue::Null));
    c.insert(QLatin1String("countDirection"), clock.countDirection);

    QJsonObject root;
    root.insert(QLatin1String("version"), FormatVersion);
    root.insert(QLatin1String("displays"), displays);
    root.insert(QLatin1String("clock"), c);
    root.insert(QLatin1String("presetTime"), presetTime.toDouble());
    root.insert(QLatin1String("buzzedAtZero"), buzzedAtZero);
    root.insert(QLatin1String("clockTime"), clockTime);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<GameSnapshot> GameSnapshot::fromJson(const QByteArray &data, QString *error)
{
    // Every early exit goes through here, as the caller may pass no error pointer.
    auto failed = [error](const QString &why) -> std::optional<GameSnapshot> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &parseError);
    // A text cut off part-way ends here, with the byte where parsing stopped.
    if (parseError.error != QJsonParseError::NoError)
        return failed(QStringLiteral("not JSON (%1 at byte %2)").arg(parseError.errorString()).arg(parseError.offset));
    if (!doc.isObject())
        return failed(QStringLiteral("not a JSON object"));

    Reader root(doc.object());
    // The version comes first: a journal of another version may differ in any other field.
    const QJsonValue version = root.field("version");
    // With no version at all this test is skipped; the root Reader already holds "version is
    // missing", which is returned at the end.
    if (root.ok() && (!version.isDouble() || version.toDouble() != FormatVersion))
        return failed(QStringLiteral("version is not %1").arg(FormatVersion));

    GameSnapshot s;
    Reader displays(root.object("displays"), QStringLiteral("displays"));
    // The member access binds first, so this assigns to the snapshot member that d.value points
    // to.
    for (const DisplayField &d : Displays)
        s.*d.value = displays.integer(d.name, DisplayLow, d.high);

    Reader clock(root.object("clock"), QStringLiteral("clock"));
    s.clock.baseTime = clock.seconds("baseTime", ClockHigh);
    s.clock.accumulated = clock.seconds("accumulated", AccumulatedHigh);
    s.clock.running = clock.boolean("running");
    // The two directions serve as the ends of the range, which needs CountDown to be the smaller
    // number.
    s.clock.countDirection = clock.integer("countDirection", ClockModel::CountDown, ClockModel::CountUp);
    const QJsonValue start = clock.field("start");
    if (clock.ok() && !start.isNull()) {
        // A start of another type, such as a number, takes the same path as a malformed text.
        const std::optional<platform::SYSTEMTIME> stamp = start.isString() ? parseStamp(start.toString())
                                                                           : std::nullopt;
        if (!stamp)
            clock.fail(QStringLiteral("clock.start is not a date and time as yyyy-MM-ddTHH:mm:ss.zzz"));
        else {
            s.clock.started = true;
            s.clock.startStamp = *stamp;
            // The stamp's milliseconds are kept in both places, so the start agrees with itself.
            s.clock.startMillis = stamp->wMilliseconds;
        }
    }
    // The reverse is accepted: a stopped clock may still carry a start.
    if (clock.ok() && s.clock.running && !s.clock.started)
        clock.fail(QStringLiteral("the clock runs but has no start"));

    s.presetTime = root.seconds("presetTime", ClockHigh);
    s.buzzedAtZero = root.boolean("buzzedAtZero");
    s.clockTime = root.boolean("clockTime");

    // The root comes first so that a missing "clock" is reported as such, not as a missing
    // "clock.baseTime".
    for (const Reader *r : {&root, &displays, &clock}) {
        if (!r->ok())
            return failed(r->error());
    }
    return s;
}
