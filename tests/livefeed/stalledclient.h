#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

// A WebSocket client that asks for /live and then never reads a byte: a small receive
// buffer in the system and none in Qt, so the server's data piles up on the server's side.
class StalledClient
{
public:
    QTcpSocket socket;
    bool closed = false;

    StalledClient()
    {
        QObject::connect(&socket, &QTcpSocket::disconnected, &socket, [this] { closed = true; });
        QObject::connect(&socket, &QTcpSocket::errorOccurred, &socket, [this] { closed = true; });
    }

    [[nodiscard]] bool open(quint16 port)
    {
        // Bound first, so that the buffer size applies before the connection's window is set.
        if (!socket.bind(QHostAddress(QHostAddress::LocalHost), 0))
            return false;
        socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
        socket.setReadBufferSize(1);
        socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        if (!socket.waitForConnected(10000))
            return false;
        socket.write("GET /live HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                     "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        return socket.waitForBytesWritten(10000);
    }

    // Starts reading at last: true once the server's end is seen closed (a stalled reader
    // cannot see that, as it reads nothing).
    [[nodiscard]] bool readUntilClosed(int timeoutMs = 10000)
    {
        socket.setReadBufferSize(0);
        QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [this] { socket.readAll(); });
        socket.readAll();
        return QTest::qWaitFor([this] { return closed; }, timeoutMs);
    }
};
