// What the feed reads off the board, and how it writes it as JSON.
#include "livefeedfixture.h"

#include "forms/controls.h"
#include "leddisplay/numberled.h"
#include "livefeed/feedstate.h"
#include "tempiva/timekeeper.h"
#include "tempiva/timeled.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using tempiva::NumberLED;
using tempiva::TimeLED;

using Mode = FeedState::ClockMode;
// Lets the enum be a column of a test table. The macro belongs at global scope, after the enum's
// full declaration, and serves the alias Mode too, as that is the same type.
Q_DECLARE_METATYPE(FeedState::ClockMode)

class tst_FeedState : public QObject
{
    Q_OBJECT

private slots:
    void shownClockText_data();
    void shownClockText();
    void clockSeconds_data();
    void clockSeconds();
    void colorName_data();
    void colorName();
    void readsTheBoard();
    void changesHoldOnlyWhatDiffers();
    void snapshotHoldsEveryField();
};

// The dividers split the caption into groups: with "60,1", 599 is 9 times 60 and 59 more, shown as
// 9:59. With "1,.1", 59.9 is 59 and 9 tenths.
void tst_FeedState::shownClockText_data()
{
    QTest::addColumn<QString>("dividers");
    QTest::addColumn<float>("caption");
    QTest::addColumn<QString>("text");

    QTest::newRow("ten minutes") << "60,1" << 600.0f << "10:00";
    QTest::newRow("9:59, no leading zero") << "60,1" << 599.0f << "9:59";
    QTest::newRow("one minute") << "60,1" << 60.0f << "1:00";
    QTest::newRow("99:59") << "60,1" << 5999.0f << "99:59";
    QTest::newRow("tenths") << "1,.1" << 59.9f << "59.9";
    QTest::newRow("one-digit seconds") << "1,.1" << 5.3f << "5.3";
    QTest::newRow("zero") << "1,.1" << 0.0f << "0.0";
    // Tenths are cut and not rounded, so 5.96 shows 5.9 and not 6.0.
    QTest::newRow("a fraction that rounds up shows nines") << "1,.1" << 5.96f << "5.9";
    // For the time of day the caption counts minutes: 14 * 60 + 5 = 845 shows as 14:05.
    QTest::newRow("time of day") << "60,1" << float(14 * 60 + 5) << "14:05";
    QTest::newRow("just after midnight: the hour is blank") << "60,1" << 5.0f << "5";
}

void tst_FeedState::shownClockText()
{
    QFETCH(QString, dividers);
    QFETCH(float, caption);
    LiveFeedFixture f;
    TimeLED *display = f.board->clockDisplay();
    display->setGroupDividers(dividers);
    display->setCaption(caption);
    // The leading colons pick the free function under test. Without them the name would mean this
    // slot.
    QTEST(::shownClockText(*display), "text");
}

// The way back from shown text to seconds. It needs the mode, because the text alone is ambiguous:
// 14:05 is 50700 seconds as a time of day but would be 845 as minutes and seconds.
void tst_FeedState::clockSeconds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("seconds");

    QTest::newRow("10:00") << "10:00" << Mode::MinutesSeconds << true << 600.0;
    QTest::newRow("9:59") << "9:59" << Mode::MinutesSeconds << true << 599.0;
    QTest::newRow("59.9") << "59.9" << Mode::SecondsTenths << true << 59.9;
    QTest::newRow("0.0") << "0.0" << Mode::SecondsTenths << true << 0.0;
    QTest::newRow("14:05") << "14:05" << Mode::TimeOfDay << true << 50700.0;
    // A lone number in this mode is minutes, as the hour is blank just after midnight: 5 * 60 =
    // 300.
    QTest::newRow("5 after midnight") << "5" << Mode::TimeOfDay << true << 300.0;
    QTest::newRow("dashes") << "--:--" << Mode::MinutesSeconds << false << 0.0;
    QTest::newRow("empty") << "" << Mode::MinutesSeconds << false << 0.0;
    QTest::newRow("tenths without a point") << "59" << Mode::SecondsTenths << false << 0.0;
}

void tst_FeedState::clockSeconds()
{
    QFETCH(QString, text);
    QFETCH(Mode, mode);
    QFETCH(bool, valid);
    QFETCH(double, seconds);
    const std::optional<double> got = feedjson::clockSeconds(text, mode);
    QCOMPARE(got.has_value(), valid);
    // An empty optional must not be dereferenced, so the seconds given in the invalid rows are not
    // compared.
    if (valid)
        QCOMPARE(*got, seconds);
}

// The number holds red in its lowest byte and blue in its highest, the reverse of the name:
// 0x0080FF has red FF, green 80 and blue 00, hence #ff8000. The red and blue rows catch a swap,
// which black and grey cannot show.
void tst_FeedState::colorName_data()
{
    QTest::addColumn<int>("ole");
    QTest::addColumn<QString>("name");
    QTest::newRow("orange") << 0x0080FF << "#ff8000";
    QTest::newRow("red") << 0x0000FF << "#ff0000";
    QTest::newRow("blue") << 0xFF0000 << "#0000ff";
    QTest::newRow("black") << 0 << "#000000";
    QTest::newRow("grey") << 0x404040 << "#404040";
}

void tst_FeedState::colorName()
{
    QFETCH(int, ole);
    QTEST(feedjson::colorName(ole), "name");
}

// Sets texts, scores and a colour on a real board and expects to find them in the state read from
// it. The second court's name is left alone to show that its default comes through.
void tst_FeedState::readsTheBoard()
{
    LiveFeedFixture f;
    f.settings.TitleText = QStringLiteral("City Cup");
    f.settings.GameName1 = QStringLiteral("North");
    f.settings.HomeText2 = QStringLiteral("Owls");
    f.settings.VisitorText1 = QStringLiteral("Bears");
    f.settings.GamePeriod = BoardSettings::Halves;
    f.settings.TimeColor = 0x123456;
    // Must follow the changes to the settings, since it is what brings them to the board.
    f.board->UpdateLabels();
    f.child<NumberLED>("nledHome1")->setCaption(42);
    f.child<NumberLED>("nledVisitor2")->setCaption(-1);
    f.child<NumberLED>("nledPeriod")->setCaption(2);

    const FeedState s = f.observer->read();
    QCOMPARE(s.title, QStringLiteral("City Cup"));
    QCOMPARE(s.courts[0].name, QStringLiteral("North"));
    QCOMPARE(s.courts[1].name, QStringLiteral("Court 2"));
    QCOMPARE(s.courts[0].home.score, 42);
    QCOMPARE(s.courts[1].home.caption, QStringLiteral("Owls"));
    QCOMPARE(s.courts[0].visitor.caption, QStringLiteral("Bears"));
    // A blank display is -1 in the state. It turns into null only when written as JSON.
    QCOMPARE(s.courts[1].visitor.score, -1);
    QCOMPARE(s.period, 2);
    QCOMPARE(s.periodLabel, QStringLiteral("Half"));
    QCOMPARE(s.clock.text, QStringLiteral("10:00"));
    QCOMPARE(s.clock.mode, Mode::MinutesSeconds);
    QCOMPARE(s.clock.running, false);
    QCOMPARE(s.colors.time, 0x123456);
    QCOMPARE(s.buzzer, false);

    // Reading changes nothing on the board.
    QCOMPARE(f.child<NumberLED>("nledHome1")->caption(), 42);
    QCOMPARE(f.board->clockModel()->running(), false);
}

// Compares two states built by hand, without a board. A field that differs is sent as a whole,
// with its unchanged parts.
void tst_FeedState::changesHoldOnlyWhatDiffers()
{
    FeedState a;
    a.title = QStringLiteral("A");
    a.courts[0].home.score = 3;
    FeedState b = a;
    QVERIFY(feedjson::changes(a, b).isEmpty());

    b.courts[1].visitor.score = 7;
    b.buzzer = true;
    const QJsonObject c = feedjson::changes(a, b);
    // QJsonObject gives its keys in sorted order, so the expected list must be alphabetical.
    QCOMPARE(c.keys(), (QStringList{QStringLiteral("buzzer"), QStringLiteral("courts")}));
    QCOMPARE(c.value("buzzer").toBool(), true);
    const QJsonArray courts = c.value("courts").toArray();
    // Only the second court changed, yet both are sent, so that a court's place in the array still
    // tells which one it is.
    QCOMPARE(courts.size(), 2);
    QCOMPARE(courts.at(0).toObject().value("home").toObject().value("score").toInt(), 3);
    QCOMPARE(courts.at(1).toObject().value("visitor").toObject().value("score").toInt(), 7);

    b = a;
    b.clock.running = true;
    QCOMPARE(feedjson::changes(a, b).keys(), QStringList{QStringLiteral("clock")});
    b = a;
    b.period = -1;
    a.period = 1;
    const QJsonObject blank = feedjson::changes(a, b);
    QVERIFY(blank.contains(QStringLiteral("period")));
    // The key must be there with a null value: leaving it out would tell the client that the
    // period had not changed.
    QVERIFY(blank.value("period").isNull());
}

// Names every key, so adding or removing a field fails here until the list is changed as well.
void tst_FeedState::snapshotHoldsEveryField()
{
    LiveFeedFixture f;
    const QJsonObject s = QJsonDocument::fromJson(f.observer->snapshotMessage()).object();
    const QStringList expected = {"buzzer", "clock",  "colors", "courts", "period",
                                  "periodLabel", "seq", "title", "type", "version"};
    QCOMPARE(s.keys(), expected);
    QCOMPARE(s.value("clock").toObject().keys(),
             (QStringList{QStringLiteral("mode"), QStringLiteral("running"), QStringLiteral("seconds"),
                          QStringLiteral("text")}));
}

QTEST_MAIN(tst_FeedState)
#include "tst_feedstate.moc"
