#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>
#include <QWebSocket>

// A WebSocket client of the feed that keeps every message it gets, parsed.
class FeedClient : public QObject
{
public:
    QWebSocket socket;
    QList<QJsonObject> messages;
    QList<QByteArray> raw;
    bool closed = false;

    FeedClient()
    {
        connect(&socket, &QWebSocket::textMessageReceived, this, [this](const QString &text) {
            raw.append(text.toUtf8());
            messages.append(QJsonDocument::fromJson(text.toUtf8()).object());
        });
        connect(&socket, &QWebSocket::disconnected, this, [this] { closed = true; });
    }

    // Opens the socket and waits for the snapshot.
    [[nodiscard]] bool open(const QUrl &url, int timeoutMs = 10000)
    {
        socket.open(url);
        return QTest::qWaitFor([this] { return !messages.isEmpty() || closed; }, timeoutMs) && !messages.isEmpty();
    }

    [[nodiscard]] bool waitForMessages(qsizetype count, int timeoutMs = 10000)
    {
        return QTest::qWaitFor([&] { return messages.size() >= count; }, timeoutMs);
    }

    [[nodiscard]] bool waitForClose(int timeoutMs = 10000)
    {
        return QTest::qWaitFor([this] { return closed; }, timeoutMs);
    }
};

// Sends request as it is over a plain connection and collects everything the server sends
// until it closes the connection. False when it does not close in time.
[[nodiscard]] inline bool rawExchange(quint16 port, const QByteArray &request, QByteArray *response,
                                      int timeoutMs = 15000)
{
    QTcpSocket socket;
    QByteArray got;
    bool closed = false;
    QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [&] { got += socket.readAll(); });
    QObject::connect(&socket, &QTcpSocket::disconnected, &socket, [&] { closed = true; });
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &socket, [&] { closed = true; });
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    if (!request.isEmpty())
        socket.write(request);
    const bool done = QTest::qWaitFor([&] { return closed; }, timeoutMs);
    got += socket.readAll();
    *response = got;
    return done;
}

// The status code of an HTTP response's first line; 0 when there is none.
inline int statusOf(const QByteArray &response)
{
    if (!response.startsWith("HTTP/1.1 "))
        return 0;
    return response.mid(9, 3).toInt();
}

// A GET through QNetworkAccessManager: the status and the body.
[[nodiscard]] inline bool httpGet(QNetworkAccessManager &network, const QUrl &url, int *status, QByteArray *body,
                                  QByteArray *contentType = nullptr, int timeoutMs = 15000)
{
    QNetworkReply *reply = network.get(QNetworkRequest(url));
    const bool done = QTest::qWaitFor([reply] { return reply->isFinished(); }, timeoutMs);
    *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    *body = reply->readAll();
    if (contentType)
        *contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    reply->deleteLater();
    return done;
}
