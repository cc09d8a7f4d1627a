#include "livefeed/feedserver.h"

#include "livefeed/httprequest.h"

#include <QFile>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <algorithm>

namespace {

struct Resource
{
    const char *path;
    const char *file;
    const char *contentType;
};

// Everything the feed serves besides /state and /live; the files are compiled in.
constexpr Resource Resources[] = {
    {"/", ":/livefeed/index.html", "text/html; charset=utf-8"},
    {"/overlay/1", ":/livefeed/overlay.html", "text/html; charset=utf-8"},
    {"/overlay/2", ":/livefeed/overlay.html", "text/html; charset=utf-8"},
    {"/board", ":/livefeed/board.html", "text/html; charset=utf-8"},
    {"/feed.js", ":/livefeed/feed.js", "text/javascript; charset=utf-8"},
    {"/overlay.js", ":/livefeed/overlay.js", "text/javascript; charset=utf-8"},
    {"/board.js", ":/livefeed/board.js", "text/javascript; charset=utf-8"},
};

const Resource *findResource(QByteArrayView path)
{
    for (const Resource &r : Resources) {
        if (path == r.path)
            return &r;
    }
    return nullptr;
}

QByteArray statusText(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Content Too Large";
    case 426: return "Upgrade Required";
    case 431: return "Request Header Fields Too Large";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Error";
    }
}

// How long an answered connection stays open for the answer to reach the client.
constexpr int LingerMs = 200;

// Pages may use only what they were served with, and talk back only to this server.
constexpr char PagePolicy[] = "Content-Security-Policy: default-src 'self'; style-src 'self' 'unsafe-inline'; "
                              "connect-src 'self' ws: wss:; img-src 'self' data:\r\n";

// The timer may be the one calling: it goes once control is back in the event loop.
void stopRequestTimeout(QTcpSocket *socket)
{
    if (auto *timeout = socket->findChild<QTimer *>(QStringLiteral("requestTimeout"))) {
        timeout->stop();
        timeout->setObjectName(QString());
        timeout->deleteLater();
    }
}

QByteArray readResource(const char *file)
{
    QFile f(QString::fromLatin1(file));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

FeedServer::FeedServer(QObject *parent)
    : QObject(parent)
{
}

FeedServer::~FeedServer()
{
    close();
}

QList<QByteArray> FeedServer::resourcePaths()
{
    QList<QByteArray> paths;
    for (const Resource &r : Resources)
        paths.append(r.path);
    return paths;
}

bool FeedServer::listen(const QList<QHostAddress> &addresses, quint16 port)
{
    close();
    m_error.clear();
    quint16 chosen = port;
    for (const QHostAddress &address : addresses) {
        auto *server = new QTcpServer(this);
        // Room in the system's queue for a burst beyond the cap, so that it is answered
        // (refused with 503) at once rather than left to retry.
        server->setListenBacklogSize(4 * m_limits.maxConnections);
        if (!server->listen(address, chosen)) {
            const bool missing = server->serverError() == QAbstractSocket::SocketAddressNotAvailableError
                || server->serverError() == QAbstractSocket::UnsupportedSocketOperationError;
            const QString reason = server->errorString();
            delete server;
            if (missing)
                continue;
            m_error = tr("Could not listen on %1 port %2: %3").arg(address.toString()).arg(chosen).arg(reason);
            close();
            return false;
        }
        chosen = server->serverPort();
        connect(server, &QTcpServer::newConnection, this, [this, server] { acceptConnections(server); });
        m_servers.append(server);
    }
    if (m_servers.isEmpty()) {
        m_error = tr("Could not listen on port %1: none of the addresses is available").arg(port);
        return false;
    }
    m_port = chosen;

    m_webSockets = new QWebSocketServer(QStringLiteral("Zorvane"), QWebSocketServer::NonSecureMode, this);
    m_webSockets->setHandshakeTimeout(std::chrono::milliseconds(m_limits.requestTimeoutMs));
    connect(m_webSockets, &QWebSocketServer::newConnection, this, &FeedServer::addClients);
    return true;
}

void FeedServer::close()
{
    for (QTcpServer *server : std::as_const(m_servers)) {
        server->close();
        delete server;
    }
    m_servers.clear();
    m_port = 0;

    const QList<QWebSocket *> clients = m_clients;
    m_clients.clear();
    m_incoming.clear();
    for (QWebSocket *client : clients) {
        client->disconnect(this);
        client->abort();
        delete client;
    }
    const QList<QPointer<QTcpSocket>> connections = m_connections;
    m_connections.clear();
    for (const QPointer<QTcpSocket> &socket : connections) {
        if (socket)
            socket->abort();
    }
    delete m_webSockets;
    m_webSockets = nullptr;
    if (!clients.isEmpty())
        emit clientCountChanged(0);
}

int FeedServer::connectionCount() const
{
    // A closed socket no longer counts, even before it is deleted.
    m_connections.removeIf([](const QPointer<QTcpSocket> &socket) {
        return !socket || socket->state() == QAbstractSocket::UnconnectedState;
    });
    return int(m_connections.size());
}

QList<QHostAddress> FeedServer::listeningAddresses() const
{
    QList<QHostAddress> out;
    for (const QTcpServer *server : m_servers)
        out.append(server->serverAddress());
    return out;
}

void FeedServer::acceptConnections(QTcpServer *server)
{
    while (QTcpSocket *socket = server->nextPendingConnection()) {
        // Owned here rather than by the listening server, which a restart deletes.
        socket->setParent(this);
        connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
        if (connectionCount() >= m_limits.maxConnections) {
            // Refused ones are not counted: they are gone as soon as the answer is out.
            QTimer::singleShot(m_limits.requestTimeoutMs, socket, &QAbstractSocket::abort);
            respondError(socket, 503, "The live feed has as many clients as it takes; try again later.");
            continue;
        }
        m_connections.append(socket);
        socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, m_limits.socketSendBufferBytes);
        socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
        // Never more than one request's worth in memory; the rest waits in the system.
        socket->setReadBufferSize(m_limits.maxRequestBytes + 1);

        auto *timeout = new QTimer(socket);
        timeout->setObjectName(QStringLiteral("requestTimeout"));
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, this, [this, socket] {
            respondError(socket, 408, "The request did not arrive in time.");
        });
        timeout->start(m_limits.requestTimeoutMs);
        connect(socket, &QIODevice::readyRead, this, [this, socket] { readRequest(socket); });
        if (socket->bytesAvailable() > 0)
            readRequest(socket);
    }
}

void FeedServer::readRequest(QTcpSocket *socket)
{
    // Peeked, not read: a WebSocket handshake goes on to QWebSocketServer untouched.
    const QByteArray data = socket->peek(socket->bytesAvailable());
    const HttpRequestHead head = parseRequestHead(data, m_limits.maxRequestBytes);
    switch (head.result) {
    case HttpRequestHead::Result::Incomplete:
        return;
    case HttpRequestHead::Result::Invalid:
        respondError(socket, head.status, head.reason);
        return;
    case HttpRequestHead::Result::Complete:
        answer(socket, head);
        return;
    }
}

void FeedServer::answer(QTcpSocket *socket, const HttpRequestHead &head)
{
    if (head.method != "GET") {
        respondError(socket, 405, "The live feed answers GET requests only; it takes no commands.",
                     "Allow: GET\r\n");
        return;
    }
    const QByteArray decoded = QByteArray::fromPercentEncoding(head.path);
    if (decoded.contains("..") || decoded.contains('\\')) {
        respondError(socket, 400, "Paths with \"..\" are not served; the live feed serves no files.");
        return;
    }
    if (!head.field("transfer-encoding").isNull() || (!head.field("content-length").isNull()
                                                      && head.field("content-length") != "0")) {
        respondError(socket, 413, "Requests to the live feed carry no body.");
        return;
    }
    if (head.path == "/live") {
        if (!head.fieldHasToken("upgrade", "websocket") || !head.fieldHasToken("connection", "upgrade")) {
            respondError(socket, 426, "/live is a WebSocket; open it with a WebSocket client.",
                         "Upgrade: websocket\r\nConnection: Upgrade\r\n");
        } else if (head.field("sec-websocket-version") != "13" || head.field("sec-websocket-key").isEmpty()) {
            // QWebSocketServer would only close the connection: say what is wrong instead.
            respondError(socket, 400, "A WebSocket request needs Sec-WebSocket-Key and Sec-WebSocket-Version 13.",
                         "Sec-WebSocket-Version: 13\r\n");
        } else {
            upgrade(socket);
        }
        return;
    }
    socket->skip(head.size);
    if (head.path == "/state") {
        respond(socket, 200, "application/json", snapshot(), "Access-Control-Allow-Origin: *\r\n");
        return;
    }
    if (const Resource *resource = findResource(head.path)) {
        respond(socket, 200, resource->contentType, readResource(resource->file), PagePolicy);
        return;
    }
    respondError(socket, 404, "There is no such page. The live feed serves /, /state, /live, /overlay/1, "
                              "/overlay/2 and /board.");
}

void FeedServer::respond(QTcpSocket *socket, int status, const QByteArray &contentType, const QByteArray &body,
                         const QByteArray &extraFields)
{
    // One request per connection: whatever else the client sends is not read.
    disconnect(socket, &QIODevice::readyRead, this, nullptr);
    stopRequestTimeout(socket);
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + statusText(status) + "\r\n";
    out += "Content-Type: " + contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Cache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n";
    out += extraFields;
    out += "\r\n";
    out += body;
    socket->write(out);

    // A lingering close: whatever the client still sends is read and dropped until the answer
    // is out and a moment longer. Closing with unread input would make the system reset the
    // connection, and the client could lose the answer that says what was wrong.
    socket->setReadBufferSize(0);
    connect(socket, &QIODevice::readyRead, socket, [socket] { socket->readAll(); });
    socket->readAll();
    const auto closeWhenSent = [socket] {
        if (socket->bytesToWrite() > 0 || socket->property("lingering").toBool())
            return;
        socket->setProperty("lingering", true);
        QTimer::singleShot(LingerMs, socket, [socket] {
            socket->readAll();
            socket->disconnectFromHost();
        });
    };
    connect(socket, &QIODevice::bytesWritten, socket, closeWhenSent);
    closeWhenSent();
    // A client that never reads the answer is not waited for.
    QTimer::singleShot(m_limits.requestTimeoutMs, socket, &QAbstractSocket::abort);
}

void FeedServer::respondError(QTcpSocket *socket, int status, const QByteArray &message,
                              const QByteArray &extraFields)
{
    respond(socket, status, "text/plain; charset=utf-8",
            QByteArray::number(status) + ' ' + statusText(status) + ": " + message + '\n', extraFields);
}

void FeedServer::upgrade(QTcpSocket *socket)
{
    disconnect(socket, &QIODevice::readyRead, this, nullptr);
    stopRequestTimeout(socket);
    socket->setReadBufferSize(0);
    m_webSockets->handleConnection(socket);
}

void FeedServer::addClients()
{
    while (m_webSockets && m_webSockets->hasPendingConnections()) {
        QWebSocket *client = m_webSockets->nextPendingConnection();
        client->setParent(this);
        client->setMaxAllowedIncomingFrameSize(quint64(m_limits.maxIncomingMessageBytes));
        client->setMaxAllowedIncomingMessageSize(quint64(m_limits.maxIncomingMessageBytes));
        m_clients.append(client);
        m_incoming.insert(client, 0);

        // The feed takes no commands: what a client sends is only counted, so that one that
        // floods the board's thread can be let go.
        const auto received = [this, client] {
            if (++m_incoming[client] > m_limits.maxIncomingMessages)
                drop(client, tr("sent more messages than the feed accepts"));
        };
        connect(client, &QWebSocket::textMessageReceived, this, received);
        connect(client, &QWebSocket::binaryMessageReceived, this, received);
        connect(client, &QWebSocket::disconnected, this, [this, client] {
            if (m_clients.removeOne(client)) {
                m_incoming.remove(client);
                emit clientCountChanged(clientCount());
            }
            client->deleteLater();
        });
        emit clientCountChanged(clientCount());
        client->sendTextMessage(QString::fromUtf8(snapshot()));
    }
}

void FeedServer::broadcast(const QByteArray &message)
{
    if (m_clients.isEmpty())
        return;
    const QString text = QString::fromUtf8(message);
    // A client behind by more than the cap is not sent more; a fresh snapshot waits for it
    // when it reconnects.
    const qint64 cap = m_limits.maxUnsentBytes + m_snapshotSize;
    const QList<QWebSocket *> clients = m_clients;
    for (QWebSocket *client : clients) {
        if (client->bytesToWrite() > cap) {
            drop(client, tr("left more than %1 bytes unread").arg(cap));
        } else {
            client->sendTextMessage(text);
            // Handed to the system now, as far as it takes it (it never waits), rather than
            // on a later turn of the event loop for each client.
            client->flush();
        }
    }
}

void FeedServer::drop(QWebSocket *client, const QString &reason)
{
    if (!m_clients.removeOne(client))
        return;
    m_incoming.remove(client);
    ++m_dropped;
    client->abort();
    client->deleteLater();
    emit clientDropped(reason);
    emit clientCountChanged(clientCount());
}

QByteArray FeedServer::snapshot()
{
    const QByteArray s = m_snapshot ? m_snapshot() : QByteArray("{}");
    m_snapshotSize = std::max(m_snapshotSize, s.size());
    return s;
}
