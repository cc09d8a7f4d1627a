#pragma once

#include "settings/livefeedsettings.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class BoardObserver;
class FeedServer;
class frmScoreBoard;
struct BoardSettings;

// The live feed as the program runs it: its settings, the server they ask for, and the
// observer of the board that feeds it. The server starts once a board is there to observe
// (and the settings enable it); a server that cannot start leaves the board as it is and
// says why in statusText().
class LiveFeed : public QObject
{
    Q_OBJECT

public:
    enum class Status { Off, WaitingForBoard, Listening, Failed };

    struct Page
    {
        QString title;
        QUrl url;
    };

    LiveFeed(const BoardSettings &boardSettings, const LiveFeedSettings &settings, QObject *parent = nullptr);
    ~LiveFeed() override;

    const LiveFeedSettings &settings() const { return m_settings; }
    // New settings, as OK leaves them: the server stops, starts or moves as they ask. The
    // same settings again retry a server that failed.
    void setSettings(const LiveFeedSettings &settings);

    // Starts observing the board (the program's one board, which outlives the feed's use).
    void attachBoard(frmScoreBoard *board);

    Status status() const { return m_status; }
    QString statusText() const;

    FeedServer *server() const { return m_server; }
    BoardObserver *observer() const { return m_observer; }

    // The pages, at the address a browser would use with these settings.
    static QList<Page> pages(const LiveFeedSettings &settings);

signals:
    void statusChanged();

private:
    void restart();

    const BoardSettings &m_boardSettings;
    LiveFeedSettings m_settings;
    QPointer<frmScoreBoard> m_board;
    BoardObserver *m_observer = nullptr;
    FeedServer *m_server = nullptr;
    Status m_status = Status::Off;
};
