/*
 * Checks the conversion between Qt date-times and the fields of SYSTEMTIME, a fake clock that
 * tests can move, the real system clock, and the function that tells a 12-hour time format from a
 * 24-hour one. The time zone is set once, before the other tests, and the date-times that local()
 * builds are read in that zone. Table-driven tests take their rows from the matching data
 * function; results are compared field by field and, on failure, printed as plain numbers.
 */
#include "platform/localclock.h"
#include "support/fakelocalclock.h"

#include <QLocale>
#include <QTest>

#include <ctime>

// Makes the struct known to Qt's meta-type system, so that a data column can hold it and QFETCH
// can take it out again.
Q_DECLARE_METATYPE(platform::SYSTEMTIME)

namespace {

// The weekday comes before the day of the month, in the order of the struct's fields: Saturday 5
// March 2005 is (2005, 3, 6, 5, ...). Swapping the two still compiles. The casts check no range,
// so a negative argument would wrap to a large number.
platform::SYSTEMTIME makeSystemTime(int year, int month, int dayOfWeek, int day, int hour, int minute, int second, int ms)
{
    platform::SYSTEMTIME st;
    st.wYear = quint16(year);
    st.wMonth = quint16(month);
    st.wDayOfWeek = quint16(dayOfWeek);
    st.wDay = quint16(day);
    st.wHour = quint16(hour);
    st.wMinute = quint16(minute);
    st.wSecond = quint16(second);
    st.wMilliseconds = quint16(ms);
    return st;
}

// The weekday counts as well, so a right date with a wrong weekday is a mismatch.
bool sameFields(const platform::SYSTEMTIME &a, const platform::SYSTEMTIME &b)
{
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDayOfWeek == b.wDayOfWeek && a.wDay == b.wDay
        && a.wHour == b.wHour && a.wMinute == b.wMinute && a.wSecond == b.wSecond
        && a.wMilliseconds == b.wMilliseconds;
}

// Numbers are not padded, and the weekday stands in brackets after the date: 2005-3-5 (dow 6)
// 9:5:2.250. Each arg() fills the lowest marker left, so the order of the calls must follow the
// markers.
QString describe(const platform::SYSTEMTIME &st)
{
    return QStringLiteral("%1-%2-%3 (dow %4) %5:%6:%7.%8")
        .arg(st.wYear).arg(st.wMonth).arg(st.wDay).arg(st.wDayOfWeek)
        .arg(st.wHour).arg(st.wMinute).arg(st.wSecond).arg(st.wMilliseconds);
}

// With no zone given, QDateTime means local time, so the result depends on the TZ set in
// initTestCase().
QDateTime local(int year, int month, int day, int hour, int minute, int second, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}

} // namespace

// QTest runs the private slots in the order of declaration, with initTestCase() first. A slot
// ending in _data is no test itself; it fills the rows for the test of the same name.
class tst_LocalClock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void toSystemTime_data();
    void toSystemTime();
    void fakeClockAdvance_data();
    void fakeClockAdvance();
    void fakeClockWallClockJump();
    void systemClockMatchesLocalTime();
    void twelveHourFormat_data();
    void twelveHourFormat();
};

// Central European time with its daylight-saving rules, given as a POSIX rule so that no
// time-zone database is needed: the local time differs from UTC, and DST switches happen.
void tst_LocalClock::initTestCase()
{
    // POSIX signs run backwards: CET-1 is one hour ahead of UTC. Summer time starts on the last
    // Sunday of March (M3.5.0), at 2:00 by default, and ends on the last Sunday of October at
    // 3:00. tzset() makes the C library take over the new value.
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    tzset();
}

void tst_LocalClock::toSystemTime_data()
{
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<platform::SYSTEMTIME>("expected");

    QTest::newRow("Saturday 5 March 2005 9:05:02.250")
        << local(2005, 3, 5, 9, 5, 2, 250) << makeSystemTime(2005, 3, 6, 5, 9, 5, 2, 250);
    // Qt numbers Sunday 7 where the struct has 0, so this row covers the one weekday whose number
    // differs.
    QTest::newRow("Sunday is day 0") << local(2026, 3, 1, 0, 0, 0) << makeSystemTime(2026, 3, 0, 1, 0, 0, 0, 0);
    QTest::newRow("Monday is day 1") << local(2026, 3, 2, 23, 59, 59, 999) << makeSystemTime(2026, 3, 1, 2, 23, 59, 59, 999);
    QTest::newRow("leap day") << local(2028, 2, 29, 12, 30, 45, 1) << makeSystemTime(2028, 2, 2, 29, 12, 30, 45, 1);
    QTest::newRow("New Year's Eve") << local(2026, 12, 31, 23, 59, 58) << makeSystemTime(2026, 12, 4, 31, 23, 59, 58, 0);
}

void tst_LocalClock::toSystemTime()
{
    QFETCH(QDateTime, dateTime);
    QFETCH(platform::SYSTEMTIME, expected);

    const platform::SYSTEMTIME st = platform::toSystemTime(dateTime);
    QVERIFY2(sameFields(st, expected), qPrintable(describe(st)));
    // The way back must give the same moment, which shows that no field, milliseconds included, is
    // lost in between.
    QCOMPARE(platform::fromSystemTime(st), dateTime);
}

void tst_LocalClock::fakeClockAdvance_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<qint64>("advanceMs");
    QTest::addColumn<QDateTime>("expected");

    QTest::newRow("tenths within a second") << local(2026, 5, 4, 10, 0, 0, 700) << qint64(200) << local(2026, 5, 4, 10, 0, 0, 900);
    // 59.950 s plus 100 ms is 60.050 s, so the carry reaches the minute and leaves 50 ms.
    QTest::newRow("across a minute") << local(2026, 5, 4, 10, 0, 59, 950) << qint64(100) << local(2026, 5, 4, 10, 1, 0, 50);
    QTest::newRow("across midnight at a month's end")
        << local(2026, 1, 31, 23, 59, 58) << qint64(5000) << local(2026, 2, 1, 0, 0, 3);
    QTest::newRow("into a leap day") << local(2028, 2, 28, 23, 59, 59, 500) << qint64(1000) << local(2028, 2, 29, 0, 0, 0, 500);
    QTest::newRow("no leap day in 2026") << local(2026, 2, 28, 23, 59, 59, 500) << qint64(1000) << local(2026, 3, 1, 0, 0, 0, 500);
    QTest::newRow("across a year's end")
        << local(2026, 12, 31, 23, 59, 58) << qint64(5000) << local(2027, 1, 1, 0, 0, 3);
    // 86400000 ms is 24 x 60 x 60 x 1000. No daylight-saving switch falls in this night, so the
    // wall clock shows the same hour again.
    QTest::newRow("a whole day") << local(2026, 6, 30, 8, 0, 0) << qint64(86400000) << local(2026, 7, 1, 8, 0, 0);
    // One real second past 01:59:59.5 on the last Sunday of March is 03:00:00.5 on the wall.
    QTest::newRow("daylight saving starts")
        << local(2026, 3, 29, 1, 59, 59, 500) << qint64(1000) << local(2026, 3, 29, 3, 0, 0, 500);
}

void tst_LocalClock::fakeClockAdvance()
{
    QFETCH(QDateTime, start);
    QFETCH(qint64, advanceMs);
    QFETCH(QDateTime, expected);

    FakeLocalClock clock(start);
    const platform::SYSTEMTIME before = clock.now();
    QCOMPARE(platform::fromSystemTime(before), start);
    // Reading does not move it.
    QVERIFY(sameFields(clock.now(), before));

    clock.advance(advanceMs);
    const platform::SYSTEMTIME after = clock.now();
    // The new time is checked both through the struct and through current(), so the two views of
    // the fake clock must agree after a move.
    QVERIFY2(sameFields(after, platform::toSystemTime(expected)), qPrintable(describe(after)));
    QCOMPARE(clock.current(), expected);
}

// Setting the wall clock by hand moves the reading with it, backwards as well as forwards.
void tst_LocalClock::fakeClockWallClockJump()
{
    FakeLocalClock clock(local(2026, 4, 10, 14, 0, 0, 300));
    // 14:00:00.300 plus 1500 ms gives 14:00:01.800.
    clock.advance(1500);
    QCOMPARE(platform::fromSystemTime(clock.now()), local(2026, 4, 10, 14, 0, 1, 800));

    // One hour back. The 1500 ms advanced before must not be carried over: the clock reads exactly
    // the time set, and the next advance counts from there.
    clock.set(local(2026, 4, 10, 13, 0, 0, 0));
    QCOMPARE(platform::fromSystemTime(clock.now()), local(2026, 4, 10, 13, 0, 0, 0));
    clock.advance(250);
    QCOMPARE(platform::fromSystemTime(clock.now()), local(2026, 4, 10, 13, 0, 0, 250));

    clock.set(local(2027, 1, 2, 3, 4, 5, 6));
    QCOMPARE(platform::fromSystemTime(clock.now()), local(2027, 1, 2, 3, 4, 5, 6));
}

// The system clock gives the local time Qt gives, to the millisecond it was read at, in a
// zone that is not UTC.
void tst_LocalClock::systemClockMatchesLocalTime()
{
    LocalClock *clock = &LocalClock::system();
    QVERIFY(clock);
    // The reading is held between two of Qt's own, because the time may move on between the calls
    // and a test for equality would then fail. Both bounds are inclusive, since all three can fall
    // within the same millisecond. Many rounds make it likely that second and millisecond
    // boundaries are met.
    for (int i = 0; i < 1000; ++i) {
        const QDateTime before = QDateTime::currentDateTime();
        const platform::SYSTEMTIME st = clock->now();
        const QDateTime after = QDateTime::currentDateTime();
        const QDateTime read = platform::fromSystemTime(st);
        QVERIFY2(read.isValid(), qPrintable(describe(st)));
        QVERIFY2(before <= read && read <= after,
                 qPrintable(describe(st) + QLatin1String(" not within ") + before.toString(Qt::ISODateWithMs)
                            + QLatin1String(" .. ") + after.toString(Qt::ISODateWithMs)));
        // Qt counts Monday 1 to Sunday 7, the struct Sunday 0 to Saturday 6; the remainder turns 7
        // into 0 and leaves the others alone.
        QCOMPARE(int(st.wDayOfWeek), read.date().dayOfWeek() % 7);
    }
}

void tst_LocalClock::twelveHourFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("expected");

    QTest::newRow("AP") << QStringLiteral("h:mm AP") << true;
    QTest::newRow("ap") << QStringLiteral("h:mm ap") << true;
    QTest::newRow("a") << QStringLiteral("h:mm:ss a") << true;
    QTest::newRow("24-hour") << QStringLiteral("HH:mm") << false;
    QTest::newRow("24-hour without leading zero") << QStringLiteral("H:mm:ss") << false;
    // The h and the am stand in quotes and are literal text, so a plain search for the letter a
    // would give the wrong answer here.
    QTest::newRow("quoted letters are text") << QStringLiteral("HH 'h' mm 'am'") << false;
    // The locale rows use the formats built into Qt for a named language and country, not the
    // settings of the machine running the test.
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates).timeFormat(QLocale::ShortFormat) << true;
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany).timeFormat(QLocale::ShortFormat) << false;
    QTest::newRow("fr_CA") << QLocale(QLocale::French, QLocale::Canada).timeFormat(QLocale::ShortFormat) << false;
    QTest::newRow("C") << QLocale::c().timeFormat(QLocale::ShortFormat) << false;
}

void tst_LocalClock::twelveHourFormat()
{
    QFETCH(QString, format);
    QFETCH(bool, expected);
    QCOMPARE(platform::isTwelveHourFormat(format), expected);
}

QTEST_MAIN(tst_LocalClock)
#include "tst_localclock.moc"
