/*
 * Runs the live feed's server according to its settings and the board being there. A change of
 * settings or a newly attached board ends in restart(), which closes the server, listens again if
 * it may, and emits statusChanged. The observer's changes go straight to the server's broadcast,
 * while full snapshots are pulled from the observer through a callback. Nothing listens until
 * attachBoard() has supplied an observer.
 */
#include "livefeed/livefeed.h"

#include "livefeed/boardobserver.h"
#include "livefeed/feedserver.h"
#include "scoreboard/frmscoreboard.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>

namespace {

// An address other computers can reach this one at: the first IPv4 address of an interface
// that is up and not the loopback; the host name when there is none.
QString networkHost()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &i : interfaces) {
        if (!i.flags().testFlag(QNetworkInterface::IsUp) || i.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : i.addressEntries()) {
            const QHostAddress a = entry.ip();
            // Link-local IPv4 addresses (169.254.x.x) are passed over: a computer gives itself one
            // when no network has assigned it any.
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLinkLocal())
                return a.toString();
        }
    }
    return QHostInfo::localHostName();
}

} // namespace

LiveFeed::LiveFeed(const BoardSettings &boardSettings, const LiveFeedSettings &settings, QObject *parent)
    : QObject(parent)
    , m_boardSettings(boardSettings)
    , m_settings(settings)
    , m_server(new FeedServer(this))
{
    m_status = m_settings.Enabled ? Status::WaitingForBoard : Status::Off;
    // statusText() includes the client count, so a change in the count makes the shown status
    // stale too.
    connect(m_server, &FeedServer::clientCountChanged, this, &LiveFeed::statusChanged);
}

LiveFeed::~LiveFeed()
{
    // Closed here because the child objects are deleted only in ~QObject, when the members that
    // the snapshot callback reads are already gone.
    m_server->close();
}

void LiveFeed::setSettings(const LiveFeedSettings &settings)
{
    const bool changed = settings != m_settings;
    m_settings = settings;
    // Unchanged settings leave a listening server undisturbed; only after a failure are they worth
    // another try.
    if (changed || m_status == Status::Failed)
        restart();
}

void LiveFeed::attachBoard(frmScoreBoard *board)
{
    if (!board || m_board == board)
        return;
    // Deleting the old observer also drops its connection to the server, so changes are not
    // broadcast twice.
    delete m_observer;
    m_board = board;
    m_observer = new BoardObserver(*board, m_boardSettings, this);
    connect(m_observer, &BoardObserver::changed, m_server, &FeedServer::broadcast);
    // Captures this rather than the observer, so each call reads the current m_observer. It is set
    // before restart() so that the first client finds it in place.
    m_server->setSnapshotSource([this] { return m_observer->snapshotMessage(); });
    restart();
}

void LiveFeed::restart()
{
    m_server->close();
    if (!m_settings.Enabled) {
        m_status = Status::Off;
    } else if (!m_observer) {
        m_status = Status::WaitingForBoard;
    } else {
        QList<QHostAddress> addresses;
        if (m_settings.Address == LiveFeedSettings::LocalNetwork)
            addresses = {QHostAddress(QHostAddress::Any)};
        else
            addresses = {QHostAddress(QHostAddress::LocalHost), QHostAddress(QHostAddress::LocalHostIPv6)};
        m_status = m_server->listen(addresses, quint16(m_settings.Port)) ? Status::Listening : Status::Failed;
    }
    // Emitted even when the status value stays the same, since the port or addresses in the text
    // may differ.
    emit statusChanged();
}

QString LiveFeed::statusText() const
{
    switch (m_status) {
    case Status::Off:
        return tr("Off.");
    case Status::WaitingForBoard:
        return tr("Starts when the board opens.");
    case Status::Failed:
        return tr("Not running.\n%1").arg(m_server->errorString());
    case Status::Listening:
        break;
    }
    QStringList where;
    for (const QHostAddress &a : m_server->listeningAddresses())
        where << (a == QHostAddress(QHostAddress::Any) ? tr("all addresses") : a.toString());
    return tr("Listening on %1, port %2. Pages open now: %3.")
        .arg(where.join(tr(" and ")))
        .arg(m_server->serverPort())
        .arg(m_server->clientCount());
}

QList<LiveFeed::Page> LiveFeed::pages(const LiveFeedSettings &settings)
{
    // Built from the settings passed in, so the links can be shown before those settings are
    // applied or the server runs.
    const QString host = settings.Address == LiveFeedSettings::LocalNetwork ? networkHost()
                                                                              : QStringLiteral("127.0.0.1");
    const auto url = [&](const char *path) {
        QUrl u;
        u.setScheme(QStringLiteral("http"));
        u.setHost(host);
        u.setPort(settings.Port);
        u.setPath(QLatin1String(path));
        return u;
    };
    return {
        {tr("Overlay, court 1"), url("/overlay/1")},
        {tr("Overlay, court 2"), url("/overlay/2")},
        {tr("Whole board"), url("/board")},
        {tr("State as JSON"), url("/state")},
    };
}
