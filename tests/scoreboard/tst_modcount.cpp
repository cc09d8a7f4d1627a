/*
 * Checks how a typed clock time becomes seconds, first as a whole text through ParseClockEntry and
 * then key by key through EnterClockDigit. The second collects digits in a buffer tied to one
 * display and gives a time only on Enter; until then, and for an entry it refuses, it returns -1.
 * Buffer and target outlive a call, so init has to reset modCount before each test and each data
 * row.
 */
#include "scoreboard/modcount.h"
#include "support/keyascii.h"

#include <QTest>
#include <QWidget>

#include <memory>

// Seconds as Currency ticks; -1 stands for "nothing to set".
static qint64 ticks(double seconds)
{
    // Comparing whole ticks avoids comparing doubles, where a value such as 312.3 has no exact
    // form.
    return Currency::fromDouble(seconds).ticks();
}

class tst_modCount : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void parseClockEntry_data();
    void parseClockEntry();
    void enterClockDigit_data();
    void enterClockDigit();
    void nullDisplayIsIgnored();

private:
    QWidget *display(const QString &name) const;

    std::unique_ptr<QWidget> m_board;
};

void tst_modCount::init()
{
    // The buffer belongs to modCount and not to this object, so digits left by one row, such as
    // the 12 still waiting for Enter, would otherwise run into the next.
    modCount::reset();
    m_board = std::make_unique<QWidget>();
    // Two displays with different names let the rows switch between targets. Both are children of
    // the board and go away with it in cleanup.
    for (const char *name : {"tledGame", "tledOther"})
        (new QWidget(m_board.get()))->setObjectName(QLatin1String(name));
}

void tst_modCount::cleanup()
{
    m_board.reset();
}

QWidget *tst_modCount::display(const QString &name) const
{
    return m_board->findChild<QWidget *>(name);
}

void tst_modCount::parseClockEntry_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("seconds");

    QTest::newRow("minutes only") << "12" << 720.0;
    // A single digit after the point is units of seconds, not tens: 12.5 gives 12 × 60 + 5 = 725,
    // while 12.50 gives 720 + 50 = 770.
    QTest::newRow("one seconds digit") << "12.5" << 725.0;
    QTest::newRow("two seconds digits") << "12.50" << 770.0;
    // 45 seconds and 5 tenths, with no minutes.
    QTest::newRow("third digit is tenths") << "0.455" << 45.5;
    // Seconds may run past 59 and carry over: 60 + 90 = 150.
    QTest::newRow("seconds above 59") << "1.90" << 150.0;
    QTest::newRow("no minutes") << ".30" << 30.0;
    QTest::newRow("largest minutes and seconds") << "99.59" << 5999.0;
    // The parser itself lets this through; the board's limit of 5999 is applied by
    // EnterClockDigit.
    QTest::newRow("with tenths past the board's limit") << "99.599" << 5999.9;
    QTest::newRow("tenths zero") << "0.100" << 10.0;
    // 5 × 60 + 12 + 0.3 = 312.3; the final 9 is dropped, not rounded in.
    QTest::newRow("digits after tenths ignored") << "5.1239" << 312.3;
    QTest::newRow("most seconds and tenths") << "0.999" << 99.9;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("point without seconds") << "5." << 300.0;
    QTest::newRow("nothing") << "" << 0.0;
    // Eight characters is the longest entry, and leading zeros count. Nine are refused below even
    // where the value would be 1.
    QTest::newRow("eight characters") << "00099.59" << 5999.0;

    QTest::newRow("minutes above 99") << "100" << -1.0;
    QTest::newRow("eight digits of minutes") << "12345678" << -1.0;
    QTest::newRow("two points") << "1.2.3" << -1.0;
    QTest::newRow("two points together") << "1.." << -1.0;
    QTest::newRow("nine digits") << "000000001" << -1.0;
    QTest::newRow("nine characters with a point") << "0000001.5" << -1.0;
    QTest::newRow("colon") << "1:30" << -1.0;
    QTest::newRow("sign") << "-5" << -1.0;
    QTest::newRow("space") << " 5" << -1.0;
    QTest::newRow("exponent") << "5e1" << -1.0;
    // QChar::isDigit accepts these digits, so the check has to be against 0 to 9 alone.
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("\u0661\u0662") << -1.0;
}

void tst_modCount::parseClockEntry()
{
    QFETCH(QString, text);
    QFETCH(double, seconds);

    QCOMPARE(modCount::ParseClockEntry(text).ticks(), ticks(seconds));
}

void tst_modCount::enterClockDigit_data()
{
    // Each step is "display:keys". Every key but the last returns -1; the last returns `seconds`.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("maxSeconds");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("buffer");

    QTest::newRow("minutes") << QStringList{"tledGame:12E"} << 5999 << 720.0 << "";
    // An empty entry confirmed with Enter means zero, which is a time to set and not the same as
    // -1.
    QTest::newRow("Enter alone sets 0") << QStringList{"tledGame:E"} << 5999 << 0.0 << "";
    QTest::newRow("0 sets 0") << QStringList{"tledGame:0E"} << 5999 << 0.0 << "";
    // Digits without a point are minutes, 53 × 60 = 3180, whereas 5.3 in the next row is 300 + 3 =
    // 303.
    QTest::newRow("5 3 is 53:00") << QStringList{"tledGame:53E"} << 5999 << 3180.0 << "";
    QTest::newRow("5 point 3 is 5:03") << QStringList{"tledGame:5.3E"} << 5999 << 303.0 << "";
    QTest::newRow("at the limit") << QStringList{"tledGame:99.59E"} << 5999 << 5999.0 << "";
    // Parses to 5999.9, which is over the limit of 5999 by its tenths alone.
    QTest::newRow("above the limit") << QStringList{"tledGame:99.599E"} << 5999 << -1.0 << "";
    QTest::newRow("equal to a small limit") << QStringList{"tledGame:10E"} << 600 << 600.0 << "";
    // 10 × 60 + 1 = 601, one second over; exactly 600 is accepted in the row above.
    QTest::newRow("above a small limit") << QStringList{"tledGame:10.01E"} << 600 << -1.0 << "";
    QTest::newRow("invalid entry") << QStringList{"tledGame:1.2.3E"} << 5999 << -1.0 << "";
    QTest::newRow("nine digits") << QStringList{"tledGame:123456789E"} << 5999 << -1.0 << "";
    QTest::newRow("digits wait for Enter") << QStringList{"tledGame:12"} << 5999 << -1.0 << "12";
    // The space drops the 12, so Enter sees only the 3: 3 × 60 = 180.
    QTest::newRow("space clears") << QStringList{"tledGame:12 3E"} << 5999 << 180.0 << "";
    QTest::newRow("signs and clear key are not stored") << QStringList{"tledGame:1+2-C?"} << 5999 << -1.0 << "12";
    QTest::newRow("signs and clear key then Enter") << QStringList{"tledGame:1+2-C?E"} << 5999 << 720.0 << "";
    // Had the refused 100 stayed in the buffer, the second Enter would fail again instead of
    // giving 0.
    QTest::newRow("failed Enter empties the buffer")
        << QStringList{"tledGame:100E", "tledGame:E"} << 5999 << 0.0 << "";
    QTest::newRow("another display starts afresh")
        << QStringList{"tledGame:12", "tledOther:5E"} << 5999 << 300.0 << "";
    // Moving to tledOther drops the 1 and coming back drops the 5, so Enter finds an empty entry
    // and gives 0, not 60 or 300.
    QTest::newRow("returning does not resume")
        << QStringList{"tledGame:1", "tledOther:5", "tledGame:E"} << 5999 << 0.0 << "";
}

void tst_modCount::enterClockDigit()
{
    QFETCH(QStringList, steps);
    QFETCH(int, maxSeconds);
    QFETCH(double, seconds);
    QFETCH(QString, buffer);

    // Collects the results of all steps in a row, so an Enter that ends an earlier step is also
    // expected to return -1.
    QList<qint64> results;
    QString last;
    for (const QString &step : steps) {
        const qsizetype colon = step.indexOf(u':');
        last = step.left(colon);
        QWidget *target = display(last);
        QVERIFY(target);
        for (QChar key : step.mid(colon + 1))
            results << modCount::EnterClockDigit(target, keyAscii(key), maxSeconds).ticks();
    }

    QVERIFY(!results.isEmpty());
    for (qsizetype i = 0; i + 1 < results.size(); ++i)
        QCOMPARE(results[i], ticks(-1));
    QCOMPARE(results.last(), ticks(seconds));
    QCOMPARE(modCount::ClockBuffer(), buffer);
    // The target remains the last display used, even after Enter has emptied the buffer.
    QCOMPARE(modCount::ClockTarget(), last);
}

void tst_modCount::nullDisplayIsIgnored()
{
    // Leaves a pending 4, so the test can see that the null call touches neither buffer nor
    // target.
    modCount::EnterClockDigit(display("tledGame"), '4', 5999);

    // 13 is the carriage return, the Enter key. With a real display it would have turned the
    // pending 4 into 240 seconds.
    QCOMPARE(modCount::EnterClockDigit(nullptr, 13, 5999).ticks(), ticks(-1));
    QCOMPARE(modCount::ClockBuffer(), QString("4"));
    QCOMPARE(modCount::ClockTarget(), QString("tledGame"));
}

QTEST_MAIN(tst_modCount)
#include "tst_modcount.moc"
