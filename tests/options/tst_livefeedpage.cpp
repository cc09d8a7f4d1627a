// The options dialog's "Live Feed" page: it shows the feed's settings and state, and OK
// stores them after the board's own keys and hands them to the running feed.
#include "livefeed/feedserver.h"
#include "livefeed/livefeed.h"
#include "options/frmoptions.h"
#include "options/livefeedpage.h"
#include "scoreboard/frmscoreboard.h"
#include "support/freeport.h"
#include "support/fakeservices.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The first part of each settings key checked below. The write log and the contains() checks
// compare it as written, so it must match the string the saving code uses.
const QString App = QStringLiteral("Zorvane");

// Catches what would open in the system's browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // In order of arrival. The test compares the whole list, so a link opened twice would fail as
    // well.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by its name, so it has to stay a slot that takes a single QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

// The real board and a live feed on fakes, and the options dialog over them.
struct PageFixture : FakeServices
{
    // Fields are destroyed after the destructor's body has run, so the folder outlasts the board
    // that was given its path.
    QTemporaryDir folder;
    std::unique_ptr<frmScoreBoard> board;
    std::unique_ptr<LiveFeed> feed;
    std::unique_ptr<frmOptions> dialog;

    // The settings go straight to the feed, not through the store. With Enabled set, the feed has
    // already tried to listen by the time the fixture is ready; okAgainMovesTheFeed relies on
    // that.
    explicit PageFixture(const LiveFeedSettings &live = LiveFeedSettings())
    {
        // Must come before the board is built, because the board is constructed from these
        // services.
        services.programFolder = folder.path();
        board = std::make_unique<frmScoreBoard>(services);
        feed = std::make_unique<LiveFeed>(settings, live);
        feed->attachBoard(board.get());
        dialog = std::make_unique<frmOptions>(services, nullptr, feed.get());
    }

    ~PageFixture()
    {
        // Users go before what they use: the dialog was given a plain pointer to the feed, and the
        // feed one to the board.
        dialog.reset();
        feed.reset();
        board.reset();
    }

    // Searches the whole dialog by object name. The result is null if the name is missing or the
    // widget is not a T, and callers use it unchecked, so renaming a widget in the dialog means
    // changing the names here too.
    template<typename T = QWidget>
    T *child(const char *name) const
    {
        return dialog->findChild<T *>(QLatin1String(name));
    }

    void showPage()
    {
        dialog->show();
        // Indexes count from 0, so 6 is the seventh tab. The page has to be the current one before
        // visibility on it means anything, since a tab widget hides its other pages.
        child<QTabWidget>("SSTab1")->setCurrentIndex(6);
    }

    Q_DISABLE_COPY_MOVE(PageFixture)
};

} // namespace

// The test runner calls the private slots in the order declared. They share no fields: each builds
// its own fixture or services, so a test can be run alone.
class tst_LiveFeedPage : public QObject
{
    Q_OBJECT

private slots:
    void lastPageIsLiveFeed();
    void showsTheFeedsSettings_data();
    void showsTheFeedsSettings();
    void warningFollowsTheChoice();
    void linksFollowPortAndOpenInTheBrowser();
    void okStoresAfterTheBoardsKeysAndStartsTheFeed();
    void okAgainMovesTheFeed();
    void portInUseIsShownAndTheBoardRunsOn();
    void cancelChangesNothing();
    void withoutAFeedThePageIsDisabled();
    void tabOrder();
    void dialogKeepsItsSize();
};

void tst_LiveFeedPage::lastPageIsLiveFeed()
{
    PageFixture f;
    auto *tabs = f.child<QTabWidget>("SSTab1");
    QCOMPARE(tabs->count(), 7);
    QCOMPARE(tabs->tabText(6), QStringLiteral("Live Feed"));
    // The caption alone would not prove that the controls sit on this page.
    QVERIFY(tabs->widget(6)->isAncestorOf(f.child("chkLiveFeedEnabled")));
    QCOMPARE(f.child<QCheckBox>("chkLiveFeedEnabled")->text(), QStringLiteral("Enable live feed"));
    // Every tab's caption shows whole, without scroll arrows.
    f.dialog->show();
    // The tab rectangles are only measured once the window is up and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(f.dialog.get()));
    QTabBar *bar = tabs->tabBar();
    QCOMPARE(tabs->usesScrollButtons(), false);
    // QRect::right() is left + width - 1, in the bar's own coordinates. In a bar 400 wide, a last
    // tab at 330 with width 70 ends at 399 and fits.
    QVERIFY(bar->tabRect(6).right() <= bar->width());
}

void tst_LiveFeedPage::showsTheFeedsSettings_data()
{
    QTest::addColumn<bool>("enabled");
    // 0 stands for this computer only and 1 for the network, matching the two radio buttons.
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("port");

    QTest::newRow("defaults") << false << 0 << 8787;
    QTest::newRow("on, local network, 9000") << true << 1 << 9000;
}

void tst_LiveFeedPage::showsTheFeedsSettings()
{
    QFETCH(bool, enabled);
    QFETCH(int, address);
    QFETCH(int, port);
    LiveFeedSettings live;
    live.Enabled = enabled;
    live.Address = address;
    live.Port = port;
    // Port 9000 may be taken on this computer; the page shows the settings either way.
    PageFixture f(live);
    QCOMPARE(f.child<QCheckBox>("chkLiveFeedEnabled")->isChecked(), enabled);
    QCOMPARE(f.child<QRadioButton>("optLiveFeedThisComputer")->isChecked(), address == 0);
    QCOMPARE(f.child<QRadioButton>("optLiveFeedNetwork")->isChecked(), address == 1);
    QCOMPARE(f.child<QSpinBox>("spnLiveFeedPort")->value(), port);
    // Compared with the feed's own text rather than a fixed one, so the row passes whether or not
    // the port could be taken.
    QCOMPARE(f.child<QLabel>("lblLiveFeedStatus")->text(), f.feed->statusText());
    const QString links = f.child<QLabel>("lblLiveFeedPages")->text();
    // For port 9000 and "/board" the text looked for is :9000/board" with the closing quote of the
    // href, so a longer path or another port does not match.
    for (const char *path : {"/overlay/1", "/overlay/2", "/board", "/state"})
        QVERIFY2(links.contains(QStringLiteral(":%1%2\"").arg(port).arg(QLatin1String(path))), qPrintable(links));
    if (address == 0)
        QVERIFY(links.contains(QStringLiteral("http://127.0.0.1:%1/board").arg(port)));
    else
        QVERIFY(!links.contains(QStringLiteral("127.0.0.1")));
}

void tst_LiveFeedPage::warningFollowsTheChoice()
{
    PageFixture f;
    // Without this the warning would count as hidden whatever was chosen, because its page would
    // not be the current one.
    f.showPage();
    auto *warning = f.child<QLabel>("lblLiveFeedNetworkWarning");
    QCOMPARE(warning->text(), QStringLiteral("Anyone on the network can read the board (read-only)."));
    // isVisibleTo() asks whether the label is hidden anywhere below the dialog, so the test need
    // not wait for the window to appear. The default choice is this computer, hence no warning
    // yet.
    QVERIFY(!warning->isVisibleTo(f.dialog.get()));
    f.child<QRadioButton>("optLiveFeedNetwork")->click();
    QVERIFY(warning->isVisibleTo(f.dialog.get()));
    f.child<QRadioButton>("optLiveFeedThisComputer")->click();
    QVERIFY(!warning->isVisibleTo(f.dialog.get()));
}

void tst_LiveFeedPage::linksFollowPortAndOpenInTheBrowser()
{
    PageFixture f;
    auto *links = f.child<QLabel>("lblLiveFeedPages");
    QVERIFY(links->textInteractionFlags().testFlag(Qt::LinksAccessibleByMouse));
    // No OK is pressed: the links follow the spin box itself, not the settings the feed is running
    // with.
    f.child<QSpinBox>("spnLiveFeedPort")->setValue(18123);
    QVERIFY(links->text().contains(QStringLiteral("<a href=\"http://127.0.0.1:18123/overlay/1\">")));
    QVERIFY(!links->text().contains(QStringLiteral(":8787/")));

    UrlCatcher catcher;
    // The handler applies to the whole process. It is removed before the comparison, because a
    // failing QCOMPARE returns at once and would leave it pointing at a destroyed catcher.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    // Emits the signal the label sends when a link is clicked, so the test needs no mouse position
    // inside the text.
    emit links->linkActivated(QStringLiteral("http://127.0.0.1:18123/board"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1:18123/board"))});
}

void tst_LiveFeedPage::okStoresAfterTheBoardsKeysAndStartsTheFeed()
{
    PageFixture f;
    QCOMPARE(f.feed->status(), LiveFeed::Status::Off);
    QCOMPARE(f.child<QLabel>("lblLiveFeedStatus")->text(), QStringLiteral("Off."));
    const quint16 port = freePort();
    // 0 means that no free port was found.
    QVERIFY(port);
    f.child<QCheckBox>("chkLiveFeedEnabled")->setChecked(true);
    f.child<QSpinBox>("spnLiveFeedPort")->setValue(port);
    f.child<QPushButton>("cmdOk")->click();

    // The board's keys exactly as an OK without the feed writes them, then the feed's three.
    MemorySettingsStore boardOnly;
    // Saving the same settings to a second, empty store yields the board's own write sequence, so
    // its keys need not be listed here. This runs after OK, so it uses the values OK left in the
    // settings.
    QVERIFY(SaveBoardSettings(boardOnly, f.settings));
    QList<MemorySettingsStore::Access> expected = boardOnly.writeLog();
    expected.append({App, QStringLiteral("LiveFeed"), QStringLiteral("Enabled"), QStringLiteral("1")});
    expected.append({App, QStringLiteral("LiveFeed"), QStringLiteral("Address"), QStringLiteral("0")});
    expected.append({App, QStringLiteral("LiveFeed"), QStringLiteral("Port"), QString::number(port)});
    // Compares the full sequence: a missing, extra, repeated or reordered write fails.
    QCOMPARE(f.store.writeLog(), expected);
    QCOMPARE(f.store.unsyncedWrites(), 0);
    // Reading the store back must give what the feed now runs with, so a restart would find the
    // same settings.
    QCOMPARE(LoadLiveFeedSettings(f.store), f.feed->settings());

    QCOMPARE(f.feed->status(), LiveFeed::Status::Listening);
    QCOMPARE(f.feed->server()->serverPort(), port);
    QVERIFY2(f.feed->statusText().startsWith(QStringLiteral("Listening on 127.0.0.1")), qPrintable(f.feed->statusText()));
    QVERIFY(f.feed->statusText().contains(QStringLiteral("port %1").arg(port)));
}

void tst_LiveFeedPage::okAgainMovesTheFeed()
{
    const quint16 first = freePort();
    LiveFeedSettings live;
    live.Enabled = true;
    live.Port = first;
    PageFixture f(live);
    QCOMPARE(f.feed->status(), LiveFeed::Status::Listening);
    QVERIFY(f.child<QLabel>("lblLiveFeedStatus")->text().contains(QString::number(first)));

    const quint16 second = freePort();
    f.child<QSpinBox>("spnLiveFeedPort")->setValue(second);
    f.child<QPushButton>("cmdOk")->click();
    QCOMPARE(f.feed->server()->serverPort(), second);
    QTcpServer probe;
    // Listening here succeeds only if the feed has let go of its first port.
    QVERIFY(probe.listen(QHostAddress(QHostAddress::LocalHost), first));
    // A QTcpServer that is already listening refuses another listen(), and the probe is needed
    // again for the second port.
    probe.close();

    // Off again: nothing listens any more.
    frmOptions again(f.services, nullptr, f.feed.get());
    again.findChild<QCheckBox *>(QStringLiteral("chkLiveFeedEnabled"))->setChecked(false);
    again.findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
    QCOMPARE(f.feed->status(), LiveFeed::Status::Off);
    QVERIFY(!f.feed->server()->isListening());
    QVERIFY(probe.listen(QHostAddress(QHostAddress::LocalHost), second));
}

void tst_LiveFeedPage::portInUseIsShownAndTheBoardRunsOn()
{
    QTcpServer taken;
    // Port 0 lets the system pick a free one. The server holds it, so the feed's own attempt on
    // the same address must fail.
    QVERIFY(taken.listen(QHostAddress(QHostAddress::LocalHost), 0));
    PageFixture f;
    f.showPage();
    f.child<QCheckBox>("chkLiveFeedEnabled")->setChecked(true);
    f.child<QSpinBox>("spnLiveFeedPort")->setValue(taken.serverPort());
    f.child<QPushButton>("cmdOk")->click();

    QCOMPARE(f.feed->status(), LiveFeed::Status::Failed);
    const QString text = f.feed->statusText();
    QVERIFY2(text.startsWith(QStringLiteral("Not running.")), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("in use")), qPrintable(text));
    // The feed's failure must not stop the board's clock.
    QVERIFY(f.board->clockTimer()->isActive());

    // A dialog opened now shows why; OK with the port freed retries.
    frmOptions again(f.services, nullptr, f.feed.get());
    QCOMPARE(again.findChild<QLabel *>(QStringLiteral("lblLiveFeedStatus"))->text(), text);
    // Read before close(), since serverPort() returns 0 once the server has stopped listening.
    const quint16 port = taken.serverPort();
    taken.close();
    // The feed keeps the settings that failed, so the new dialog offers the same port again.
    QCOMPARE(again.findChild<QSpinBox *>(QStringLiteral("spnLiveFeedPort"))->value(), int(port));
    // Nothing was edited in this dialog, so OK has to hand over the settings and retry even when
    // they equal the current ones.
    again.findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
    QCOMPARE(f.feed->status(), LiveFeed::Status::Listening);
    QCOMPARE(again.findChild<QLabel *>(QStringLiteral("lblLiveFeedStatus"))->text(), f.feed->statusText());
}

void tst_LiveFeedPage::cancelChangesNothing()
{
    PageFixture f;
    f.child<QCheckBox>("chkLiveFeedEnabled")->setChecked(true);
    f.child<QRadioButton>("optLiveFeedNetwork")->setChecked(true);
    f.child<QSpinBox>("spnLiveFeedPort")->setValue(1234);
    f.child<QPushButton>("cmdCancel")->click();
    // The count also covers building the board, the feed and the dialog: none of them may write.
    QCOMPARE(f.store.writeCount(), 0);
    QCOMPARE(f.feed->settings(), LiveFeedSettings());
    QCOMPARE(f.feed->status(), LiveFeed::Status::Off);
}

void tst_LiveFeedPage::withoutAFeedThePageIsDisabled()
{
    FakeServices services;
    // No feed is passed, unlike in the fixture.
    frmOptions dialog(services.services);
    for (const char *name : {"chkLiveFeedEnabled", "optLiveFeedThisComputer", "optLiveFeedNetwork", "spnLiveFeedPort"})
        QVERIFY2(!dialog.findChild<QWidget *>(QLatin1String(name))->isEnabled(), name);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblLiveFeedStatus"))->text(),
             QStringLiteral("The live feed is not available here."));
    dialog.findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
    QVERIFY(!services.store.contains(App, QStringLiteral("LiveFeed"), QStringLiteral("Enabled")));
    // Shows that OK did save the board's keys. Otherwise the missing feed key above would also
    // pass if OK had done nothing.
    QVERIFY(services.store.contains(App, QStringLiteral("KeySettings"), QStringLiteral("IsKeyCode")));
}

void tst_LiveFeedPage::tabOrder()
{
    PageFixture f;
    f.dialog->show();
    // Keyboard focus exists only in an active window; before that focusWidget() may be null.
    QVERIFY(QTest::qWaitForWindowActive(f.dialog.get()));
    auto *tabs = f.child<QTabWidget>("SSTab1");
    tabs->setCurrentIndex(6);
    // The walk starts on OK, so the first Tab lands on Cancel and the last one comes round to OK.
    QCOMPARE(QApplication::focusWidget(), f.child("cmdOk"));
    // Tab reaches the links' label, then goes through its four links one by one.
    const QStringList stops = {"cmdCancel", "SSTab1", "chkLiveFeedEnabled", "optLiveFeedThisComputer",
                               "spnLiveFeedPort", "lblLiveFeedPages", "lblLiveFeedPages", "lblLiveFeedPages",
                               "lblLiveFeedPages", "lblLiveFeedPages", "cmdOk"};
    QStringList visited;
    // Eleven presses make one full round. Of the two radio buttons only the checked one is a stop,
    // so optLiveFeedNetwork is not in the list.
    for (qsizetype i = 0; i < stops.size(); ++i) {
        // Each press moves the focus, so the receiver is looked up again every time.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget *w = QApplication::focusWidget();
        // Inside a QTabWidget it is the tab bar that takes the focus, so it is recorded under the
        // tab widget's name.
        visited << (w == tabs->tabBar() ? QStringLiteral("SSTab1") : w->objectName());
    }
    QCOMPARE(visited, stops);
}

void tst_LiveFeedPage::dialogKeepsItsSize()
{
    PageFixture f;
    f.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.dialog.get()));
    auto *tabs = f.child<QTabWidget>("SSTab1");
    const QSize size = f.dialog->size();
    for (int page = 1; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        // Layout changes are posted as events. Without handling them the size would be compared
        // before a page could have affected it.
        QCoreApplication::processEvents();
        QCOMPARE(f.dialog->size(), size);
    }
    // Neither the warning nor a long error moves it.
    f.child<QRadioButton>("optLiveFeedNetwork")->click();
    QTcpServer taken;
    QVERIFY(taken.listen(QHostAddress(QHostAddress::LocalHost), 0));
    LiveFeedSettings blocked;
    blocked.Enabled = true;
    blocked.Port = taken.serverPort();
    // Set on the feed directly, not through the dialog, so the label check below also shows that
    // an open dialog follows the feed's state.
    f.feed->setSettings(blocked);
    QCOMPARE(f.feed->status(), LiveFeed::Status::Failed);
    QCOMPARE(f.child<QLabel>("lblLiveFeedStatus")->text(), f.feed->statusText());
    QCoreApplication::processEvents();
    QCOMPARE(f.dialog->size(), size);
}

// Supplies a main() with the QApplication that widgets need. The .moc include after it is required
// because classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(tst_LiveFeedPage)
#include "tst_livefeedpage.moc"
