// The live feed end to end: the real board, observed and served, read by Qt's own HTTP and
// WebSocket clients.
#include "feedtesttools.h"
#include "livefeedfixture.h"

#include "leddisplay/numberled.h"
#include "livefeed/livefeed.h"
#include "options/frmoptions.h"
#include "support/freeport.h"
#include "tempiva/timeled.h"

#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTimer>

using tempiva::NumberLED;
using tempiva::TimeLED;

namespace {

// The message with the given index, once it is there.
[[nodiscard]] bool messageAt(FeedClient &client, qsizetype index, QJsonObject *message)
{
    // Index 0 is the snapshot, so the first change is at index 1 and needs two messages.
    if (!client.waitForMessages(index + 1))
        return false;
    *message = client.messages.at(index);
    return true;
}

// Whether the change message holds exactly these top-level fields besides type and seq.
[[nodiscard]] bool holdsOnly(const QJsonObject &message, QStringList fields)
{
    // Both lists are sorted before they are compared, so callers can name the fields in any order.
    // A field too many fails just like one too few, which is how the tests notice a push that
    // carries more than its change.
    QStringList keys = message.keys();
    keys.removeAll(QStringLiteral("type"));
    keys.removeAll(QStringLiteral("seq"));
    keys.sort();
    fields.sort();
    return keys == fields && message.value(QStringLiteral("type")).toString() == QLatin1String("change");
}

// Waits for the board's clock timer to tick count more times.
[[nodiscard]] bool ticks(frmScoreBoard *board, int count)
{
    // Counts ticks from now on. The timer runs in real time, while the time the board reads comes
    // from the fixture's clock and moves only when a test moves it, so ticks can pass with no
    // change in the time shown.
    QSignalSpy spy(board->clockTimer(), &QTimer::timeout);
    return QTest::qWaitFor([&] { return spy.count() >= count; }, 10000);
}

// An index or key that is not there gives an empty object and no crash, so the comparison in the
// calling test is what fails.
QJsonObject court(const QJsonObject &state, int index)
{
    return state.value(QStringLiteral("courts")).toArray().at(index).toObject();
}

} // namespace

// The tests with a LiveFeedFixture use its board, observer and server directly. The ones about
// settings build a LiveFeed of their own, since they check when it starts and stops its server. In
// both cases a key pressed on a widget is the usual way to cause a change, and the message a
// client receives is the proof of it.
class tst_LiveFeed : public QObject
{
    Q_OBJECT

private slots:
    void stateIsTheSnapshot();
    void socketStartsWithTheSnapshot();
    void onePushForEachKindOfChange();
    void unchangedTicksSendNothing();
    void clockInTenthsAtMostTenASecond();
    void timeOfDayMode();
    void blankScoresAreNull();
    void lateClientGetsTheCurrentState();
    void clientMessagesAreIgnored();
    void clientThatFloodsIsDropped();
    void feedFollowsItsSettingsAndTheBoard();
    void feedThatCannotStartLeavesTheBoardAlone();
    void pagesAtTheAddressesOfTheSettings();
};

// Goes through the whole answer for a board nobody has touched, so it also fixes the default
// texts, colours and clock that a page sees first.
void tst_LiveFeed::stateIsTheSnapshot()
{
    LiveFeedFixture f;
    QVERIFY(f.server.isListening());
    QNetworkAccessManager network;
    int status = 0;
    QByteArray body;
    QByteArray type;
    QVERIFY(httpGet(network, f.url(QStringLiteral("/state")), &status, &body, &type));
    QCOMPARE(status, 200);
    QCOMPARE(type, QByteArray("application/json"));

    QJsonParseError error;
    const QJsonObject s = QJsonDocument::fromJson(body, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(s.value("version").toInt(), 1);
    QCOMPARE(s.value("type").toString(), QStringLiteral("snapshot"));
    // Nothing has changed since the start, so no number has been used up yet.
    QCOMPARE(s.value("seq").toInteger(), 0);
    QCOMPARE(s.value("title").toString(), QStringLiteral("Home"));
    QCOMPARE(s.value("period").toInt(), 1);
    QCOMPARE(s.value("periodLabel").toString(), QStringLiteral("Period"));
    const QJsonObject clock = s.value("clock").toObject();
    QCOMPARE(clock.value("text").toString(), QStringLiteral("10:00"));
    QCOMPARE(clock.value("seconds").toDouble(), 600.0);
    QCOMPARE(clock.value("running").toBool(), false);
    QCOMPARE(clock.value("mode").toString(), QStringLiteral("minutesSeconds"));

    const QJsonArray courts = s.value("courts").toArray();
    QCOMPARE(courts.size(), 2);
    const QStringList names = {QStringLiteral("Court 1"), QStringLiteral("Court 2")};
    for (int i = 0; i < 2; ++i) {
        const QJsonObject c = courts.at(i).toObject();
        QCOMPARE(c.value("name").toString(), names.at(i));
        QCOMPARE(c.value("home").toObject().value("caption").toString(), QStringLiteral("Home"));
        // The default of -1 makes a missing or null score fail. Plain toInt would turn either into
        // 0, the very value expected.
        QCOMPARE(c.value("home").toObject().value("score").toInt(-1), 0);
        QCOMPARE(c.value("visitor").toObject().value("caption").toString(), QStringLiteral("Visitor"));
        QCOMPARE(c.value("visitor").toObject().value("score").toInt(-1), 0);
    }

    const QJsonObject colors = s.value("colors").toObject();
    const QList<QPair<const char *, const char *>> expected = {
        {"background", "#404040"}, {"time", "#ff8000"}, {"score", "#ff0000"}, {"period", "#00c000"},
        {"ledBackground", "#000000"}, {"border", "#ffffff"}, {"home", "#ffffff"}, {"visitor", "#ffffff"},
    };
    // The loop below looks only for the expected names, so the size is what reveals a colour too
    // many.
    QCOMPARE(colors.size(), expected.size());
    for (const auto &[key, value] : expected)
        QCOMPARE(colors.value(QLatin1String(key)).toString(), QLatin1String(value));
    // The default is the opposite of the expected value, so a missing field fails.
    QCOMPARE(s.value("buzzer").toBool(true), false);
    QCOMPARE(s.keys().size(), 10);
}

// A page may ask /state or open the socket and must learn the same either way.
void tst_LiveFeed::socketStartsWithTheSnapshot()
{
    LiveFeedFixture f;
    FeedClient client;
    QVERIFY(client.open(f.url(QStringLiteral("/live"), QStringLiteral("ws"))));
    QCOMPARE(f.server.clientCount(), 1);

    QNetworkAccessManager network;
    int status = 0;
    QByteArray body;
    QVERIFY(httpGet(network, f.url(QStringLiteral("/state")), &status, &body));
    // Compares the raw bytes, so the order of the fields and the number count too. This works
    // because nothing on the board changes between the two.
    QCOMPARE(client.raw.first(), body);
    QCOMPARE(client.messages.size(), 1);
}

// Causes one change after another and expects exactly one message for each, holding only the field
// concerned. An extra push anywhere would be taken for the answer to the next step and fail there.
void tst_LiveFeed::onePushForEachKindOfChange()
{
    LiveFeedFixture f;
    FeedClient client;
    QVERIFY(client.open(f.url(QStringLiteral("/live"), QStringLiteral("ws"))));
    auto *home1 = f.child<NumberLED>("nledHome1");
    auto *period = f.child<NumberLED>("nledPeriod");
    QJsonObject m;
    // The index of the message expected next. It starts at 1 because the snapshot is at 0, and
    // each step moves it on by one.
    qsizetype next = 1;

    // A score typed on the board: nothing until Enter commits it.
    QTest::keyClicks(home1, QStringLiteral("12"));
    // Had the typing itself been sent, the next message would hold a score of 1 and not 12.
    QTest::keyClick(home1, Qt::Key_Return);
    QVERIFY(messageAt(client, next++, &m));
    QVERIFY(holdsOnly(m, {QStringLiteral("courts")}));
    QCOMPARE(court(m, 0).value("home").toObject().value("score").toInt(), 12);

    // A quick key.
    QTest::keyClick(home1, Qt::Key_F6);
    QVERIFY(messageAt(client, next++, &m));
    QVERIFY(holdsOnly(m, {QStringLiteral("courts")}));
    QCOMPARE(court(m, 0).value("visitor").toObject().value("score").toInt(), 1);

    // The period.
    QTest::keyClick(period, Qt::Key_3);
    QVERIFY(messageAt(client, next++, &m));
    QVERIFY(holdsOnly(m, {QStringLiteral("period")}));
    QCOMPARE(m.value("period").toInt(), 3);

    // Texts after OK in the options dialog.
    QTest::keyClick(home1, Qt::Key_F2);
    // The key press has returned with the dialog still open, so the test can find it and fill it
    // in.
    auto *dialog = qobject_cast<frmOptions *>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    dialog->findChild<QLineEdit *>(QStringLiteral("txtTitleText"))->setText(QStringLiteral("Finals"));
    dialog->findChild<QLineEdit *>(QStringLiteral("txtGameName2"))->setText(QStringLiteral("Court B"));
    dialog->findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
    QVERIFY(messageAt(client, next++, &m));
    // Two texts were changed, but OK applies them together, so they must arrive in one message.
    QVERIFY(holdsOnly(m, {QStringLiteral("title"), QStringLiteral("courts")}));
    QCOMPARE(m.value("title").toString(), QStringLiteral("Finals"));
    QCOMPARE(court(m, 1).value("name").toString(), QStringLiteral("Court B"));

    // A colour after OK.
    QTest::keyClick(home1, Qt::Key_F2);
    dialog = qobject_cast<frmOptions *>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    // Has to be queued before the button is clicked, as it is the answer to the colour dialog that
    // the click brings up.
    f.dialogs.colors.push_back(0x00FF00);
    dialog->findChild<QPushButton *>(QStringLiteral("cmdScoreC"))->click();
    dialog->findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
    QVERIFY(messageAt(client, next++, &m));
    QVERIFY(holdsOnly(m, {QStringLiteral("colors")}));
    QCOMPARE(m.value("colors").toObject().value("score").toString(), QStringLiteral("#00ff00"));

    // The clock starts: its running state, at the next tick.
    QTest::keyClick(home1, Qt::Key_S);
    QVERIFY(messageAt(client, next++, &m));
    QVERIFY(holdsOnly(m, {QStringLiteral("clock")}));
    QCOMPARE(m.value("clock").toObject().value("running").toBool(), true);
    // The fixture's clock has not moved, so the clock runs but still shows its full ten minutes.
    QCOMPARE(m.value("clock").toObject().value("text").toString(), QStringLiteral("10:00"));

    // The clock's shown text.
    f.clock.advance(1000);
    QVERIFY(messageAt(client, next++, &m));
    QVERIFY(holdsOnly(m, {QStringLiteral("clock")}));
    QCOMPARE(m.value("clock").toObject().value("text").toString(), QStringLiteral("9:59"));
    QCOMPARE(m.value("clock").toObject().value("seconds").toDouble(), 599.0);

    // The buzzer, from its start to its end.
    QTest::keyClick(home1, Qt::Key_B);
    QVERIFY(messageAt(client, next++, &m));
    QVERIFY(holdsOnly(m, {QStringLiteral("buzzer")}));
    QCOMPARE(m.value("buzzer").toBool(), true);
    QVERIFY(f.player);
    // The test ends the sound itself, and only then may the buzzer go back to false.
    f.player->finish();
    QVERIFY(messageAt(client, next++, &m));
    QVERIFY(holdsOnly(m, {QStringLiteral("buzzer")}));
    QCOMPARE(m.value("buzzer").toBool(), false);

    // Every change numbered, one after the other, none left out.
    for (qsizetype i = 0; i < client.messages.size(); ++i)
        QCOMPARE(client.messages.at(i).value("seq").toInteger(), i);
    // Nine changes and the snapshot make ten messages, the last with number 9. A higher number in
    // the observer would mean a change that was counted but not sent.
    QCOMPARE(f.observer->sequence(), quint64(client.messages.size() - 1));
}

// The board is looked at on every tick, so without a comparison with the last state each client
// would get a message per tick. Proving that nothing is sent takes time, hence the waits for ticks
// before the messages are counted.
void tst_LiveFeed::unchangedTicksSendNothing()
{
    LiveFeedFixture f;
    FeedClient client;
    QVERIFY(client.open(f.url(QStringLiteral("/live"), QStringLiteral("ws"))));
    // A running clock whose time does not move, and keys that change nothing.
    QTest::keyClick(f.child<NumberLED>("nledHome1"), Qt::Key_S);
    // The second message is the start of the clock. It must be in before the quiet stretch begins.
    QVERIFY(client.waitForMessages(2));
    QVERIFY(ticks(f.board.get(), 10));
    QTest::keyClick(f.child<NumberLED>("nledHome1"), Qt::Key_Space);
    // A digit on a score is only typed and not yet committed, so the state stays the same.
    QTest::keyClick(f.child<NumberLED>("nledHome1"), Qt::Key_1);
    QVERIFY(ticks(f.board.get(), 5));
    QCOMPARE(client.messages.size(), 2);

    // The next change is the very next message.
    f.clock.advance(1000);
    QVERIFY(client.waitForMessages(3));
    // Gives a repeated message time to arrive before the count is checked.
    QVERIFY(ticks(f.board.get(), 5));
    QCOMPARE(client.messages.size(), 3);
    QCOMPARE(client.messages.at(2).value("seq").toInteger(), 2);
}

// The clock is moved in steps finer than the display, and only a change in the shown tenths may be
// sent.
void tst_LiveFeed::clockInTenthsAtMostTenASecond()
{
    LiveFeedFixture f;
    FeedClient client;
    QVERIFY(client.open(f.url(QStringLiteral("/live"), QStringLiteral("ws"))));
    // 0.05 Enter on the clock sets five seconds: seconds and tenths.
    TimeLED *clockDisplay = f.board->clockDisplay();
    QTest::keyClicks(clockDisplay, QStringLiteral("0.05"));
    QTest::keyClick(clockDisplay, Qt::Key_Return);
    QTest::keyClick(clockDisplay, Qt::Key_S);
    // Setting the time and starting the clock have to reach the client as one message: the loop
    // over the texts below starts at index 2 and would take a second one for a change of the time.
    QVERIFY(client.waitForMessages(2));
    QCOMPARE(client.messages.last().value("clock").toObject().value("text").toString(), QStringLiteral("5.0"));
    QCOMPARE(client.messages.last().value("clock").toObject().value("mode").toString(),
             QStringLiteral("secondsTenths"));
    QCOMPARE(client.messages.last().value("clock").toObject().value("running").toBool(), true);

    // One second of game time, 50 ms at each tick, as the real clock would move.
    QSignalSpy tick(f.board->clockTimer(), &QTimer::timeout);
    // Twenty steps of 50 ms make one second. The first leaves 4.95, shown as 4.9, and the second
    // 4.90, shown the same, so only every other step changes the text and twenty steps give ten
    // messages, down to 4.0.
    for (int i = 0; i < 20; ++i) {
        f.clock.advance(50);
        // Read after the clock is moved, and no events run in between, so the tick waited for
        // already sees the new time.
        const int before = int(tick.count());
        QVERIFY(QTest::qWaitFor([&] { return tick.count() > before; }, 10000));
    }
    QVERIFY(ticks(f.board.get(), 2));
    QStringList texts;
    for (qsizetype i = 2; i < client.messages.size(); ++i) {
        const QJsonObject clock = client.messages.at(i).value("clock").toObject();
        texts << clock.value("text").toString();
        // The seconds follow the shown text and not the finer time behind it: 4.9 and not 4.95.
        QCOMPARE(clock.value("seconds").toDouble(), texts.last().toDouble());
    }
    const QStringList expected = {"4.9", "4.8", "4.7", "4.6", "4.5", "4.4", "4.3", "4.2", "4.1", "4.0"};
    QCOMPARE(texts, expected);
}

// The fixture's clock is set to half a minute past 14:05. The 30 seconds must not appear, as the
// display stops at minutes and the seconds field is worked out from it.
void tst_LiveFeed::timeOfDayMode()
{
    LiveFeedFixture f;
    f.clock.set(QDateTime(QDate(2026, 3, 14), QTime(14, 5, 30)));
    FeedClient client;
    QVERIFY(client.open(f.url(QStringLiteral("/live"), QStringLiteral("ws"))));
    QTest::keyClick(f.child<NumberLED>("nledHome1"), Qt::Key_C);
    QVERIFY(client.waitForMessages(2));
    const QJsonObject clock = client.messages.at(1).value("clock").toObject();
    QCOMPARE(clock.value("mode").toString(), QStringLiteral("timeOfDay"));
    QCOMPARE(clock.value("text").toString(), QStringLiteral("14:05"));
    // 50400 for the hours and 300 for the minutes, 50700 in all.
    QCOMPARE(clock.value("seconds").toDouble(), 14 * 3600.0 + 5 * 60);
}

// Backspace empties a display. A page must be able to tell that from a score of 0, so the value
// sent is null.
void tst_LiveFeed::blankScoresAreNull()
{
    LiveFeedFixture f;
    FeedClient client;
    QVERIFY(client.open(f.url(QStringLiteral("/live"), QStringLiteral("ws"))));
    QTest::keyClick(f.child<NumberLED>("nledVisitor2"), Qt::Key_Backspace);
    QTest::keyClick(f.child<NumberLED>("nledPeriod"), Qt::Key_Backspace);
    QVERIFY(client.waitForMessages(3));
    // In Qt's JSON classes isNull is false for a value that is not there, so this also proves that
    // the score was sent.
    QVERIFY(court(client.messages.at(1), 1).value("visitor").toObject().value("score").isNull());
    QVERIFY(client.messages.at(2).value("period").isNull());
    QVERIFY(client.messages.at(2).contains(QStringLiteral("period")));
}

// A client that joins late gets no replay of the earlier changes. It starts from a snapshot that
// already includes them.
void tst_LiveFeed::lateClientGetsTheCurrentState()
{
    LiveFeedFixture f;
    FeedClient first;
    QVERIFY(first.open(f.url(QStringLiteral("/live"), QStringLiteral("ws"))));
    QTest::keyClick(f.child<NumberLED>("nledHome2"), Qt::Key_F7);
    QTest::keyClick(f.child<NumberLED>("nledHome2"), Qt::Key_F7);
    QVERIFY(first.waitForMessages(3));

    FeedClient late;
    QVERIFY(late.open(f.url(QStringLiteral("/live"), QStringLiteral("ws"))));
    const QJsonObject snapshot = late.messages.first();
    QCOMPARE(snapshot.value("type").toString(), QStringLiteral("snapshot"));
    // The two key presses were changes 1 and 2. The snapshot carries the number of the last change
    // it includes, so the client knows that 3 comes next.
    QCOMPARE(snapshot.value("seq").toInteger(), 2);
    QCOMPARE(court(snapshot, 1).value("home").toObject().value("score").toInt(), 2);

    // From there both get the same changes.
    QTest::keyClick(f.child<NumberLED>("nledHome2"), Qt::Key_F8);
    QVERIFY(first.waitForMessages(4));
    QVERIFY(late.waitForMessages(2));
    // The first client has the snapshot, two changes and this one, so it is at index 3. The late
    // one has it right after its snapshot, at index 1. Equal bytes mean equal numbers as well.
    QCOMPARE(late.raw.at(1), first.raw.at(3));
}

// The feed goes one way. Text that looks like a command, the letter of a key that starts the
// clock, and binary data must all leave the board alone and the client connected.
void tst_LiveFeed::clientMessagesAreIgnored()
{
    LiveFeedFixture f;
    FeedClient client;
    QVERIFY(client.open(f.url(QStringLiteral("/live"), QStringLiteral("ws"))));
    const FeedState before = f.observer->read();
    client.socket.sendTextMessage(QStringLiteral("{\"command\":\"start\"}"));
    client.socket.sendTextMessage(QStringLiteral("S"));
    client.socket.sendBinaryMessage(QByteArray("\x01\x02\xff", 3));
    // Gives the server time to receive the messages and the board time to act on them. Without it
    // the comparison would pass before anything had arrived.
    QVERIFY(ticks(f.board.get(), 5));
    QVERIFY(f.observer->read() == before);
    QCOMPARE(client.messages.size(), 1);
    QVERIFY(!client.closed);

    // Still served as before.
    QTest::keyClick(f.child<NumberLED>("nledHome1"), Qt::Key_F5);
    QVERIFY(client.waitForMessages(2));
}

// Ignoring messages has its limits: too many, or one that is too large, end the connection. A
// second client stays connected throughout to show that only the offender goes.
void tst_LiveFeed::clientThatFloodsIsDropped()
{
    LiveFeedFixture f;
    FeedClient flooder;
    FeedClient quiet;
    QVERIFY(flooder.open(f.url(QStringLiteral("/live"), QStringLiteral("ws"))));
    QVERIFY(quiet.open(f.url(QStringLiteral("/live"), QStringLiteral("ws"))));
    for (int i = 0; i < 200; ++i)
        flooder.socket.sendTextMessage(QStringLiteral("hello"));
    QVERIFY(flooder.waitForClose());
    QCOMPARE(f.server.clientCount(), 1);
    QCOMPARE(f.server.droppedCount(), 1);

    // A message larger than the feed takes ends that client too.
    FeedClient big;
    QVERIFY(big.open(f.url(QStringLiteral("/live"), QStringLiteral("ws"))));
    // One message of 65536 characters, so it is the size and not the number of messages that gets
    // this client dropped.
    big.socket.sendTextMessage(QString(64 * 1024, QLatin1Char('x')));
    QVERIFY(big.waitForClose());

    QTest::keyClick(f.child<NumberLED>("nledHome1"), Qt::Key_F5);
    // Snapshot and one change: the quiet client has received nothing on account of the other two.
    QVERIFY(quiet.waitForMessages(2));
    QVERIFY(!quiet.closed);
}

// Takes one feed through off, waiting for the board, listening on this computer, listening on the
// network, and off again. The order matters, as each step checks the move from the state before
// it.
void tst_LiveFeed::feedFollowsItsSettingsAndTheBoard()
{
    FakeServices services;
    LiveFeed feed(services.settings, LiveFeedSettings());
    QSignalSpy changed(&feed, &LiveFeed::statusChanged);
    QCOMPARE(feed.status(), LiveFeed::Status::Off);
    QCOMPARE(feed.statusText(), QStringLiteral("Off."));

    // Enabled before the board exists: it waits for it.
    LiveFeedSettings on;
    on.Enabled = true;
    // A port picked at run time, so that the test does not depend on a fixed one being free. Zero
    // would mean that none was found.
    on.Port = freePort();
    QVERIFY(on.Port);
    feed.setSettings(on);
    QCOMPARE(feed.status(), LiveFeed::Status::WaitingForBoard);
    QCOMPARE(feed.statusText(), QStringLiteral("Starts when the board opens."));
    QVERIFY(!feed.server()->isListening());

    // Declared after the feed, so at the end of the test the board is destroyed first, while the
    // feed still exists.
    frmScoreBoard board(services.services);
    feed.attachBoard(&board);
    QCOMPARE(feed.status(), LiveFeed::Status::Listening);
    QVERIFY2(feed.statusText().startsWith(QStringLiteral("Listening on 127.0.0.1")), qPrintable(feed.statusText()));
    QVERIFY(feed.statusText().contains(QStringLiteral("port %1").arg(on.Port)));
    QVERIFY(feed.statusText().endsWith(QStringLiteral("Pages open now: 0.")));
    // Off to waiting and waiting to listening are two changes. More signals are allowed.
    QVERIFY(changed.count() >= 2);

    // This computer only: nothing but the loopback addresses.
    for (const QHostAddress &a : feed.server()->listeningAddresses())
        QVERIFY2(a.isLoopback(), qPrintable(a.toString()));
    QNetworkAccessManager network;
    int status = 0;
    QByteArray body;
    QVERIFY(httpGet(network, QUrl(QStringLiteral("http://127.0.0.1:%1/state").arg(on.Port)), &status, &body));
    QCOMPARE(status, 200);
    QCOMPARE(QJsonDocument::fromJson(body).object().value("title").toString(), QStringLiteral("Home"));

    // A client shows in the state text.
    FeedClient client;
    QVERIFY(client.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/live").arg(on.Port))));
    QVERIFY(feed.statusText().endsWith(QStringLiteral("Pages open now: 1.")));

    // Local network: every address.
    LiveFeedSettings network2 = on;
    network2.Address = LiveFeedSettings::LocalNetwork;
    feed.setSettings(network2);
    // A new address needs the server to listen anew, and that ends the connections it had.
    QVERIFY(client.waitForClose());
    QCOMPARE(feed.status(), LiveFeed::Status::Listening);
    QCOMPARE(feed.server()->listeningAddresses(), QList<QHostAddress>{QHostAddress(QHostAddress::Any)});
    QVERIFY(feed.statusText().startsWith(QStringLiteral("Listening on all addresses")));

    // Off: nothing listens.
    feed.setSettings(LiveFeedSettings());
    QCOMPARE(feed.status(), LiveFeed::Status::Off);
    QVERIFY(!feed.server()->isListening());
    QTcpServer probe;
    // Listening on the same port works only if the feed has really let go of it, which isListening
    // alone would not show.
    QVERIFY(probe.listen(QHostAddress(QHostAddress::Any), quint16(on.Port)));
}

// Another server holds the port before the feed tries it. The failure must show up in the feed's
// status text and nowhere on the board.
void tst_LiveFeed::feedThatCannotStartLeavesTheBoardAlone()
{
    QTcpServer taken;
    QVERIFY(taken.listen(QHostAddress(QHostAddress::LocalHost), 0));
    FakeServices services;
    LiveFeedSettings on;
    on.Enabled = true;
    on.Port = taken.serverPort();
    LiveFeed feed(services.settings, on);
    frmScoreBoard board(services.services);
    feed.attachBoard(&board);
    QCOMPARE(feed.status(), LiveFeed::Status::Failed);
    QVERIFY2(feed.statusText().contains(QLatin1String("in use")), qPrintable(feed.statusText()));
    QVERIFY2(feed.statusText().contains(QString::number(on.Port)), qPrintable(feed.statusText()));

    // The board runs on: keys and the clock as ever.
    QVERIFY(board.clockTimer()->isActive());
    QTest::keyClick(board.findChild<NumberLED *>(QStringLiteral("nledHome1")), Qt::Key_F5);
    QCOMPARE(board.findChild<NumberLED *>(QStringLiteral("nledHome1"))->caption(), 1);

    // The same settings again, once the port is free, start it.
    taken.close();
    // The settings equal the ones the feed already has, so setSettings must not skip them as
    // unchanged after a failure.
    feed.setSettings(on);
    QCOMPARE(feed.status(), LiveFeed::Status::Listening);
}

// The addresses come from the settings alone. No feed runs here, so they can be shown before
// anything listens.
void tst_LiveFeed::pagesAtTheAddressesOfTheSettings()
{
    LiveFeedSettings s;
    s.Port = 18080;
    const QList<LiveFeed::Page> local = LiveFeed::pages(s);
    QStringList urls;
    for (const LiveFeed::Page &p : local)
        urls << p.url.toString();
    // The list is compared in order, so moving a page to another place fails as well as a wrong
    // address.
    QCOMPARE(urls, (QStringList{"http://127.0.0.1:18080/overlay/1", "http://127.0.0.1:18080/overlay/2",
                                "http://127.0.0.1:18080/board", "http://127.0.0.1:18080/state"}));

    s.Address = LiveFeedSettings::LocalNetwork;
    for (const LiveFeed::Page &p : LiveFeed::pages(s)) {
        // The host depends on the computer the test runs on, so it is only required to be there
        // and not to be the loopback address, which other computers could not use.
        QVERIFY(!p.url.host().isEmpty());
        QVERIFY2(p.url.host() != QLatin1String("127.0.0.1"), qPrintable(p.url.toString()));
        QCOMPARE(p.url.port(), 18080);
    }
}

QTEST_MAIN(tst_LiveFeed)
#include "tst_livefeed.moc"
