/*
 * Checks that the live feed settings load, save and fall back key by key. Most tests run on a
 * MemorySettingsStore, whose read and write logs show what a load or save did as well as what it
 * returned; one goes through a file on disk. The load tests plant raw strings with put, so they
 * fix the stored text format independently of SaveLiveFeedSettings. The last test saves board and
 * feed settings into one store to show that they stay apart.
 */
#include "platform/settingsstore.h"
#include "settings/boardsettings.h"
#include "settings/livefeedsettings.h"
#include "support/memorysettingsstore.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

const QString App = QStringLiteral("Zorvane");

// Uses the LiveFeedSection constant, while the log checks below spell out "LiveFeed", so renaming
// the stored section makes those checks fail.
void put(MemorySettingsStore &store, const QString &key, const QString &value)
{
    store.write(App, LiveFeedSection, key, value);
}

} // namespace

class tst_LiveFeedSettings : public QObject
{
    Q_OBJECT

private slots:
    void emptyStoreGivesDefaults();
    void storedValuesLoad_data();
    void storedValuesLoad();
    void damagedValueFallsBack_data();
    void damagedValueFallsBack();
    void saveWritesThreeKeysAndSyncs();
    void roundTripThroughIniFile();
    void boardSettingsUntouched();
};

void tst_LiveFeedSettings::emptyStoreGivesDefaults()
{
    MemorySettingsStore store;
    const LiveFeedSettings s = LoadLiveFeedSettings(store);
    QCOMPARE(s.Enabled, false);
    QCOMPARE(s.Address, int(LiveFeedSettings::ThisComputerOnly));
    QCOMPARE(s.Port, 8787);
    // Loading from an empty store must not write the defaults back; it reads each of the three
    // keys once and leaves the store as it was.
    QCOMPARE(store.writeCount(), 0);
    QCOMPARE(store.readLog().size(), 3);
    for (const MemorySettingsStore::Access &read : store.readLog()) {
        QCOMPARE(read.app, App);
        QCOMPARE(read.section, QStringLiteral("LiveFeed"));
    }
}

void tst_LiveFeedSettings::storedValuesLoad_data()
{
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("wantEnabled");
    QTest::addColumn<int>("wantAddress");
    QTest::addColumn<int>("wantPort");

    QTest::newRow("on, network, 9000") << "1" << "1" << "9000" << true << 1 << 9000;
    QTest::newRow("off, this computer") << "0" << "0" << "8787" << false << 0 << 8787;
    QTest::newRow("lowest port") << "1" << "0" << "1" << true << 0 << 1;
    QTest::newRow("highest port") << "1" << "0" << "65535" << true << 0 << 65535;
    // Blanks on either side of a number are ignored: "18080 " loads as 18080.
    QTest::newRow("blanks around numbers") << " 1 " << " 1" << "18080 " << true << 1 << 18080;
}

void tst_LiveFeedSettings::storedValuesLoad()
{
    QFETCH(QString, enabled);
    QFETCH(QString, address);
    QFETCH(QString, port);
    MemorySettingsStore store;
    put(store, QStringLiteral("Enabled"), enabled);
    put(store, QStringLiteral("Address"), address);
    put(store, QStringLiteral("Port"), port);

    const LiveFeedSettings s = LoadLiveFeedSettings(store);
    QTEST(s.Enabled, "wantEnabled");
    QTEST(s.Address, "wantAddress");
    QTEST(s.Port, "wantPort");
}

void tst_LiveFeedSettings::damagedValueFallsBack_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("Enabled not a number") << "Enabled" << "yes";
    // Enabled takes only 0 or 1; another number counts as damage, not as true.
    QTest::newRow("Enabled 2") << "Enabled" << "2";
    QTest::newRow("Enabled -1") << "Enabled" << "-1";
    QTest::newRow("Address 2") << "Address" << "2";
    QTest::newRow("Address text") << "Address" << "0.0.0.0";
    QTest::newRow("Port 0") << "Port" << "0";
    // One past the highest accepted port, 65535; with the Port 0 row it pins both ends of the
    // range 1 to 65535.
    QTest::newRow("Port 65536") << "Port" << "65536";
    QTest::newRow("Port negative") << "Port" << "-8787";
    // The key exists but holds no text, a different case from the missing key in
    // emptyStoreGivesDefaults, with the same result.
    QTest::newRow("Port empty") << "Port" << "";
    QTest::newRow("Port with junk") << "Port" << "8787x";
    // Too large for any built-in integer type, so the conversion itself has to fail and give the
    // default rather than a wrapped number.
    QTest::newRow("Port huge") << "Port" << "99999999999999999999999";
}

void tst_LiveFeedSettings::damagedValueFallsBack()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    MemorySettingsStore store;
    // The other two keys hold values away from their defaults, and must keep them.
    put(store, QStringLiteral("Enabled"), QStringLiteral("1"));
    put(store, QStringLiteral("Address"), QStringLiteral("1"));
    put(store, QStringLiteral("Port"), QStringLiteral("9999"));
    // Has to come after the three good values, because it replaces one of them. For the "Port 0"
    // row the store ends with Enabled 1, Address 1 and Port 0, and the load gives true,
    // LocalNetwork and 8787.
    put(store, key, value);

    const LiveFeedSettings s = LoadLiveFeedSettings(store);
    const LiveFeedSettings defaults;
    QCOMPARE(s.Enabled, key == QLatin1String("Enabled") ? defaults.Enabled : true);
    QCOMPARE(s.Address, key == QLatin1String("Address") ? defaults.Address : int(LiveFeedSettings::LocalNetwork));
    QCOMPARE(s.Port, key == QLatin1String("Port") ? defaults.Port : 9999);
}

void tst_LiveFeedSettings::saveWritesThreeKeysAndSyncs()
{
    MemorySettingsStore store;
    LiveFeedSettings s;
    s.Enabled = true;
    s.Address = LiveFeedSettings::LocalNetwork;
    s.Port = 18080;
    QVERIFY(SaveLiveFeedSettings(store, s));

    using Access = MemorySettingsStore::Access;
    // The list comparison depends on order, so the save must write Enabled, Address, Port in this
    // sequence, each as plain decimal text.
    const QList<Access> expected = {
        {App, QStringLiteral("LiveFeed"), QStringLiteral("Enabled"), QStringLiteral("1")},
        {App, QStringLiteral("LiveFeed"), QStringLiteral("Address"), QStringLiteral("1")},
        {App, QStringLiteral("LiveFeed"), QStringLiteral("Port"), QStringLiteral("18080")},
    };
    QCOMPARE(store.writeLog(), expected);
    QCOMPARE(store.syncCount(), 1);
    // Together with the single sync, this shows that the sync came after the last write; one made
    // earlier would leave writes pending.
    QCOMPARE(store.unsyncedWrites(), 0);
    QCOMPARE(LoadLiveFeedSettings(store), s);
}

void tst_LiveFeedSettings::roundTripThroughIniFile()
{
    // Declared before the stores, so it is destroyed after them and the folder outlives any store
    // still using the file.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Zorvane.conf"));
    LiveFeedSettings s;
    s.Enabled = true;
    s.Port = 1;
    {
        // The inner block destroys this store before the next one opens the same path, so the load
        // below cannot be answered from this object's memory.
        QSettingsStore store(file);
        QVERIFY(SaveLiveFeedSettings(store, s));
    }
    QSettingsStore again(file);
    QCOMPARE(LoadLiveFeedSettings(again), s);
    QCOMPARE(again.read(App, QStringLiteral("LiveFeed"), QStringLiteral("Port"), QString()), QStringLiteral("1"));
}

void tst_LiveFeedSettings::boardSettingsUntouched()
{
    // The feed's keys live beside the board's, and neither load sees the other's.
    MemorySettingsStore store;
    BoardSettings board;
    board.TitleText = QStringLiteral("Finals");
    QVERIFY(SaveBoardSettings(store, board));
    // Copied before the feed is saved, as the reference for what the board alone had stored.
    const QMap<QString, QString> boardKeys = store.values();

    LiveFeedSettings live;
    live.Enabled = true;
    QVERIFY(SaveLiveFeedSettings(store, live));
    // A feed key that landed on a board key would replace it and add only two entries; the loop
    // then checks that each board value is unchanged.
    QCOMPARE(store.values().size(), boardKeys.size() + 3);
    for (auto it = boardKeys.cbegin(); it != boardKeys.cend(); ++it)
        QCOMPARE(store.values().value(it.key()), it.value());
    QCOMPARE(LoadBoardSettings(store, QStringLiteral("/opt/zorvane")), board);
    QCOMPARE(LoadLiveFeedSettings(store), live);
}

QTEST_GUILESS_MAIN(tst_LiveFeedSettings)
#include "tst_livefeedsettings.moc"
