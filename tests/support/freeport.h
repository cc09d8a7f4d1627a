#pragma once

#include <QHostAddress>
#include <QTcpServer>

// A port nothing listens on just now, on either loopback address; 0 when none was found.
// Tests use it rather than a fixed port, since several test runs may share the machine.
inline quint16 freePort()
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        QTcpServer v4;
        if (!v4.listen(QHostAddress(QHostAddress::LocalHost), 0))
            continue;
        QTcpServer v6;
        if (v6.listen(QHostAddress(QHostAddress::LocalHostIPv6), v4.serverPort())
            || v6.serverError() == QAbstractSocket::SocketAddressNotAvailableError
            || v6.serverError() == QAbstractSocket::UnsupportedSocketOperationError) {
            return v4.serverPort();
        }
    }
    return 0;
}
