#pragma once

#include "settings/livefeedsettings.h"

#include <QObject>
#include <QPointer>

class LiveFeed;
class QCheckBox;
class QLabel;
class QRadioButton;
class QSpinBox;

// The options dialog's "Live Feed" page: edits a copy of the feed's settings in its controls,
// shows the pages' addresses as links that open in the system's browser, and the server's
// state as it is now. Without a feed (a dialog opened where none runs) the page is disabled.
class LiveFeedPage : public QObject
{
    Q_OBJECT

public:
    struct Controls
    {
        QCheckBox *enabled;
        QRadioButton *thisComputer;
        QRadioButton *network;
        QLabel *networkWarning;
        QSpinBox *port;
        QLabel *pages;
        QLabel *status;
    };

    LiveFeedPage(const Controls &controls, LiveFeed *feed, QObject *parent = nullptr);

    void load(const LiveFeedSettings &settings);
    // The settings the controls show.
    LiveFeedSettings settings() const;
    LiveFeed *feed() const;

    // Opens a page's link in the system's browser.
    static void openLink(const QString &link);

private:
    void showPages();
    void showStatus();

    Controls m_controls;
    QPointer<LiveFeed> m_feed;
};
