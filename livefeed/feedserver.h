#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QTcpServer;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;
struct HttpRequestHead;

// The live feed's server: a small HTTP/1.1 GET handler on QTcpServer for a fixed set of
// paths served from the program's resources, and WebSocket clients on /live (handed over to
// QWebSocketServer once their request has been checked), all on the caller's thread. Nothing
// here blocks: a client that does not read only fills its own buffer, up to a cap, and is
// then dropped; requests, clients and their messages are capped as set in Limits.
class FeedServer : public QObject
{
    Q_OBJECT

public:
    struct Limits
    {
        // Open connections of every kind; one more is answered 503 and closed.
        int maxConnections = 64;
        // Data a WebSocket client may leave unsent before the next message (beyond one
        // snapshot's size); a client over it is dropped.
        qint64 maxUnsentBytes = 16 * 1024;
        // Request line and header fields together.
        qsizetype maxRequestBytes = 8 * 1024;
        // Time a client has to send its request (and to complete a WebSocket handshake).
        int requestTimeoutMs = 10000;
        // The kernel's send buffer per connection; small, so that a stalled client is seen
        // by the cap above rather than hidden in the system's buffers.
        int socketSendBufferBytes = 16 * 1024;
        // Messages a WebSocket client may send (the feed ignores them all); more drops it.
        int maxIncomingMessages = 64;
        qint64 maxIncomingMessageBytes = 1024;
    };

    explicit FeedServer(QObject *parent = nullptr);
    ~FeedServer() override;

    void setLimits(const Limits &limits) { m_limits = limits; }
    const Limits &limits() const { return m_limits; }

    // The snapshot message: answered to GET /state and sent to every new WebSocket client.
    void setSnapshotSource(std::function<QByteArray()> source) { m_snapshot = std::move(source); }

    // Listens on every address with one port (0: one the system picks, the same for all).
    // An address the system does not have (IPv6 switched off) is left out, as long as one
    // remains; any other failure closes them all and returns false, see errorString().
    bool listen(const QList<QHostAddress> &addresses, quint16 port);
    // Stops listening and closes every connection.
    void close();
    bool isListening() const { return !m_servers.isEmpty(); }
    quint16 serverPort() const { return m_port; }
    QList<QHostAddress> listeningAddresses() const;
    QString errorString() const { return m_error; }

    // Sends one message to every WebSocket client, in order after the ones before it.
    void broadcast(const QByteArray &message);

    int clientCount() const { return int(m_clients.size()); }
    int connectionCount() const;
    // Clients dropped for leaving too much unsent or sending too much, since the start.
    int droppedCount() const { return m_dropped; }

    // The fixed paths answered with a page or script; besides them, /state and /live.
    static QList<QByteArray> resourcePaths();

signals:
    void clientCountChanged(int clients);
    void clientDropped(const QString &reason);

private:
    void acceptConnections(QTcpServer *server);
    void readRequest(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const HttpRequestHead &head);
    void respond(QTcpSocket *socket, int status, const QByteArray &contentType, const QByteArray &body,
                 const QByteArray &extraFields = {});
    void respondError(QTcpSocket *socket, int status, const QByteArray &message,
                      const QByteArray &extraFields = {});
    void upgrade(QTcpSocket *socket);
    void addClients();
    void drop(QWebSocket *client, const QString &reason);
    QByteArray snapshot();

    Limits m_limits;
    std::function<QByteArray()> m_snapshot;
    QList<QTcpServer *> m_servers;
    QWebSocketServer *m_webSockets = nullptr;
    quint16 m_port = 0;
    QString m_error;
    // Every accepted socket; the WebSocket ones belong to their QWebSocket once upgraded.
    mutable QList<QPointer<QTcpSocket>> m_connections;
    QList<QWebSocket *> m_clients;      // in the order they came
    QHash<QWebSocket *, int> m_incoming; // messages each client has sent
    qsizetype m_snapshotSize = 0;
    int m_dropped = 0;
};
