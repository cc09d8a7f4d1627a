#pragma once

#include "livefeed/boardobserver.h"
#include "livefeed/feedserver.h"
#include "scoreboard/frmscoreboard.h"
#include "support/fakeservices.h"

#include <QFile>
#include <QHostAddress>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

// The real board on fakes (a clock that moves only when told, a sound player that finishes
// when told), observed and served as the program does it, on 127.0.0.1 and a port the
// system picks. The board's clock timer runs: ticks come at their own pace, time does not.
struct LiveFeedFixture : FakeServices
{
    QTemporaryDir dir;
    std::unique_ptr<frmScoreBoard> board;
    std::unique_ptr<BoardObserver> observer;
    FeedServer server;

    explicit LiveFeedFixture(const FeedServer::Limits &limits = {})
    {
        // A buzzer file, so that the buzzer sounds (through the fake player).
        settings.BuzzerFile = dir.filePath(QStringLiteral("buzzer.wav"));
        QFile f(settings.BuzzerFile);
        if (f.open(QIODevice::WriteOnly))
            f.write("RIFF");
        services.programFolder = dir.path();
        board = std::make_unique<frmScoreBoard>(services);
        observer = std::make_unique<BoardObserver>(*board, settings);
        server.setLimits(limits);
        server.setSnapshotSource([this] { return observer->snapshotMessage(); });
        QObject::connect(observer.get(), &BoardObserver::changed, &server, &FeedServer::broadcast);
        server.listen({QHostAddress(QHostAddress::LocalHost)}, 0);
    }

    ~LiveFeedFixture()
    {
        server.close();
        observer.reset();
        board.reset();
    }

    QUrl url(const QString &path, const QString &scheme = QStringLiteral("http")) const
    {
        QUrl u;
        u.setScheme(scheme);
        u.setHost(QStringLiteral("127.0.0.1"));
        u.setPort(server.serverPort());
        u.setPath(path);
        return u;
    }

    template<typename T>
    T *child(const char *name) const
    {
        return board->findChild<T *>(QLatin1String(name));
    }

    Q_DISABLE_COPY_MOVE(LiveFeedFixture)
};
