/*
 * Checks how parseRequestHead judges raw bytes, with no socket, server or event loop. Each row of
 * a table is parsed once and comes out as complete, still incomplete, or invalid with an HTTP
 * status and a reason. The content tests pass a limit of 8192 bytes, far above their data, while
 * the size tests pass 100 so that short data can reach it. A separate test looks up header fields
 * in a parsed head.
 */
#include "livefeed/httprequest.h"

#include <QTest>

using Result = HttpRequestHead::Result;
Q_DECLARE_METATYPE(HttpRequestHead::Result)

class tst_HttpRequest : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void fields();
    void sizeLimit_data();
    void sizeLimit();
};

// Status stays 0 unless the result is Invalid, and method and path are filled only when it is
// Complete. The rows thus also check that a refused or unfinished head leaves no half-read method
// or path behind.
void tst_HttpRequest::parse_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<Result>("result");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path");

    const auto complete = Result::Complete;
    const auto incomplete = Result::Incomplete;
    const auto invalid = Result::Invalid;
    QTest::newRow("simple GET") << QByteArray("GET /state HTTP/1.1\r\nHost: x\r\n\r\n") << complete << 0
                                << QByteArray("GET") << QByteArray("/state");
    QTest::newRow("HTTP/1.0, no fields") << QByteArray("GET / HTTP/1.0\r\n\r\n") << complete << 0 << QByteArray("GET")
                                         << QByteArray("/");
    QTest::newRow("query left out of the path") << QByteArray("GET /overlay/1?scale=2 HTTP/1.1\r\n\r\n") << complete
                                                << 0 << QByteArray("GET") << QByteArray("/overlay/1");
    // The parser does not judge methods, so a well-formed DELETE is complete. Turning it down is
    // the server's part.
    QTest::newRow("other method is still a request") << QByteArray("DELETE /state HTTP/1.1\r\n\r\n") << complete << 0
                                                     << QByteArray("DELETE") << QByteArray("/state");
    QTest::newRow("not ended yet") << QByteArray("GET /state HTTP/1.1\r\nHost: x\r\n") << incomplete << 0
                                   << QByteArray() << QByteArray();
    QTest::newRow("request line not ended yet") << QByteArray("GET /sta") << incomplete << 0 << QByteArray()
                                                << QByteArray();
    // No data yet is the normal start of a connection and not an error.
    QTest::newRow("nothing yet") << QByteArray() << incomplete << 0 << QByteArray() << QByteArray();
    QTest::newRow("binary junk") << QByteArray("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11) << invalid << 400
                                 << QByteArray() << QByteArray();
    // There is no blank line yet, but the first line is already wrong, so the parser must not ask
    // for more.
    QTest::newRow("junk line") << QByteArray("hello there\r\n") << invalid << 400 << QByteArray() << QByteArray();
    QTest::newRow("no version") << QByteArray("GET /state\r\n\r\n") << invalid << 400 << QByteArray() << QByteArray();
    QTest::newRow("HTTP/2.0") << QByteArray("GET /state HTTP/2.0\r\n\r\n") << invalid << 505 << QByteArray()
                              << QByteArray();
    QTest::newRow("space in target") << QByteArray("GET /a b HTTP/1.1\r\n\r\n") << invalid << 400 << QByteArray()
                                     << QByteArray();
    QTest::newRow("8-bit target") << QByteArray("GET /\xc3\xa9 HTTP/1.1\r\n\r\n") << invalid << 400 << QByteArray()
                                  << QByteArray();
    QTest::newRow("field without colon") << QByteArray("GET / HTTP/1.1\r\nHost x\r\n\r\n") << invalid << 400
                                         << QByteArray() << QByteArray();
    QTest::newRow("field name with space") << QByteArray("GET / HTTP/1.1\r\nHo st: x\r\n\r\n") << invalid << 400
                                           << QByteArray() << QByteArray();
    // Lines must end in CR LF. A lone LF inside the first line makes the request invalid.
    QTest::newRow("bare LF") << QByteArray("GET / HTTP/1.1\nHost: x\r\n\r\n") << invalid << 400 << QByteArray()
                             << QByteArray();
    QTest::newRow("control in value") << QByteArray("GET / HTTP/1.1\r\nX: a\x01z\r\n\r\n") << invalid << 400
                                      << QByteArray() << QByteArray();
}

void tst_HttpRequest::parse()
{
    QFETCH(QByteArray, data);
    QFETCH(Result, result);
    const HttpRequestHead head = parseRequestHead(data, 8192);
    QCOMPARE(head.result, result);
    QTEST(head.status, "status");
    QTEST(head.method, "method");
    QTEST(head.path, "path");
    if (result == Result::Complete)
        QCOMPARE(head.size, data.size());
    if (result == Result::Invalid)
        QVERIFY(!head.reason.isEmpty());
}

// Field names are asked for in lower case though the data writes them otherwise, and tokens match
// whatever their case, as with WebSocket here.
void tst_HttpRequest::fields()
{
    const QByteArray data = "GET /live HTTP/1.1\r\nHost: 127.0.0.1:8787\r\nUpgrade: WebSocket\r\n"
                            "Connection: keep-alive, Upgrade\r\nX-Empty:\r\n\r\nbody after the head";
    const HttpRequestHead head = parseRequestHead(data, 8192);
    QCOMPARE(head.result, Result::Complete);
    // The size ends just after the blank line, so a caller can tell where the bytes that follow
    // the head begin.
    QCOMPARE(head.size, data.indexOf("body"));
    QCOMPARE(head.field("host"), QByteArray("127.0.0.1:8787"));
    QVERIFY(head.fieldHasToken("upgrade", "websocket"));
    // The field holds a list, and the token is its second entry, so comparing the whole value
    // would not find it.
    QVERIFY(head.fieldHasToken("connection", "upgrade"));
    QVERIFY(!head.fieldHasToken("connection", "close"));
    QVERIFY(head.field("x-empty").isEmpty());
    // A field sent without a value is empty but not null. Null means the field was not sent at
    // all, as in the next check.
    QVERIFY(!head.field("x-empty").isNull());
    QVERIFY(head.field("content-length").isNull());
}

void tst_HttpRequest::sizeLimit_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<Result>("result");

    const QByteArray line = "GET / HTTP/1.1\r\n";
    // The request line has 16 bytes. With "X: ", 77 letters and the 4 closing bytes, that is 16 +
    // 3 + 77 + 4 = 100, exactly the limit. The next row has one letter more, 101 bytes, and must
    // fail.
    QTest::newRow("head at the limit") << line + "X: " + QByteArray(100 - line.size() - 7, 'a') + "\r\n\r\n"
                                       << Result::Complete;
    QTest::newRow("head over the limit") << line + "X: " + QByteArray(100 - line.size() - 6, 'a') + "\r\n\r\n"
                                         << Result::Invalid;
    // Too long already without its end, so it must be Invalid: calling it Incomplete would let a
    // client send forever.
    QTest::newRow("unended, over the limit") << line + "X: " + QByteArray(200, 'a') << Result::Invalid;
    QTest::newRow("one endless request line") << "GET /" + QByteArray(200, 'a') << Result::Invalid;
    QTest::newRow("unended, within the limit") << line + "X: aaaa" << Result::Incomplete;
}

void tst_HttpRequest::sizeLimit()
{
    QFETCH(QByteArray, data);
    const HttpRequestHead head = parseRequestHead(data, 100);
    QTEST(head.result, "result");
    // Each invalid row here is well formed as far as it goes, so size is the only ground for
    // refusal.
    if (head.result == Result::Invalid)
        QCOMPARE(head.status, 431);
}

// No application object is needed, as nothing here uses events or widgets.
QTEST_APPLESS_MAIN(tst_HttpRequest)
#include "tst_httprequest.moc"
