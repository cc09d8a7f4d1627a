// The live feed under load, in one process: the real board and its feed on the main thread
// (as in the program), 50 WebSocket clients on a thread of their own. The clock runs in
// seconds and tenths throughout; every 100 ms a quick key changes a score.
// Prints the time from each change on the board to its arrival at the clients (median and
// 99th percentile), and how regular the board's 50 ms tick is with the feed off and on.
// Run: build/bin/bench_livefeed [clients] [changes]
#include "leddisplay/numberled.h"
#include "livefeed/boardobserver.h"
#include "livefeed/feedserver.h"
#include "platform/localclock.h"
#include "scoreboard/frmscoreboard.h"
#include "settings/services.h"
#include "support/fakedialogprovider.h"
#include "support/fakekeyboardstate.h"
#include "support/fakesoundplayer.h"
#include "support/memoryplacementstore.h"
#include "support/memorysettingsstore.h"
#include "tempiva/timeled.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QThread>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using tempiva::NumberLED;
using tempiva::TimeLED;

namespace {

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The clients, on their own thread: each notes when every change message arrives.
class Clients : public QObject
{
public:
    std::vector<std::unique_ptr<QWebSocket>> sockets;
    std::vector<QHash<qint64, qint64>> arrivals; // per client: seq -> time
    std::atomic<int> connected{0};

    void open(const QUrl &url, int count)
    {
        arrivals.resize(count);
        for (int i = 0; i < count; ++i) {
            auto socket = std::make_unique<QWebSocket>();
            connect(socket.get(), &QWebSocket::connected, this, [this] { ++connected; });
            connect(socket.get(), &QWebSocket::textMessageReceived, this, [this, i](const QString &text) {
                const qint64 at = nowNs();
                const QJsonObject m = QJsonDocument::fromJson(text.toUtf8()).object();
                if (m.value(QStringLiteral("type")).toString() == QLatin1String("change"))
                    arrivals[i].insert(m.value(QStringLiteral("seq")).toInteger(), at);
            });
            socket->open(url);
            sockets.push_back(std::move(socket));
        }
    }
};

void press(QWidget *target, Qt::Key key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &up);
}

void type(QWidget *target, const QString &text)
{
    for (QChar c : text)
        press(target, c == QLatin1Char('.') ? Qt::Key_Period : Qt::Key(Qt::Key_0 + c.digitValue()));
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p / 100.0 * double(v.size())))];
}

// Waits in the event loop, as the program idles between events.
void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct TickGaps
{
    std::vector<double> ms;
    void print(const char *label) const
    {
        std::printf("%-44s median %5.1f ms, 99th percentile %5.1f ms, longest %5.1f ms (%zu ticks)\n", label,
                    percentile(ms, 50), percentile(ms, 99), ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()),
                    ms.size());
    }
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int clientCount = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    const int changes = argc > 2 ? std::max(1, atoi(argv[2])) : 200;

    BoardSettings settings;
    MemorySettingsStore store;
    MemoryPlacementStore placements;
    FakeKeyboardState keyboard;
    FakeDialogProvider dialogs;
    Services services{
        .settings = settings,
        .store = store,
        .placements = placements,
        .clock = LocalClock::system(),
        .keyboard = keyboard,
        .dialogs = dialogs,
        .makeSoundPlayer = [](QObject *parent) { return new FakeSoundPlayer(parent); },
        .makeOptionsDialog = [](QWidget *parent) { return new QDialog(parent); },
        .programFolder = QString(),
    };
    frmScoreBoard board(services);
    board.show();

    // The clock at 59.9 s, running: a change on every tenth.
    TimeLED *clock = board.clockDisplay();
    type(clock, QStringLiteral("0.599"));
    press(clock, Qt::Key_Return);
    press(clock, Qt::Key_S);

    TickGaps off;
    TickGaps on;
    TickGaps *gaps = &off;
    qint64 lastTick = 0;
    QObject::connect(board.clockTimer(), &QTimer::timeout, &app, [&] {
        const qint64 t = nowNs();
        if (lastTick)
            gaps->ms.push_back((t - lastTick) / 1e6);
        lastTick = t;
    });

    // Feed off: the board alone, with the same score changes.
    auto *home1 = board.findChild<NumberLED *>(QStringLiteral("nledHome1"));
    for (int i = 0; i < 50; ++i) {
        press(home1, Qt::Key_F5);
        waitMs(100);
    }
    // Back to 0 for the run with the feed.
    press(home1, Qt::Key_0);
    press(home1, Qt::Key_Return);

    BoardObserver observer(board, settings);
    FeedServer server;
    server.setSnapshotSource([&] { return observer.snapshotMessage(); });
    QObject::connect(&observer, &BoardObserver::changed, &server, &FeedServer::broadcast);
    if (!server.listen({QHostAddress(QHostAddress::LocalHost)}, 0)) {
        std::fprintf(stderr, "cannot listen: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    QThread thread;
    Clients clients;
    clients.moveToThread(&thread);
    thread.start();
    const QUrl url(QStringLiteral("ws://127.0.0.1:%1/live").arg(server.serverPort()));
    QMetaObject::invokeMethod(&clients, [&] { clients.open(url, clientCount); });
    for (int waited = 0; clients.connected < clientCount && waited < 30000; waited += 50)
        waitMs(50);
    if (clients.connected < clientCount) {
        std::fprintf(stderr, "only %d of %d clients connected\n", clients.connected.load(), clientCount);
        return 1;
    }

    // Feed on: quick keys round the four scores, one change every 100 ms.
    gaps = &on;
    lastTick = 0;
    const Qt::Key keys[] = {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8};
    QHash<qint64, qint64> changedAt; // seq -> time
    for (int i = 0; i < changes; ++i) {
        const qint64 before = observer.sequence();
        const qint64 t0 = nowNs();
        press(home1, keys[i % 4]);
        if (qint64(observer.sequence()) == before + 1)
            changedAt.insert(qint64(observer.sequence()), t0);
        waitMs(100);
    }
    waitMs(1000);
    QMetaObject::invokeMethod(&clients, [&] { clients.sockets.clear(); }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();

    std::vector<double> each;  // every arrival
    std::vector<double> last;  // the last of the clients, per change
    int missing = 0;
    for (auto it = changedAt.cbegin(); it != changedAt.cend(); ++it) {
        double slowest = 0;
        for (const auto &a : clients.arrivals) {
            const auto found = a.constFind(it.key());
            if (found == a.cend()) {
                ++missing;
                continue;
            }
            const double ms = (found.value() - it.value()) / 1e6;
            each.push_back(ms);
            slowest = std::max(slowest, ms);
        }
        last.push_back(slowest);
    }
    std::printf("live feed: %d clients, %lld score changes (the clock running in tenths meanwhile)\n", clientCount,
                qint64(changedAt.size()));
    std::printf("%-44s median %5.2f ms, 99th percentile %5.2f ms\n", "change to arrival, each client:",
                percentile(each, 50), percentile(each, 99));
    std::printf("%-44s median %5.2f ms, 99th percentile %5.2f ms\n",
                QStringLiteral("change to arrival at all %1 clients:").arg(clientCount).toUtf8().constData(),
                percentile(last, 50), percentile(last, 99));
    std::printf("deliveries missing: %d\n", missing);
    off.print("board ticks, feed off:");
    on.print(QStringLiteral("board ticks, feed on, %1 clients:").arg(clientCount).toUtf8().constData());
    return missing == 0 ? 0 : 1;
}
