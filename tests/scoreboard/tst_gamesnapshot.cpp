/*
 * Checks that a GameSnapshot survives being written as JSON journal text and read back, and that a
 * damaged journal is refused as a whole. Most rows start from one running game: the round trip
 * changes its members before writing, while the field-damage rows change the written JSON through
 * withField, so such a row differs from the good journal in one field alone. A refusal has to give
 * both an empty optional and an error text. The remaining tests fix the size and layout of the
 * journal and the case of a clock that has not been started.
 */
#include "scoreboard/gamesnapshot.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using tempiva::ClockModel;

// QTest keeps the cells of a data table as QVariants, so the type has to be known to the meta-type
// system before a column can hold whole games.
Q_DECLARE_METATYPE(GameSnapshot)

namespace {

// The QDateTime is built without a zone and so means local time, which matches the zoneless start
// text expected in the journal.
platform::SYSTEMTIME at(int y, int mo, int d, int h, int mi, int s, int ms)
{
    return platform::toSystemTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms)));
}

// A game in its second period with the clock running since 13:45:10.200.
GameSnapshot runningGame()
{
    GameSnapshot g;
    g.home1 = 12;
    g.visitor1 = 9;
    // The base game touches both ends of the accepted score range: -1 is a blank display and 199
    // the highest score, so -2 and 200 are refused further down.
    g.home2 = -1;
    g.visitor2 = 199;
    g.period = 2;
    // Clock values are in seconds: 725 is 12 × 60 + 5, or 12:05.
    g.clock.baseTime = Currency::fromDouble(725);
    g.clock.accumulated = Currency::fromDouble(12.3);
    g.clock.running = true;
    g.clock.started = true;
    g.clock.startStamp = at(2026, 3, 14, 13, 45, 10, 200);
    // Equal to the milliseconds in startStamp. A row that moves the stamp changes both, as the
    // midnight row does with 999.
    g.clock.startMillis = 200;
    g.presetTime = Currency::fromDouble(725);
    return g;
}

// The running game's journal with one field replaced (a path of keys separated by dots), or
// removed when value is undefined.
QByteArray withField(const QString &path, const QJsonValue &value)
{
    // Each call starts from a fresh good journal, so changes do not add up from row to row. A path
    // may have one or two keys; anything after the second would be ignored.
    QJsonObject root = QJsonDocument::fromJson(runningGame().toJson()).object();
    const QStringList keys = path.split(QLatin1Char('.'));
    if (keys.size() == 1) {
        if (value.isUndefined())
            root.remove(keys[0]);
        else
            root.insert(keys[0], value);
    } else {
        QJsonObject inner = root.value(keys[0]).toObject();
        if (value.isUndefined())
            inner.remove(keys[1]);
        else
            inner.insert(keys[1], value);
        // toObject returned a copy, so the edit reaches the journal only when the inner object is
        // put back into root.
        root.insert(keys[0], inner);
    }
    return QJsonDocument(root).toJson();
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which QTest then runs once
// for each row.
class tst_GameSnapshot : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<GameSnapshot>("game");
        QTest::newRow("start-up values") << GameSnapshot{};
        QTest::newRow("running clock, a blank score") << runningGame();

        GameSnapshot stopped = runningGame();
        stopped.clock.running = false;
        stopped.clock.accumulated = Currency::fromDouble(599.9);
        stopped.clockTime = true;
        QTest::newRow("stopped, time of day shown") << stopped;

        GameSnapshot held = runningGame();
        held.clock.running = false;
        held.clock.baseTime = Currency::fromDouble(0.5);
        // More time has accumulated (1.05 s) than the base holds (0.5 s). That pair is a valid
        // state and has to come back unchanged.
        held.clock.accumulated = Currency::fromDouble(1.05);
        // 5999 is 99 × 60 + 59, the last whole second below the 6000 that is refused as a clock
        // value.
        held.presetTime = Currency::fromDouble(5999);
        held.buzzedAtZero = true;
        QTest::newRow("held at zero after the buzzer") << held;

        GameSnapshot blank = GameSnapshot{};
        blank.home1 = blank.home2 = blank.visitor1 = blank.visitor2 = blank.period = -1;
        // One ten-thousandth is the smallest step of Currency. Writing the number with fewer
        // decimals would turn 600.0001 into 600 and fail the comparison.
        blank.clock.baseTime = Currency::fromDouble(600.0001);
        blank.clock.countDirection = ClockModel::CountUp;
        QTest::newRow("all blank, counting up, a ten-thousandth") << blank;

        GameSnapshot midnight = runningGame();
        // Rounding this stamp up by a single millisecond would move it into 2027, so every part of
        // the date would show the error.
        midnight.clock.startStamp = at(2026, 12, 31, 23, 59, 59, 999);
        midnight.clock.startMillis = 999;
        QTest::newRow("started at the year's last millisecond") << midnight;
    }

    void roundTrip()
    {
        QFETCH(GameSnapshot, game);
        QString error;
        const std::optional<GameSnapshot> back = GameSnapshot::fromJson(game.toJson(), &error);
        // On failure QVERIFY2 prints the parser's own message and leaves the function, so the
        // optional is not dereferenced below while empty.
        QVERIFY2(back, qPrintable(error));
        QVERIFY(*back == game);
    }

    void journalIsSmallAndVersioned()
    {
        const QByteArray json = runningGame().toJson();
        QVERIFY(json.size() < 1024);
        const QJsonObject root = QJsonDocument::fromJson(json).object();
        QCOMPARE(root.value(QStringLiteral("version")).toInt(), GameSnapshot::FormatVersion);
        QCOMPARE(root.value(QStringLiteral("clock")).toObject().value(QStringLiteral("start")).toString(),
                 QStringLiteral("2026-03-14T13:45:10.200"));
        // toInt gives 0 for a missing key or a text, so getting -1 shows that a blank score is
        // stored as a number.
        QCOMPARE(root.value(QStringLiteral("displays")).toObject().value(QStringLiteral("nledHome2")).toInt(), -1);
    }

    void damagedJournalIsRefused_data()
    {
        QTest::addColumn<QByteArray>("data");
        const QByteArray good = runningGame().toJson();
        // Undefined makes withField remove the key. It differs from a default QJsonValue, which is
        // JSON null and leaves the key in place.
        const QJsonValue none(QJsonValue::Undefined);

        QTest::newRow("empty") << QByteArray();
        // The length is passed because the data begins with a zero byte, where a constructor
        // without a length would stop and leave an empty array.
        QTest::newRow("binary junk") << QByteArray("\x00\xff\x13\x37\x89PNG\r\n\x1a\n", 13);
        QTest::newRow("cut off half-way") << good.left(good.size() / 2);
        QTest::newRow("text") << QByteArray("Game restored after an unexpected stop\n");
        QTest::newRow("JSON array") << QByteArray("[1, 2, 3]");
        QTest::newRow("JSON null") << QByteArray("null");
        QTest::newRow("empty object") << QByteArray("{}");
        QTest::newRow("version 2") << withField(QStringLiteral("version"), 2);
        QTest::newRow("version as text") << withField(QStringLiteral("version"), QStringLiteral("1"));
        QTest::newRow("no version") << withField(QStringLiteral("version"), none);
        QTest::newRow("no displays") << withField(QStringLiteral("displays"), none);
        QTest::newRow("displays not an object") << withField(QStringLiteral("displays"), 12);
        QTest::newRow("a score missing") << withField(QStringLiteral("displays.nledVisitor2"), none);
        QTest::newRow("score above 199") << withField(QStringLiteral("displays.nledHome1"), 200);
        QTest::newRow("score below blank") << withField(QStringLiteral("displays.nledHome1"), -2);
        // 1.5 is a valid JSON number, so checking for a number is not enough: a score must also be
        // whole.
        QTest::newRow("score with a fraction") << withField(QStringLiteral("displays.nledHome1"), 1.5);
        QTest::newRow("score as text") << withField(QStringLiteral("displays.nledHome1"), QStringLiteral("3"));
        QTest::newRow("period above 9") << withField(QStringLiteral("displays.nledPeriod"), 10);
        QTest::newRow("no clock") << withField(QStringLiteral("clock"), none);
        QTest::newRow("negative clock value") << withField(QStringLiteral("clock.baseTime"), -1);
        QTest::newRow("clock value above 99:59") << withField(QStringLiteral("clock.baseTime"), 6000);
        // 1.00001 needs a fifth decimal. It is to be refused, not rounded to 1.
        QTest::newRow("clock value finer than Currency") << withField(QStringLiteral("clock.baseTime"), 1.00001);
        // Valid JSON, but far beyond a 64-bit tick count. Converting such a double to an integer
        // is undefined in C++, so the range has to be checked first.
        QTest::newRow("huge accumulated time") << withField(QStringLiteral("clock.accumulated"), 1e300);
        QTest::newRow("running as a number") << withField(QStringLiteral("clock.running"), 1);
        QTest::newRow("start not a date") << withField(QStringLiteral("clock.start"), QStringLiteral("yesterday"));
        QTest::newRow("start on 30 February")
            << withField(QStringLiteral("clock.start"), QStringLiteral("2026-02-30T10:00:00.000"));
        // ISO 8601 lets 24:00 stand for the end of a day, and a lenient parser would quietly read
        // this as midnight on 15 March.
        QTest::newRow("start at hour 24")
            << withField(QStringLiteral("clock.start"), QStringLiteral("2026-03-14T24:00:00.000"));
        // The stamp is local time, so a trailing Z would name a different moment wherever local
        // time is not UTC.
        QTest::newRow("start with a zone")
            << withField(QStringLiteral("clock.start"), QStringLiteral("2026-03-14T13:45:10.200Z"));
        QTest::newRow("start as a number") << withField(QStringLiteral("clock.start"), 1773495910);
        // The start is null here, not removed. Null is accepted for a clock that was not started,
        // but the base game is running and cannot do without it.
        QTest::newRow("running without a start") << withField(QStringLiteral("clock.start"), QJsonValue());
        QTest::newRow("unknown direction") << withField(QStringLiteral("clock.countDirection"), 2);
        QTest::newRow("preset above 99:59") << withField(QStringLiteral("presetTime"), 6000.5);
        QTest::newRow("preset as true") << withField(QStringLiteral("presetTime"), true);
        // Flags must be real JSON booleans; 0 and 1 do not pass for false and true.
        QTest::newRow("buzzer flag as 0") << withField(QStringLiteral("buzzedAtZero"), 0);
        QTest::newRow("time of day as text") << withField(QStringLiteral("clockTime"), QStringLiteral("no"));
        QTest::newRow("no time-of-day flag") << withField(QStringLiteral("clockTime"), none);
    }

    void damagedJournalIsRefused()
    {
        QFETCH(QByteArray, data);
        QString error;
        QVERIFY(!GameSnapshot::fromJson(data, &error));
        QVERIFY(!error.isEmpty());
    }

    void stoppedClockNeedsNoStart()
    {
        GameSnapshot g;
        g.clock.baseTime = Currency::fromSeconds(600);
        const QByteArray json = g.toJson();
        // isNull holds only for a null that was written. A missing key would read as undefined and
        // fail here, so the key has to be present.
        QVERIFY(QJsonDocument::fromJson(json).object().value(QStringLiteral("clock")).toObject().value(
                    QStringLiteral("start")).isNull());
        // Called without an error pointer, so that argument has to stay optional.
        const std::optional<GameSnapshot> back = GameSnapshot::fromJson(json);
        QVERIFY(back);
        QVERIFY(!back->clock.started);
    }
};

QTEST_GUILESS_MAIN(tst_GameSnapshot)
#include "tst_gamesnapshot.moc"
