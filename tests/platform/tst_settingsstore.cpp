/*
 * Checks a settings store kept in a file and a memory store used by tests: what a missing key
 * reads as, which texts survive a write and a read, when the file appears, and what the memory
 * store logs. A value is addressed by application, section and key, and a read also takes the
 * default to fall back on. Tests on an explicit file each use a temporary folder of their own, and
 * some open a second store on the same file to see what the first one left there. The test of the
 * per-user file needs a prepared environment and is skipped without it.
 */
#include "platform/settingsstore.h"
#include "support/memorysettingsstore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// With an explicit file path this name does not show up in the sections checked below; in the
// per-user store it is part of the file's location.
const QString App = QStringLiteral("Zorvane");
}

class tst_SettingsStore : public QObject
{
    Q_OBJECT

private slots:
    void iniMissingKeyGivesDefault();
    void iniValueSurvivesNewInstance_data();
    void iniValueSurvivesNewInstance();
    void iniOverwriteAndSections();
    void iniHandEditedList();
    void writesReachTheFileAtSync();
    void nativeStoreIsPerUserFile();
    void memoryStoreLogs();
    void memoryContainsAndRemove();
};

// Building a store and reading from it must leave no trace on disk: the last check expects that
// the file still does not exist. The default comes back as the text it was given.
void tst_SettingsStore::iniMissingKeyGivesDefault()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QSettingsStore store(dir.filePath(QStringLiteral("board.ini")));
    QCOMPARE(store.read(App, QStringLiteral("ColorSettings"), QStringLiteral("TimeColor"), QStringLiteral("33023")),
             QStringLiteral("33023"));
    QCOMPARE(store.read(App, QStringLiteral("TextSettings"), QStringLiteral("TitleText"), QString()), QString());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("board.ini"))));
}

// After the plain numbers, the rows hold texts that an INI file could mangle: commas separate list
// items, semicolons start comments, an equals sign ends the key, and quotes and backslashes have
// meanings of their own.
void tst_SettingsStore::iniValueSurvivesNewInstance_data()
{
    QTest::addColumn<QString>("value");

    QTest::newRow("number") << QStringLiteral("4210752");
    QTest::newRow("negative number") << QStringLiteral("-1");
    // The test reads with the default "default", so an empty value that was dropped instead of
    // stored would be noticed.
    QTest::newRow("empty") << QString();
    QTest::newRow("comma") << QStringLiteral("Home, sweet home");
    QTest::newRow("quotes") << QStringLiteral("The \"Hawks\"");
    QTest::newRow("semicolon and hash") << QStringLiteral("A;B #1");
    QTest::newRow("equals sign") << QStringLiteral("x=y");
    // The value holds single backslashes. One of them makes \b, which is an escape sequence if the
    // file is read back without having been escaped on writing.
    QTest::newRow("windows path") << QStringLiteral("C:\\Program Files\\Zorvane\\buzzer.wav");
    // Blanks around an unquoted INI value are normally trimmed, so these must be protected when
    // written.
    QTest::newRow("leading and trailing blanks") << QStringLiteral("  Court 1  ");
    // QSettings uses the form @Variant(...) for typed values of its own; a user's text that
    // happens to look like one must come back as text.
    QTest::newRow("looks like a variant") << QStringLiteral("@Variant(abc)");
    QTest::newRow("non-Latin") << QStringLiteral("Größe 東京");
    QTest::newRow("line break") << QStringLiteral("two\nlines");
}

void tst_SettingsStore::iniValueSurvivesNewInstance()
{
    QFETCH(QString, value);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("board.ini"));
    {
        // The inner block ends the first store's life before the file is looked at. There is no
        // sync() call, so the value has to reach the file by the time the store is destroyed.
        QSettingsStore store(file);
        store.write(App, QStringLiteral("TextSettings"), QStringLiteral("TitleText"), value);
        QCOMPARE(store.read(App, QStringLiteral("TextSettings"), QStringLiteral("TitleText"), QStringLiteral("default")), value);
    }
    QVERIFY(QFile::exists(file));
    const QSettingsStore reopened(file);
    QCOMPARE(reopened.read(App, QStringLiteral("TextSettings"), QStringLiteral("TitleText"), QStringLiteral("default")), value);
}

void tst_SettingsStore::iniOverwriteAndSections()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("board.ini"));
    QSettingsStore store(file);
    // The same key goes into two sections, then the first is overwritten: 65280 must replace 255
    // in ColorSettings and leave the 83 in KeySettings alone.
    store.write(App, QStringLiteral("ColorSettings"), QStringLiteral("ScoreColor"), QStringLiteral("255"));
    store.write(App, QStringLiteral("KeySettings"), QStringLiteral("ScoreColor"), QStringLiteral("83"));
    store.write(App, QStringLiteral("ColorSettings"), QStringLiteral("ScoreColor"), QStringLiteral("65280"));

    // The first store is still open and sync() was not called, yet the second store must see both
    // values, and the file read below must hold them.
    const QSettingsStore reopened(file);
    QCOMPARE(reopened.read(App, QStringLiteral("ColorSettings"), QStringLiteral("ScoreColor"), QString()), QStringLiteral("65280"));
    QCOMPARE(reopened.read(App, QStringLiteral("KeySettings"), QStringLiteral("ScoreColor"), QString()), QStringLiteral("83"));

    // Each section is a group of the file, readable and editable by hand.
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(f.readAll());
    QVERIFY2(text.contains(QLatin1String("[ColorSettings]")), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("ScoreColor=65280")), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("[KeySettings]")), qPrintable(text));
}

// A value typed into the file with a bare comma reads back as the text it shows.
void tst_SettingsStore::iniHandEditedList()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("board.ini"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Text));
    // QSettings takes a bare comma as a list separator, so this line is two items to it, North and
    // South. The store has to give them back as the single text "North,South".
    f.write("[TextSettings]\nGameName1=North,South\n");
    // Closing flushes the text to disk before the store opens the file.
    f.close();

    const QSettingsStore store(file);
    QCOMPARE(store.read(App, QStringLiteral("TextSettings"), QStringLiteral("GameName1"), QString()),
             QStringLiteral("North,South"));
}

// A save writes the file once, at its end, not once per key.
void tst_SettingsStore::writesReachTheFileAtSync()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("board.ini"));
    QSettingsStore store(file);
    store.write(App, QStringLiteral("ColorSettings"), QStringLiteral("ScoreColor"), QStringLiteral("255"));
    store.write(App, QStringLiteral("TextSettings"), QStringLiteral("TitleText"), QStringLiteral("Finals"));
    // Two writes, in two sections, have been made by now, and neither may have created the file.
    QVERIFY(!QFile::exists(file));
    // The store reads its own writes before they are on disk.
    QCOMPARE(store.read(App, QStringLiteral("TextSettings"), QStringLiteral("TitleText"), QString()),
             QStringLiteral("Finals"));
    // The return value tells whether the save worked; the file is read directly afterwards, not
    // through the store.
    QVERIFY(store.sync());
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(f.readAll());
    QVERIFY2(text.contains(QLatin1String("ScoreColor=255")), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("TitleText=Finals")), qPrintable(text));
}

// The program's own store: a file of the user's configuration folder, named after the
// application. Only runs where the test has a configuration folder of its own.
void tst_SettingsStore::nativeStoreIsPerUserFile()
{
    // The test writes a key and later deletes the whole settings file, so it must not run on a
    // user's real configuration folder. An unset variable, or a path without "test-home" in it,
    // skips it.
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty() || !configHome.contains(QLatin1String("test-home")))
        QSKIP("runs only with a configuration folder of the test's own");

    const QString key = QStringLiteral("PerUserProbe");
    {
        QSettingsStore store;
        const QString location = store.location(App);
        // Both paths are normalised first, so that a doubled or trailing slash does not spoil the
        // comparison of their beginnings.
        QVERIFY2(QDir::cleanPath(location).startsWith(QDir::cleanPath(configHome)), qPrintable(location));
        QVERIFY2(location.contains(App), qPrintable(location));
        store.write(App, QStringLiteral("AdditionalSettings"), key, QStringLiteral("1"));
        QVERIFY(store.sync());
        QVERIFY(QFile::exists(location));
    }
    const QSettingsStore reopened;
    // The default "0" differs from the "1" written, so a value that was not saved cannot pass.
    QCOMPARE(reopened.read(App, QStringLiteral("AdditionalSettings"), key, QStringLiteral("0")), QStringLiteral("1"));
    // Removes the file so that the next run starts without it. A check that fails earlier leaves
    // the test at once, and the file then stays behind.
    QVERIFY(QFile::remove(reopened.location(App)));
}

void tst_SettingsStore::memoryStoreLogs()
{
    MemorySettingsStore store;
    QCOMPARE(store.read(App, QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("dA")), QStringLiteral("dA"));
    store.write(App, QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("1"));
    store.write(App, QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("2"));
    store.write(App, QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("3"));
    QCOMPARE(store.read(App, QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("dB")), QStringLiteral("3"));

    using A = MemorySettingsStore::Access;
    // An entry holds application, section, key and value. Overwriting B adds a new entry and keeps
    // the old one, so the log shows 1 and 3 in the order written.
    const QList<A> writes{{App, QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("1")},
                          {App, QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("2")},
                          {App, QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("3")}};
    QCOMPARE(store.writeLog(), writes);
    QCOMPARE(store.writeCount(), 3);
    // For a read, the last field is the default passed in, not the result: the second read
    // returned "3" but is logged with "dB".
    const QList<A> reads{{App, QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("dA")},
                         {App, QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("dB")}};
    QCOMPARE(store.readLog(), reads);

    store.clearLogs();
    QVERIFY(store.writeLog().isEmpty());
    QVERIFY(store.readLog().isEmpty());
    // Clearing the logs keeps the values. Three writes leave two, B in section S and A in section
    // T, because the third replaced the first.
    QCOMPARE(store.values().size(), 2);
}

void tst_SettingsStore::memoryContainsAndRemove()
{
    MemorySettingsStore store;
    QVERIFY(!store.contains(App, QStringLiteral("S"), QStringLiteral("K")));
    store.write(App, QStringLiteral("S"), QStringLiteral("K"), QString());
    QVERIFY(store.contains(App, QStringLiteral("S"), QStringLiteral("K")));
    // An empty value is a value, not a missing key.
    QCOMPARE(store.read(App, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")), QString());
    // The application is part of the address: the same section and key under another name are not
    // found.
    QVERIFY(!store.contains(QStringLiteral("Other"), QStringLiteral("S"), QStringLiteral("K")));
    store.remove(App, QStringLiteral("S"), QStringLiteral("K"));
    QVERIFY(!store.contains(App, QStringLiteral("S"), QStringLiteral("K")));
    // After removal the default applies again, unlike after writing an empty value.
    QCOMPARE(store.read(App, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")), QStringLiteral("d"));
}

QTEST_MAIN(tst_SettingsStore)
#include "tst_settingsstore.moc"
