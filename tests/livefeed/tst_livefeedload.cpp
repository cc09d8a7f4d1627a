// Fifty WebSocket clients on the real board's feed while the clock runs down a minute in
// seconds and tenths, with one more client that never reads.
#include "feedtesttools.h"
#include "livefeedfixture.h"
#include "stalledclient.h"

#include "leddisplay/numberled.h"
#include "tempiva/timeled.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

using tempiva::TimeLED;

class tst_LiveFeedLoad : public QObject
{
    Q_OBJECT

private slots:
    void fiftyClientsForAMinute();
};

void tst_LiveFeedLoad::fiftyClientsForAMinute()
{
    // ZORVANE_LOAD_SECONDS shortens the run for a quick look; the test command runs it whole.
    const int seconds = qEnvironmentVariableIsSet("ZORVANE_LOAD_SECONDS")
        ? std::clamp(qEnvironmentVariableIntValue("ZORVANE_LOAD_SECONDS"), 2, 60)
        : 60;
    constexpr int ClientCount = 50;

    LiveFeedFixture f;
    QList<QByteArray> sent;
    connect(f.observer.get(), &BoardObserver::changed, this, [&sent](const QByteArray &m) { sent.append(m); });

    std::vector<std::unique_ptr<FeedClient>> clients;
    for (int i = 0; i < ClientCount; ++i) {
        clients.push_back(std::make_unique<FeedClient>());
        QVERIFY(clients.back()->open(f.url(QStringLiteral("/live"), QStringLiteral("ws"))));
    }
    StalledClient stalled;
    QVERIFY(stalled.open(f.server.serverPort()));
    QVERIFY(QTest::qWaitFor([&] { return f.server.clientCount() == ClientCount + 1; }, 10000));
    QSignalSpy dropped(&f.server, &FeedServer::clientDropped);
    qint64 droppedAfterMs = -1;
    QElapsedTimer run;
    run.start();
    connect(&f.server, &FeedServer::clientDropped, this, [&] { droppedAfterMs = run.elapsed(); });

    // The clock set to the run's length (59.9 s for a minute), in seconds and tenths, and started.
    TimeLED *clockDisplay = f.board->clockDisplay();
    const QString entry = seconds == 60 ? QStringLiteral("0.599") : QStringLiteral("0.%1").arg(seconds, 2, 10, QLatin1Char('0'));
    QTest::keyClicks(clockDisplay, entry);
    QTest::keyClick(clockDisplay, Qt::Key_Return);
    QTest::keyClick(clockDisplay, Qt::Key_S);

    // Time moves as on the wall: 50 ms of game time for each 50 ms that passes.
    QElapsedTimer wall;
    wall.start();
    qint64 moved = 0;
    QTimer pace;
    connect(&pace, &QTimer::timeout, this, [&] {
        const qint64 now = wall.elapsed();
        f.clock.advance(now - moved);
        moved = now;
    });
    pace.start(10);

    // The board's ticks, to report how regular they stay.
    QList<qint64> tickTimes;
    QElapsedTimer since;
    since.start();
    connect(f.board->clockTimer(), &QTimer::timeout, this, [&] { tickTimes.append(since.nsecsElapsed()); });

    QVERIFY(QTest::qWaitFor([&] { return f.observer->state().clock.text == QLatin1String("0.0"); },
                            (seconds + 30) * 1000));
    pace.stop();
    QVERIFY(QTest::qWaitFor([&] {
        return std::all_of(clients.begin(), clients.end(),
                           [&](const auto &c) { return c->messages.size() == sent.size() + 1; });
    }, 30000));

    // Every client got every change, in order, exactly as sent: the clock's tenths, its stop
    // and the buzzer at zero. A busy machine can pass over a tenth between two ticks, so the
    // count of changes is only required to show the clock ran in tenths throughout.
    QVERIFY2(sent.size() >= seconds * 5, qPrintable(QString::number(sent.size())));
    for (const auto &c : clients) {
        QVERIFY(!c->closed);
        QCOMPARE(c->messages.first().value("type").toString(), QStringLiteral("snapshot"));
        QCOMPARE(c->raw.mid(1), sent);
    }
    QCOMPARE(f.observer->state().clock.text, QStringLiteral("0.0"));
    QCOMPARE(f.observer->state().buzzer, true);

    // The one that never read was let go; no one else was.
    QCOMPARE(dropped.count(), 1);
    QVERIFY(stalled.readUntilClosed());
    QCOMPARE(f.server.clientCount(), ClientCount);

    // How regular the board's ticks were meanwhile (timing is measured in bench/, not asserted).
    QList<qint64> gaps;
    for (qsizetype i = 1; i < tickTimes.size(); ++i)
        gaps.append(tickTimes[i] - tickTimes[i - 1]);
    std::sort(gaps.begin(), gaps.end());
    if (!gaps.isEmpty()) {
        qInfo("%lld changes to %d clients; the stalled one dropped after %.1f s; tick gaps: median %.1f ms, "
              "99th percentile %.1f ms, longest %.1f ms",
              qint64(sent.size()), ClientCount, droppedAfterMs / 1000.0, gaps[gaps.size() / 2] / 1e6,
              gaps[gaps.size() * 99 / 100] / 1e6, gaps.last() / 1e6);
    }
}

QTEST_MAIN(tst_LiveFeedLoad)
#include "tst_livefeedload.moc"
