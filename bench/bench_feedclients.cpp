// COUNT WebSocket clients of the live feed at URL for SECONDS; prints the messages they got.
// Used by bench/measure-livefeed to load the running program from another process.
#include <QCoreApplication>
#include <QTimer>
#include <QWebSocket>

#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s URL COUNT SECONDS\n", argv[0]);
        return 2;
    }
    const QUrl url(QString::fromLocal8Bit(argv[1]));
    const int count = atoi(argv[2]);
    const int seconds = atoi(argv[3]);

    std::vector<std::unique_ptr<QWebSocket>> sockets;
    long long messages = 0;
    int connected = 0;
    for (int i = 0; i < count; ++i) {
        auto socket = std::make_unique<QWebSocket>();
        QObject::connect(socket.get(), &QWebSocket::connected, &app, [&] { ++connected; });
        QObject::connect(socket.get(), &QWebSocket::textMessageReceived, &app, [&] { ++messages; });
        socket->open(url);
        sockets.push_back(std::move(socket));
    }
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    std::printf("%d clients connected, %lld messages received\n", connected, messages);
    return connected == count ? 0 : 1;
}
