// The server's guard rails: bad requests get clear HTTP errors, clients and their unsent
// data are capped, and none of it touches the board.
#include "feedtesttools.h"
#include "livefeedfixture.h"
#include "stalledclient.h"

#include "leddisplay/numberled.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

using tempiva::NumberLED;

namespace {

// Shortens only the wait for a request, to half a second, so that a test that leaves a request
// unfinished has its answer soon. The other limits keep their defaults, and the rows about
// oversized headers depend on that.
FeedServer::Limits quickLimits()
{
    FeedServer::Limits limits;
    limits.requestTimeoutMs = 500;
    return limits;
}

// After whatever went before: the board still ticks, still serves its state and still
// pushes a change to a new client.
[[nodiscard]] bool boardUnharmed(LiveFeedFixture &f)
{
    // A stopped timer fails at once here instead of using up the ten seconds of the wait below.
    if (!f.board->clockTimer()->isActive())
        return false;
    // The spy counts from this point on, so ticks from before the call prove nothing. Two are
    // asked for because a single one could be the last.
    QSignalSpy tick(f.board->clockTimer(), &QTimer::timeout);
    if (!QTest::qWaitFor([&] { return tick.count() >= 2; }, 10000))
        return false;
    QNetworkAccessManager network;
    int status = 0;
    QByteArray body;
    if (!httpGet(network, f.url(QStringLiteral("/state")), &status, &body) || status != 200)
        return false;
    // This needs a free place on the server, so a test that has filled it must empty it before
    // calling this function.
    FeedClient client;
    if (!client.open(f.url(QStringLiteral("/live"), QStringLiteral("ws"))))
        return false;
    auto *home = f.child<NumberLED>("nledHome1");
    // The score is compared with its value just before the key, not with a fixed number, as the
    // calling test may have pressed F5 already: in the flood test it goes from 1 to 2.
    const int before = home->caption();
    QTest::keyClick(home, Qt::Key_F5);
    // Two messages are the snapshot every new client starts with and the change made by the key.
    return client.waitForMessages(2) && home->caption() == before + 1;
}

} // namespace

// Each test makes its own server or fixture, so no connection or score carries over to the next. A
// slot ending in _data is not a test itself: Qt Test calls it first to fill the table for the slot
// of the same name, which then runs once for each row.
class tst_FeedServer : public QObject
{
    Q_OBJECT

private slots:
    void pagesAreServed_data();
    void pagesAreServed();
    void badRequestsGetClearErrors_data();
    void badRequestsGetClearErrors();
    void silentClientTimesOut();
    void connectionFloodIsCapped();
    void stalledClientIsDroppedOthersGetEverything();
    void portInUseIsReported();
    void closeEndsEveryConnection();
};

// The last column names a piece of the body that ties one page to the next: the index links to an
// overlay, the pages load their scripts, and the scripts connect to the feed. A page served under
// the wrong path thus fails even though its status is 200.
void tst_FeedServer::pagesAreServed_data()
{
    QTest::addColumn<QString>("path");
    // A bare literal streamed into a row becomes a QString, so values for the QByteArray columns
    // must be wrapped. The order of the values must follow the order of the columns.
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("contains");

    QTest::newRow("index") << "/" << QByteArray("text/html; charset=utf-8") << QByteArray("/overlay/1");
    QTest::newRow("overlay 1") << "/overlay/1" << QByteArray("text/html; charset=utf-8") << QByteArray("/overlay.js");
    QTest::newRow("overlay 2") << "/overlay/2" << QByteArray("text/html; charset=utf-8") << QByteArray("/overlay.js");
    QTest::newRow("board") << "/board" << QByteArray("text/html; charset=utf-8") << QByteArray("/board.js");
    QTest::newRow("feed script") << "/feed.js" << QByteArray("text/javascript; charset=utf-8")
                                 << QByteArray("new WebSocket");
    QTest::newRow("overlay script") << "/overlay.js" << QByteArray("text/javascript; charset=utf-8")
                                    << QByteArray("ZorvaneFeed.connect");
    QTest::newRow("board script") << "/board.js" << QByteArray("text/javascript; charset=utf-8")
                                  << QByteArray("ZorvaneFeed.connect");
    QTest::newRow("query ignored") << "/overlay/1?transparent=1" << QByteArray("text/html; charset=utf-8")
                                   << QByteArray("/overlay.js");
}

// Sends the request as raw bytes instead of going through QNetworkAccessManager, so that the
// header lines can be compared just as the server wrote them.
void tst_FeedServer::pagesAreServed()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, contains);
    LiveFeedFixture f;
    QByteArray response;
    QVERIFY(rawExchange(f.server.serverPort(), "GET " + path.toLatin1() + " HTTP/1.1\r\nHost: x\r\n\r\n", &response));
    QCOMPARE(statusOf(response), 200);
    const qsizetype end = response.indexOf("\r\n\r\n");
    QVERIFY(end > 0);
    // The two extra bytes keep the line end of the last header, so each header, the last one too,
    // can be looked for with a line end on both sides. With the blank line found at 100, the head
    // is bytes 0 to 101 and the body starts at 104.
    const QByteArray head = response.left(end + 2);
    const QByteArray body = response.mid(end + 4);
    QFETCH(QByteArray, type);
    QVERIFY2(head.contains("\r\nContent-Type: " + type + "\r\n"), head.constData());
    // Compared with the bytes that really arrived, so a body cut short fails as well as a wrong
    // length.
    QVERIFY(head.contains("\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n"));
    QVERIFY(head.contains("\r\nConnection: close\r\n"));
    QVERIFY(body.contains(contains));
    // Nothing the pages load comes from elsewhere (the SVG namespace is a name, not a place).
    const QByteArray links = QByteArray(body).replace("http://www.w3.org/2000/svg", "");
    QVERIFY(!links.contains("http://"));
    QVERIFY(!links.contains("https://"));
    // Catches links without a scheme, which the two checks above would let through.
    QVERIFY(!links.contains("//cdn"));
}

// The last column is only a fragment of the answer, so the wording around it can change freely.
// Where a request is wrong in two ways, the expected status also fixes which check comes first.
void tst_FeedServer::badRequestsGetClearErrors_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("says");

    QTest::newRow("unknown path") << QByteArray("GET /admin HTTP/1.1\r\n\r\n") << 404 << QByteArray("no such page");
    QTest::newRow("no third court") << QByteArray("GET /overlay/3 HTTP/1.1\r\n\r\n") << 404
                                    << QByteArray("no such page");
    QTest::newRow("a file on disk") << QByteArray("GET /etc/passwd HTTP/1.1\r\n\r\n") << 404
                                    << QByteArray("no such page");
    QTest::newRow("dot dot") << QByteArray("GET /../etc/passwd HTTP/1.1\r\n\r\n") << 400 << QByteArray("\"..\"");
    // Resolved, this path would be /state, a page that exists. Expecting 400 shows that the server
    // refuses the dots and does not tidy the path up.
    QTest::newRow("dot dot inside") << QByteArray("GET /overlay/../../state HTTP/1.1\r\n\r\n") << 400
                                    << QByteArray("\"..\"");
    // Both spellings of the escape stand for a dot, so the check has to look at the decoded path
    // and accept either case of the hex digit.
    QTest::newRow("dot dot encoded") << QByteArray("GET /%2e%2e/%2E%2E/etc/passwd HTTP/1.1\r\n\r\n") << 400
                                     << QByteArray("\"..\"");
    QTest::newRow("backslash") << QByteArray("GET /overlay%5c1 HTTP/1.1\r\n\r\n") << 400 << QByteArray("\"..\"");
    // The body is complete and matches its length, yet the answer is 405 and not 413: the method
    // is judged before the body.
    QTest::newRow("POST") << QByteArray("POST /state HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}") << 405
                          << QByteArray("GET requests only");
    QTest::newRow("PUT") << QByteArray("PUT /state HTTP/1.1\r\n\r\n") << 405 << QByteArray("GET requests only");
    QTest::newRow("DELETE") << QByteArray("DELETE / HTTP/1.1\r\n\r\n") << 405 << QByteArray("GET requests only");
    QTest::newRow("HEAD") << QByteArray("HEAD /state HTTP/1.1\r\n\r\n") << 405 << QByteArray("GET requests only");
    // Neither the method nor the path is known. 405 rather than 404 means the method is judged
    // before the path.
    QTest::newRow("made-up method") << QByteArray("BREW /pot HTTP/1.1\r\n\r\n") << 405
                                    << QByteArray("GET requests only");
    QTest::newRow("GET with a body") << QByteArray("GET /state HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello") << 413
                                     << QByteArray("no body");
    // A body can be announced without Content-Length. Even an empty chunked one, as here, is
    // refused.
    QTest::newRow("GET chunked") << QByteArray("GET /state HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n")
                                 << 413 << QByteArray("no body");
    QTest::newRow("oversized header") << "GET /state HTTP/1.1\r\nX-Junk: " + QByteArray(9000, 'a') + "\r\n\r\n" << 431
                                      << QByteArray("larger than");
    // No line end ever comes, so the size alone must bring the answer. A server that waited for
    // the end of the line would answer 408 after the timeout instead.
    QTest::newRow("endless request line") << "GET /" + QByteArray(20000, 'a') << 431 << QByteArray("larger than");
    // Each line is 6 bytes, 12000 in all: no line is long, so it is the total that has to be
    // limited.
    QTest::newRow("many header lines") << "GET /state HTTP/1.1\r\n" + QByteArray("X: 1\r\n").repeated(2000) + "\r\n"
                                       << 431 << QByteArray("larger than");
    // The length is given because the data holds zero bytes, at the first of which a plain literal
    // would end. There is no line end either, so the refusal must not wait for one.
    QTest::newRow("binary junk") << QByteArray("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\x00\xff", 13) << 400
                                 << QByteArray("not an HTTP request");
    QTest::newRow("text junk") << QByteArray("hello, board\r\n\r\n") << 400 << QByteArray("not an HTTP request");
    QTest::newRow("HTTP/0.9") << QByteArray("GET /state\r\n\r\n") << 400 << QByteArray("not an HTTP request");
    // Unlike the row above, the request line is well formed and only its version is unsupported,
    // hence 505 and not 400.
    QTest::newRow("HTTP/2") << QByteArray("GET /state HTTP/2.0\r\n\r\n") << 505 << QByteArray("HTTP/1.1");
    QTest::newRow("live without upgrade") << QByteArray("GET /live HTTP/1.1\r\n\r\n") << 426
                                          << QByteArray("WebSocket");
    QTest::newRow("upgrade without a key") << QByteArray("GET /live HTTP/1.1\r\nUpgrade: websocket\r\n"
                                                         "Connection: Upgrade\r\nSec-WebSocket-Version: 13\r\n\r\n")
                                           << 400 << QByteArray("Sec-WebSocket-Key");
    QTest::newRow("upgrade, old version") << QByteArray("GET /live HTTP/1.1\r\nUpgrade: websocket\r\n"
                                                        "Connection: Upgrade\r\nSec-WebSocket-Key: a2V5a2V5a2V5a2V5a2V5aw==\r\n"
                                                        "Sec-WebSocket-Version: 8\r\n\r\n")
                                          << 400 << QByteArray("Sec-WebSocket-Version 13");
    // The key is missing here too, but the unknown path decides first: 404, not 400.
    QTest::newRow("upgrade elsewhere") << QByteArray("GET /state/live HTTP/1.1\r\nUpgrade: websocket\r\n"
                                                     "Connection: Upgrade\r\n\r\n")
                                       << 404 << QByteArray("no such page");
}

// Sends one bad request on a fresh fixture, checks the error answer, and then checks that the
// connection is given back and the board is as it was.
void tst_FeedServer::badRequestsGetClearErrors()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, says);
    LiveFeedFixture f(quickLimits());
    const FeedState before = f.observer->read();

    QByteArray response;
    QVERIFY(rawExchange(f.server.serverPort(), request, &response));
    QTEST(statusOf(response), "status");
    // If no blank line came, indexOf gives -1 and the head is a single byte, so the header checks
    // below fail instead of searching the wrong text.
    const QByteArray head = response.left(response.indexOf("\r\n\r\n") + 2);
    QVERIFY(head.contains("\r\nContent-Type: text/plain; charset=utf-8\r\n"));
    QVERIFY(head.contains("\r\nConnection: close\r\n"));
    QVERIFY2(response.contains(says), response.constData());
    // HTTP asks that a 405 answer name the methods that are allowed.
    if (statusOf(response) == 405)
        QVERIFY(head.contains("\r\nAllow: GET\r\n"));

    QVERIFY(QTest::qWaitFor([&] { return f.server.connectionCount() == 0; }, 10000));
    // Has to come before boardUnharmed, which presses F5 and so changes a score itself.
    QVERIFY(f.observer->read() == before);
    QVERIFY(boardUnharmed(f));
}

// Covers a client that sends nothing and one that stops halfway through a header. Both must get a
// 408 after the half second of quickLimits and then free their place.
void tst_FeedServer::silentClientTimesOut()
{
    LiveFeedFixture f(quickLimits());
    QByteArray silent;
    QVERIFY(rawExchange(f.server.serverPort(), QByteArray(), &silent));
    QCOMPARE(statusOf(silent), 408);
    QByteArray half;
    // The request line is complete, but without the blank line the head is not, so these bytes
    // must not stop the timeout.
    QVERIFY(rawExchange(f.server.serverPort(), "GET /state HTTP/1.1\r\nHost:", &half));
    QCOMPARE(statusOf(half), 408);
    QVERIFY(QTest::qWaitFor([&] { return f.server.connectionCount() == 0; }, 10000));
    QVERIFY(boardUnharmed(f));
}

// One WebSocket client takes a place, then three times the cap of silent connections arrive. With
// a cap of 10, 9 of the 30 get in and 21 are refused, which is 2 * cap + 1.
void tst_FeedServer::connectionFloodIsCapped()
{
    // The ones let in wait for their request longer than this test takes.
    FeedServer::Limits limits;
    limits.requestTimeoutMs = 120000;
    LiveFeedFixture f(limits);
    const int cap = f.server.limits().maxConnections;
    FeedClient member;
    QVERIFY(member.open(f.url(QStringLiteral("/live"), QStringLiteral("ws"))));

    // Connections that send nothing, far more than the cap.
    std::vector<std::unique_ptr<QTcpSocket>> flood;
    // Full size from the start, so that index i is valid whenever the answer to connection i
    // arrives.
    QList<QByteArray> answers(3 * cap);
    int refused = 0;
    int closed = 0;
    for (int i = 0; i < 3 * cap; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        QTcpSocket *s = socket.get();
        // Appended, as an answer may come in several pieces.
        QObject::connect(s, &QTcpSocket::readyRead, s, [&answers, s, i] { answers[i] += s->readAll(); });
        QObject::connect(s, &QTcpSocket::disconnected, s, [&closed] { ++closed; });
        // Only starts connecting. The connections are made together, once the wait below runs the
        // event loop.
        s->connectToHost(QHostAddress(QHostAddress::LocalHost), f.server.serverPort());
        flood.push_back(std::move(socket));
    }
    const auto countRefused = [&] {
        // Counts afresh on each call, so an answer still incomplete at one look is counted once at
        // a later one and none is counted twice.
        refused = 0;
        for (const QByteArray &a : answers) {
            if (statusOf(a) == 503 && a.contains("try again later"))
                ++refused;
        }
        return refused;
    };
    // Each refused connection must be closed as well as answered. The call also leaves the latest
    // count in refused for the exact comparison that follows.
    QVERIFY(QTest::qWaitFor([&] { return countRefused() >= 2 * cap + 1 && closed >= 2 * cap + 1; }, 60000));
    QCOMPARE(refused, 2 * cap + 1);
    // The connections still open are the WebSocket client and cap - 1 silent ones. Only the first
    // has become a client, so the two counters differ.
    QCOMPARE(f.server.connectionCount(), cap);
    QCOMPARE(f.server.clientCount(), 1);

    // The client already there is still served; once the flood goes, everyone is again.
    QTest::keyClick(f.child<NumberLED>("nledHome1"), Qt::Key_F5);
    QVERIFY(member.waitForMessages(2));
    flood.clear();
    // Down to one and not zero, because member stays connected.
    QVERIFY(QTest::qWaitFor([&] { return f.server.connectionCount() == 1; }, 10000));
    QVERIFY(boardUnharmed(f));
}

// Three clients that read and one that does not get the same messages. The server must drop the
// one whose unread data piles up, without losing or reordering a message for the rest.
void tst_FeedServer::stalledClientIsDroppedOthersGetEverything()
{
    // The server on its own, fed messages as fast as the test can make them.
    FeedServer server;
    // The snapshot has number 0 and the broadcasts 1 to 1000, so a message's place in a reader's
    // list equals its seq.
    server.setSnapshotSource([] { return QByteArray(R"({"type":"snapshot","seq":0})"); });
    QVERIFY(server.listen({QHostAddress(QHostAddress::LocalHost)}, 0));
    QUrl url(QStringLiteral("ws://127.0.0.1/live"));
    url.setPort(server.serverPort());

    FeedClient readers[3];
    for (FeedClient &r : readers)
        QVERIFY(r.open(url));
    StalledClient stalled;
    QVERIFY(stalled.open(server.serverPort()));
    // A stalled client's open returns once its request is written, perhaps before the server has
    // taken it in. Waiting for all four makes sure it is sent every broadcast.
    QVERIFY(QTest::qWaitFor([&] { return server.clientCount() == 4; }, 10000));
    QSignalSpy dropped(&server, &FeedServer::clientDropped);

    // Each message is a little over 900 bytes, so the thousand come to more than 900,000. That
    // must exceed what the system buffers and the server's cap hold together, so a higher cap may
    // need larger numbers here.
    const QByteArray padding(900, 'x');
    const int count = 1000;
    for (int i = 1; i <= count; ++i) {
        server.broadcast(R"({"type":"change","seq":)" + QByteArray::number(i) + R"(,"pad":")" + padding + "\"}");
        // The readers keep up, as real ones do: every ten messages they have read them all.
        if (i % 10 == 0) {
            // After broadcast 10 each reader holds 11 messages, the snapshot included. The wait
            // also runs the event loop; without it the readers' data would pile up like the
            // stalled client's.
            QVERIFY(QTest::qWaitFor([&] {
                return std::all_of(std::begin(readers), std::end(readers),
                                   [i](const FeedClient &r) { return r.messages.size() == i + 1; });
            }, 10000));
        }
    }
    QVERIFY(QTest::qWaitFor([&] { return dropped.count() == 1; }, 10000));
    QCOMPARE(server.clientCount(), 3);
    QVERIFY(dropped.first().first().toString().contains(QLatin1String("unread")));
    for (FeedClient &r : readers) {
        QVERIFY(r.waitForMessages(count + 1));
        for (int i = 0; i <= count; ++i)
            QCOMPARE(r.messages.at(i).value("seq").toInt(), i);
        QVERIFY(!r.closed);
    }
    // Comes last because reading any earlier would drain the data whose pile-up causes the drop.
    QVERIFY(stalled.readUntilClosed());
}

// The first server lets the system choose a free port, and the second asks for that same one. The
// error must give both the number and the reason, so that a user can tell what to change.
void tst_FeedServer::portInUseIsReported()
{
    FeedServer first;
    QVERIFY(first.listen({QHostAddress(QHostAddress::LocalHost)}, 0));
    FeedServer second;
    QVERIFY(!second.listen({QHostAddress(QHostAddress::LocalHost)}, first.serverPort()));
    QVERIFY(!second.isListening());
    QVERIFY2(second.errorString().contains(QString::number(first.serverPort())), qPrintable(second.errorString()));
    QVERIFY2(second.errorString().contains(QLatin1String("in use")), qPrintable(second.errorString()));
}

// Closes a server that has two WebSocket clients and one connection that has not sent a request,
// as the last kind is not in the client count and could be forgotten.
void tst_FeedServer::closeEndsEveryConnection()
{
    LiveFeedFixture f;
    FeedClient a;
    FeedClient b;
    QVERIFY(a.open(f.url(QStringLiteral("/live"), QStringLiteral("ws"))));
    QVERIFY(b.open(f.url(QStringLiteral("/live"), QStringLiteral("ws"))));
    QTcpSocket waiting;
    waiting.connectToHost(QHostAddress(QHostAddress::LocalHost), f.server.serverPort());
    QVERIFY(waiting.waitForConnected(10000));
    // The client's side can be connected before the server has accepted it, so close must wait
    // until all three are counted.
    QVERIFY(QTest::qWaitFor([&] { return f.server.connectionCount() == 3; }, 10000));

    f.server.close();
    QVERIFY(!f.server.isListening());
    QVERIFY(a.waitForClose());
    QVERIFY(b.waitForClose());
    QVERIFY(QTest::qWaitFor([&] { return waiting.state() == QAbstractSocket::UnconnectedState; }, 10000));
    QCOMPARE(f.server.clientCount(), 0);
    QVERIFY(f.board->clockTimer()->isActive());
}

QTEST_MAIN(tst_FeedServer)
#include "tst_feedserver.moc"
