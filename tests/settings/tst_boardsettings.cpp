/*
 * Checks that the board's settings load from a store with the right defaults, repairs and
 * migrations, and that saving them writes what the next load needs. Most tests use
 * MemorySettingsStore, whose logs of reads, writes and syncs make the order of access visible; a
 * few use QSettingsStore on files in a temporary folder. A typical test seeds a store, calls
 * LoadBoardSettings and compares the whole record, so that a change to an unrelated field fails
 * too. Two reference records serve as expected values: one with everything changed, one as a first
 * run gets it.
 */
#include "platform/settingsstore.h"
#include "settings/boardsettings.h"
#include "support/memorysettingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

namespace {

// Passed as the application name in each store call here, and therefore part of each logged Access
// that the order tests compare.
const QString App = QStringLiteral("Zorvane");
// Stands for the program's folder. Its one visible effect on a loaded record is the default path
// of the buzzer file.
const QString Folder = QStringLiteral("/opt/zorvane");

using Access = MemorySettingsStore::Access;

// Every field away from its default, texts with characters a file format might trip on.
BoardSettings customSettings()
{
    // The numbers must stay inside the ranges that loading accepts, and the nine command keys must
    // be assignable and differ from one another. Otherwise loading would replace them and the
    // round trip would fail. They also avoid the default keys, which numericValue() relies on.
    BoardSettings s;
    s.FormBack = 0x102030;
    s.TimeColor = 0x00FF00;
    s.ScoreColor = 0xFFFF00;
    s.PeriodColor = 0x0000AA;
    s.LEDBack = 0x111111;
    s.LEDSelected = 0x00FFFF;
    s.BorderColor = 0;
    s.HomeColor = 0x123456;
    s.VisitorColor = 0xABCDEF;
    s.LEDSelectedWidth = 5;
    s.StartStopClockKey = 84;
    s.ResetClockKey = 222;
    s.ClockSwitchKey = 17;
    s.ClearKey = 46;
    s.BuzzerKey = 186;
    s.QScoreH1 = 114;
    s.QScoreH2 = 115;
    s.QScoreV1 = 120;
    s.QScoreV2 = 123;
    s.NumLockForce = 2;
    // An unquoted comma makes QSettings read an INI value as a list, so this title and the buzzer
    // path below check that such text comes back as one string.
    s.TitleText = QStringLiteral("City League, Finals");
    s.GameName1 = QStringLiteral("Court \"A\"");
    s.GameName2 = QStringLiteral("Halle Süd");
    s.HomeText1 = QStringLiteral("Hawks");
    // The blanks at both ends belong to the text and must survive; an INI reader drops them unless
    // the value is quoted.
    s.HomeText2 = QStringLiteral("  Owls  ");
    // A semicolon starts a comment in an INI file, so an unprotected value would end after
    // "Bears".
    s.VisitorText1 = QStringLiteral("Bears; Cubs");
    // An empty text that was stored has to load as empty and must not be taken for a missing key,
    // whose default would be "Visitor".
    s.VisitorText2 = QString();
    s.BuzzerFile = QStringLiteral("/srv/sounds/horn, loud.wav");
    s.HomePic = QStringLiteral("/srv/pics/hawks.bmp");
    // The backslash is the escape character of the INI format; "\b" in this path must not be read
    // as a control character.
    s.VisitorPic = QStringLiteral("C:\\Pictures\\bears.jpg");
    s.BoardPic = QStringLiteral("/srv/pics/board #1.gif");
    s.LEDType = 1;
    s.GamePeriod = 1;
    return s;
}

// The record a first run gets, written out from the table of defaults.
BoardSettings firstRunSettings()
{
    // The values are written out and not taken from a default-constructed record, so a changed
    // default shows up as a failure.
    BoardSettings s;
    s.FormBack = 4210752;
    s.TimeColor = 33023;
    s.ScoreColor = 255;
    s.PeriodColor = 49152;
    s.LEDBack = 0;
    // Equal to FormBack because its default is whatever FormBack was loaded as; 4210752 is
    // 0x404040.
    s.LEDSelected = 4210752;
    s.BorderColor = 16777215;
    s.HomeColor = 16777215;
    s.VisitorColor = 16777215;
    s.LEDSelectedWidth = 0;
    s.StartStopClockKey = 83;
    s.ResetClockKey = 82;
    s.ClockSwitchKey = 67;
    s.ClearKey = 8;
    s.BuzzerKey = 66;
    // The defaults run game by game, not team by team: game 1 has 116 for home and 117 for
    // visitor, game 2 has 118 and 119. H2 and V1 are therefore not in numeric order here.
    s.QScoreH1 = 116;
    s.QScoreH2 = 118;
    s.QScoreV1 = 117;
    s.QScoreV2 = 119;
    s.NumLockForce = 0;
    s.TitleText = QStringLiteral("Home");
    s.GameName1 = QStringLiteral("Court 1");
    s.GameName2 = QStringLiteral("Court 2");
    s.HomeText1 = QStringLiteral("Home");
    s.HomeText2 = QStringLiteral("Home");
    s.VisitorText1 = QStringLiteral("Visitor");
    s.VisitorText2 = QStringLiteral("Visitor");
    // Defaults are built with the platform's separators, so the expected path needs the same
    // conversion to compare equal on Windows.
    s.BuzzerFile = QDir::toNativeSeparators(QStringLiteral("/opt/zorvane/buzzer.wav"));
    s.HomePic = QString();
    s.VisitorPic = QString();
    s.BoardPic = QString();
    s.LEDType = 0;
    s.GamePeriod = 0;
    return s;
}

// Every field as (section, key, stored text), in declaration order.
QList<Access> fields(const BoardSettings &s)
{
    // Stores hold text, so numbers are compared in the decimal form in which they are saved.
    const auto n = [](qint64 v) { return QString::number(v); };
    // The section does not always follow from the kind of field: LEDSelectedWidth lies with the
    // colours, BuzzerFile and NumLockForce with the keys, and LEDType with the pictures. A new
    // field has to be added to this list as well, or differences() cannot name it and the write
    // count expected in failedSaveIsReported() no longer matches.
    const QString c = QStringLiteral("ColorSettings"), k = QStringLiteral("KeySettings"),
                  q = QStringLiteral("QuickKeySettings"), t = QStringLiteral("TextSettings"),
                  p = QStringLiteral("PicSettings"), a = QStringLiteral("AdditionalSettings");
    return {
        {App, c, QStringLiteral("FormBack"), n(s.FormBack)},
        {App, c, QStringLiteral("TimeColor"), n(s.TimeColor)},
        {App, c, QStringLiteral("ScoreColor"), n(s.ScoreColor)},
        {App, c, QStringLiteral("PeriodColor"), n(s.PeriodColor)},
        {App, c, QStringLiteral("LEDBack"), n(s.LEDBack)},
        {App, c, QStringLiteral("LEDSelected"), n(s.LEDSelected)},
        {App, c, QStringLiteral("BorderColor"), n(s.BorderColor)},
        {App, c, QStringLiteral("HomeColor"), n(s.HomeColor)},
        {App, c, QStringLiteral("VisitorColor"), n(s.VisitorColor)},
        {App, c, QStringLiteral("LEDSelectedWidth"), n(s.LEDSelectedWidth)},
        {App, k, QStringLiteral("StartStopClockKey"), n(s.StartStopClockKey)},
        {App, k, QStringLiteral("ResetClockKey"), n(s.ResetClockKey)},
        {App, k, QStringLiteral("ClockSwitchKey"), n(s.ClockSwitchKey)},
        {App, k, QStringLiteral("ClearKey"), n(s.ClearKey)},
        {App, k, QStringLiteral("BuzzerKey"), n(s.BuzzerKey)},
        {App, q, QStringLiteral("QScoreH1"), n(s.QScoreH1)},
        {App, q, QStringLiteral("QScoreH2"), n(s.QScoreH2)},
        {App, q, QStringLiteral("QScoreV1"), n(s.QScoreV1)},
        {App, q, QStringLiteral("QScoreV2"), n(s.QScoreV2)},
        {App, k, QStringLiteral("NumLockForce"), n(s.NumLockForce)},
        {App, t, QStringLiteral("TitleText"), s.TitleText},
        {App, t, QStringLiteral("GameName1"), s.GameName1},
        {App, t, QStringLiteral("GameName2"), s.GameName2},
        {App, t, QStringLiteral("HomeText1"), s.HomeText1},
        {App, t, QStringLiteral("HomeText2"), s.HomeText2},
        {App, t, QStringLiteral("VisitorText1"), s.VisitorText1},
        {App, t, QStringLiteral("VisitorText2"), s.VisitorText2},
        {App, k, QStringLiteral("BuzzerFile"), s.BuzzerFile},
        {App, p, QStringLiteral("HomePic"), s.HomePic},
        {App, p, QStringLiteral("VisitorPic"), s.VisitorPic},
        {App, p, QStringLiteral("BoardPic"), s.BoardPic},
        {App, p, QStringLiteral("LEDType"), n(s.LEDType)},
        {App, a, QStringLiteral("GamePeriod"), n(s.GamePeriod)},
    };
}

// The fields that differ, for a readable failure.
QString differences(const BoardSettings &actual, const BoardSettings &expected)
{
    QStringList out;
    // Both lists come from the same function, so equal positions hold the same key and one index
    // serves for both.
    const QList<Access> a = fields(actual), e = fields(expected);
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].value != e[i].value)
            out << QStringLiteral("%1: %2 (expected %3)").arg(a[i].key, a[i].value, e[i].value);
    }
    return out.join(QLatin1String("; "));
}

// A macro and not a function, because QVERIFY2 leaves the function it stands in and must end the
// test itself. The copies evaluate each argument once, which matters when the argument is a
// LoadBoardSettings call. Equality of the records decides; the list of differences is just the
// message.
#define COMPARE_SETTINGS(actual, expected)                                                      \
    do {                                                                                        \
        const BoardSettings a_ = (actual), e_ = (expected);                                     \
        QVERIFY2(a_ == e_, qPrintable(differences(a_, e_)));                                   \
    } while (false)

// Fills a store from "Section/Key=value" lines.
void fill(SettingsStore &store, const QStringList &entries)
{
    for (const QString &entry : entries) {
        // Splits at the first slash and the first equals sign. For "ColorSettings/FormBack=123"
        // these are at 13 and 22, so the key is the 8 characters from 14 on.
        // "KeySettings/IsKeyCode=" stores an empty value, which is not the same as storing no key.
        const qsizetype slash = entry.indexOf(QLatin1Char('/'));
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        store.write(App, entry.left(slash), entry.mid(slash + 1, eq - slash - 1), entry.mid(eq + 1));
    }
}

QList<int> nineKeys(const BoardSettings &s)
{
    // The expected lists and the indexes in handEditedCommandKeys_data() rely on this order: 0 to
    // 4 are the command keys, 5 to 8 the quick keys H1, H2, V1, V2.
    return {s.StartStopClockKey, s.ResetClockKey, s.ClockSwitchKey, s.ClearKey, s.BuzzerKey,
            s.QScoreH1, s.QScoreH2, s.QScoreV1, s.QScoreV2};
}

} // namespace

// QtTest runs the private slots in the order declared, and a slot ending in _data supplies the
// rows for the slot of the same name without it. The tests share no fields; each one builds its
// own store.
class tst_BoardSettings : public QObject
{
    Q_OBJECT

private slots:
    void emptyStoreGivesDefaults();
    void readOrderAndDefaults();
    void migration_data();
    void migration();
    void ledSelectedDefault_data();
    void ledSelectedDefault();
    void numericValue_data();
    void numericValue();
    void buzzerFileDefault_data();
    void buzzerFileDefault();
    void saveWritesEveryKeyInOrder();
    void roundTrip_data();
    void roundTrip();
    void iniFileOfOlderVersion();
    void handEditedCommandKeys_data();
    void handEditedCommandKeys();
    void failedSaveIsReported();
    void failedSaveOnDisk();
};

void tst_BoardSettings::emptyStoreGivesDefaults()
{
    const MemorySettingsStore store;
    COMPARE_SETTINGS(LoadBoardSettings(store, Folder), firstRunSettings());
    // Loading must not write the defaults back, so a store that was empty remains empty.
    QVERIFY(store.values().isEmpty());
}

// Each key is read once, from its section, with its default, in the order the migrations
// depend on; the two marker reads come where they decide.
void tst_BoardSettings::readOrderAndDefaults()
{
    MemorySettingsStore store;
    // The one stored value shows that FormBack is read before LEDSelected: the 123 found here has
    // to appear as the default passed with the LEDSelected read.
    fill(store, {QStringLiteral("ColorSettings/FormBack=123")});
    // Removes the write made by fill(), so that an empty write log at the end proves that loading
    // wrote nothing.
    store.clearLogs();
    const BoardSettings loaded = LoadBoardSettings(store, Folder);
    QCOMPARE(loaded.LEDSelected, 123);

    const QString c = QStringLiteral("ColorSettings"), k = QStringLiteral("KeySettings"),
                  q = QStringLiteral("QuickKeySettings"), t = QStringLiteral("TextSettings"),
                  p = QStringLiteral("PicSettings"), a = QStringLiteral("AdditionalSettings");
    // In the read log, the value of an Access is the default that was passed, not the text that
    // was found.
    const auto r = [](const QString &section, const char *key, const QString &def) {
        return Access{App, section, QLatin1String(key), def};
    };
    // QScoreH1 appears twice. The first read fetches the key with its real default 116; the second
    // uses 0, so that a missing key can be told from a stored one. IsKeyCode is read with "No",
    // which makes a store without the marker look like one from before key codes.
    const QList<Access> expected{
        r(c, "TimeColor", QStringLiteral("33023")),
        r(c, "LEDBack", QStringLiteral("0")),
        r(c, "ScoreColor", QStringLiteral("255")),
        r(c, "PeriodColor", QStringLiteral("49152")),
        r(c, "FormBack", QStringLiteral("4210752")),
        r(c, "LEDSelected", QStringLiteral("123")),
        r(c, "BorderColor", QStringLiteral("16777215")),
        r(c, "HomeColor", QStringLiteral("16777215")),
        r(c, "VisitorColor", QStringLiteral("16777215")),
        r(c, "LEDSelectedWidth", QStringLiteral("0")),
        r(k, "StartStopClockKey", QStringLiteral("83")),
        r(k, "ResetClockKey", QStringLiteral("82")),
        r(k, "ClockSwitchKey", QStringLiteral("67")),
        r(k, "ClearKey", QStringLiteral("8")),
        r(k, "BuzzerKey", QStringLiteral("66")),
        r(k, "BuzzerFile", QDir::toNativeSeparators(QStringLiteral("/opt/zorvane/buzzer.wav"))),
        r(q, "QScoreH1", QStringLiteral("116")),
        r(q, "QScoreH2", QStringLiteral("118")),
        r(q, "QScoreV1", QStringLiteral("117")),
        r(q, "QScoreV2", QStringLiteral("119")),
        r(q, "QScoreH1", QStringLiteral("0")),
        r(k, "NumLockForce", QStringLiteral("0")),
        r(k, "IsKeyCode", QStringLiteral("No")),
        r(t, "TitleText", QStringLiteral("Home")),
        r(t, "GameName1", QStringLiteral("Court 1")),
        r(t, "GameName2", QStringLiteral("Court 2")),
        r(t, "HomeText1", QStringLiteral("Home")),
        r(t, "HomeText2", QStringLiteral("Home")),
        r(t, "VisitorText1", QStringLiteral("Visitor")),
        r(t, "VisitorText2", QStringLiteral("Visitor")),
        r(p, "HomePic", QString()),
        r(p, "VisitorPic", QString()),
        r(p, "BoardPic", QString()),
        r(p, "LEDType", QStringLiteral("0")),
        r(a, "GamePeriod", QStringLiteral("0")),
    };
    // Comparing the sizes first catches surplus or missing reads and keeps the index in the loop
    // valid for both lists.
    QCOMPARE(store.readLog().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const Access &got = store.readLog().at(i);
        QVERIFY2(got == expected.at(i),
                 qPrintable(QStringLiteral("read %1: %2/%3 default \"%4\", expected %5/%6 default \"%7\"")
                                .arg(i).arg(got.section, got.key, got.value, expected.at(i).section,
                                            expected.at(i).key, expected.at(i).value)));
    }
    QVERIFY(store.writeLog().isEmpty());
}

void tst_BoardSettings::migration_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QList<int>>("expectedKeys");

    // Each stored key differs from its default, so a reset and a kept value cannot be confused.
    const QStringList commandKeys{QStringLiteral("KeySettings/StartStopClockKey=84"),
                                  QStringLiteral("KeySettings/ResetClockKey=89"),
                                  QStringLiteral("KeySettings/ClockSwitchKey=90"),
                                  QStringLiteral("KeySettings/ClearKey=46"),
                                  QStringLiteral("KeySettings/BuzzerKey=186")};
    // QScoreH1 comes first on purpose: quickKeys.mid(1) gives the other three without it.
    const QStringList quickKeys{QStringLiteral("QuickKeySettings/QScoreH1=114"),
                                QStringLiteral("QuickKeySettings/QScoreH2=115"),
                                QStringLiteral("QuickKeySettings/QScoreV1=120"),
                                QStringLiteral("QuickKeySettings/QScoreV2=123")};
    const QList<int> defaults{83, 82, 67, 8, 66, 116, 118, 117, 119};
    const QList<int> storedAll{84, 89, 90, 46, 186, 114, 115, 120, 123};
    // The result of the second migration alone: the five command keys return to their defaults
    // while the four quick keys stay as stored.
    const QList<int> storedQuickOnly{83, 82, 67, 8, 66, 114, 115, 120, 123};
    const QString yes = QStringLiteral("KeySettings/IsKeyCode=Yes");

    QTest::newRow("empty store") << QStringList() << defaults;
    // Without QScoreH1 the store counts as having no quick keys, and all nine keys are reset, even
    // though IsKeyCode=Yes would have kept the command keys.
    QTest::newRow("command keys without QScoreH1: all nine reset")
        << (commandKeys + QStringList{yes}) << defaults;
    QTest::newRow("quick keys but no QScoreH1: all nine reset")
        << (commandKeys + quickKeys.mid(1) + QStringList{yes}) << defaults;
    // The marker read uses 0 as its default, so a stored 0 looks the same as a missing key and has
    // the same effect.
    QTest::newRow("QScoreH1 stored as 0: all nine reset")
        << (commandKeys + QStringList{QStringLiteral("QuickKeySettings/QScoreH1=0")} + quickKeys.mid(1) + QStringList{yes})
        << defaults;
    QTest::newRow("all nine, no IsKeyCode: command keys reset")
        << (commandKeys + quickKeys) << storedQuickOnly;
    QTest::newRow("all nine, IsKeyCode No: command keys reset")
        << (commandKeys + quickKeys + QStringList{QStringLiteral("KeySettings/IsKeyCode=No")}) << storedQuickOnly;
    // The marker is compared exactly: "No" triggers the reset, "no" does not.
    QTest::newRow("all nine, IsKeyCode no (lower case): kept")
        << (commandKeys + quickKeys + QStringList{QStringLiteral("KeySettings/IsKeyCode=no")}) << storedAll;
    QTest::newRow("all nine, IsKeyCode Yes: kept") << (commandKeys + quickKeys + QStringList{yes}) << storedAll;
    // An empty value is present in the store, so the default "No" is not used and the keys are
    // kept.
    QTest::newRow("all nine, IsKeyCode empty: kept")
        << (commandKeys + quickKeys + QStringList{QStringLiteral("KeySettings/IsKeyCode=")}) << storedAll;
    // A damaged QScoreH1 is not taken for a store without quick keys: it alone falls back.
    QTest::newRow("QScoreH1 damaged: only it falls back")
        << (commandKeys + QStringList{QStringLiteral("QuickKeySettings/QScoreH1=F3")} + quickKeys.mid(1) + QStringList{yes})
        << QList<int>{84, 89, 90, 46, 186, 116, 115, 120, 123};
}

void tst_BoardSettings::migration()
{
    QFETCH(QStringList, stored);
    QFETCH(QList<int>, expectedKeys);

    MemorySettingsStore store;
    fill(store, stored);
    const BoardSettings loaded = LoadBoardSettings(store, Folder);
    QCOMPARE(nineKeys(loaded), expectedKeys);
    // The migrations touch nothing but the keys, and write nothing.
    QCOMPARE(loaded.NumLockForce, 0);
    QCOMPARE(loaded.FormBack, 4210752);
    // The log still holds the writes made by fill(), one for each entry, so an equal count means
    // that loading added none.
    QVERIFY(store.writeLog().size() == stored.size());
}

void tst_BoardSettings::ledSelectedDefault_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("formBack");
    QTest::addColumn<int>("ledSelected");

    // With neither key stored, FormBack gets 0x404040 and LEDSelected takes over that result.
    QTest::newRow("no FormBack") << QStringList() << 0x404040 << 0x404040;
    QTest::newRow("stored FormBack, no LEDSelected")
        << QStringList{QStringLiteral("ColorSettings/FormBack=8421504")} << 8421504 << 8421504;
    QTest::newRow("both stored")
        << QStringList{QStringLiteral("ColorSettings/FormBack=8421504"), QStringLiteral("ColorSettings/LEDSelected=65535")}
        << 8421504 << 65535;
    // Black is stored as 0, which is a valid colour and must not be mistaken for a missing value.
    QTest::newRow("black FormBack, no LEDSelected")
        << QStringList{QStringLiteral("ColorSettings/FormBack=0")} << 0 << 0;
    // LEDSelected follows the FormBack that was accepted, not the text in the store: "grey" is
    // refused, FormBack becomes 0x404040, and so does LEDSelected.
    QTest::newRow("damaged FormBack, no LEDSelected")
        << QStringList{QStringLiteral("ColorSettings/FormBack=grey")} << 0x404040 << 0x404040;
    // A refused LEDSelected is treated like a missing one and gets the stored FormBack, 8421504,
    // not the fixed 4210752.
    QTest::newRow("stored FormBack, damaged LEDSelected")
        << QStringList{QStringLiteral("ColorSettings/FormBack=8421504"), QStringLiteral("ColorSettings/LEDSelected=-5")}
        << 8421504 << 8421504;
}

void tst_BoardSettings::ledSelectedDefault()
{
    QFETCH(QStringList, stored);
    QFETCH(int, formBack);
    QFETCH(int, ledSelected);

    MemorySettingsStore store;
    fill(store, stored);
    const BoardSettings loaded = LoadBoardSettings(store, Folder);
    QCOMPARE(loaded.FormBack, formBack);
    QCOMPARE(loaded.LEDSelected, ledSelected);
}

void tst_BoardSettings::numericValue_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("expected");

    // The expected value is what the field itself must hold; for a damaged text this is that key's
    // default, not the value from customSettings() that was stored before.
    const auto row = [](const char *name, const char *section, const char *key, const char *text, qint64 expected) {
        QTest::newRow(name) << QString::fromLatin1(section) << QString::fromLatin1(key) << QString::fromUtf8(text) << expected;
    };
    // Values the program could have written, at the ends of their ranges.
    row("colour 0", "ColorSettings", "TimeColor", "0", 0);
    row("colour white", "ColorSettings", "ScoreColor", "16777215", 16777215);
    row("width 0", "ColorSettings", "LEDSelectedWidth", "0", 0);
    row("width 5", "ColorSettings", "LEDSelectedWidth", "5", 5);
    row("key code 8, the lowest with a name", "KeySettings", "StartStopClockKey", "8", 8);
    row("key code 221, near the highest with a name", "QuickKeySettings", "QScoreV2", "221", 221);
    row("NumLockForce 0", "KeySettings", "NumLockForce", "0", 0);
    row("LEDType 0", "PicSettings", "LEDType", "0", 0);
    row("GamePeriod 0", "AdditionalSettings", "GamePeriod", "0", 0);
    // Blanks around the digits are tolerated, so " 65280 " counts as 65280 and not as damaged.
    row("blanks around a number", "ColorSettings", "PeriodColor", " 65280 ", 65280);
    // Damaged by hand: the key's default, the rest as stored.
    row("colour not a number", "ColorSettings", "TimeColor", "orange", 33023);
    row("colour empty", "ColorSettings", "ScoreColor", "", 255);
    row("colour negative", "ColorSettings", "PeriodColor", "-1", 49152);
    // One more than 0xFFFFFF, the highest colour accepted.
    row("colour above 0xFFFFFF", "ColorSettings", "LEDBack", "16777216", 0);
    row("colour with a fraction", "ColorSettings", "BorderColor", "255.5", 16777215);
    row("colour in hex", "ColorSettings", "HomeColor", "0xFF", 16777215);
    row("colour beyond 64 bits", "ColorSettings", "VisitorColor", "99999999999999999999999", 16777215);
    // The base record here is customSettings(), whose FormBack is 0x102030, so that is the
    // fallback and not the first-run colour.
    row("LEDSelected falls back to the FormBack loaded", "ColorSettings", "LEDSelected", "x", 0x102030);
    row("FormBack damaged", "ColorSettings", "FormBack", "#404040", 4210752);
    // The accepted widths end at 5, which a row above checks from the other side.
    row("width 6", "ColorSettings", "LEDSelectedWidth", "6", 0);
    row("width negative", "ColorSettings", "LEDSelectedWidth", "-1", 0);
    row("key code 0", "KeySettings", "StartStopClockKey", "0", 83);
    // A number inside the range is not enough for a key: it must also be one that has a name, so 1
    // and 254 fall back as 0 and 255 do.
    row("key code 1, in range but without a name", "KeySettings", "ClearKey", "1", 8);
    row("key code 254, in range but without a name", "QuickKeySettings", "QScoreV2", "254", 119);
    row("key code 255", "KeySettings", "ResetClockKey", "255", 82);
    row("key code beyond 16 bits", "KeySettings", "ClockSwitchKey", "65603", 67);
    row("key code a letter", "KeySettings", "BuzzerKey", "B", 66);
    row("key code negative", "KeySettings", "ClearKey", "-8", 8);
    // QScoreH2 is used because a 0 in QScoreH1 would reset all nine keys, which migration()
    // covers.
    row("quick key 0 (not QScoreH1)", "QuickKeySettings", "QScoreH2", "0", 118);
    row("quick key damaged", "QuickKeySettings", "QScoreV1", "F6", 117);
    row("NumLockForce 3", "KeySettings", "NumLockForce", "3", 0);
    row("NumLockForce negative", "KeySettings", "NumLockForce", "-1", 0);
    row("LEDType 2", "PicSettings", "LEDType", "2", 0);
    row("LEDType text", "PicSettings", "LEDType", "Dots", 0);
    row("GamePeriod 2", "AdditionalSettings", "GamePeriod", "2", 0);
    row("GamePeriod empty", "AdditionalSettings", "GamePeriod", "", 0);
}

// A stored number is taken when it lies in its key's range; anything else gives that key's
// default and leaves every other field as stored.
void tst_BoardSettings::numericValue()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(qint64, expected);

    const BoardSettings custom = customSettings();
    MemorySettingsStore store;
    // A full save also stores IsKeyCode=Yes and a QScoreH1 other than 0, so neither migration runs
    // and the one overwritten key is the sole difference. Since none of the custom keys is another
    // command's default, a damaged key can fall back to its own default without meeting a key
    // already in use.
    QVERIFY(SaveBoardSettings(store, custom));
    store.write(App, section, key, text);

    const BoardSettings loaded = LoadBoardSettings(store, Folder);
    const QList<Access> got = fields(loaded), want = fields(custom);
    // Without this flag, a mistyped key name in a row would leave all fields unchanged and the row
    // would pass without testing anything.
    bool found = false;
    for (qsizetype i = 0; i < got.size(); ++i) {
        if (got[i].key == key) {
            found = true;
            QCOMPARE(got[i].section, section);
            QCOMPARE(got[i].value, QString::number(expected));
        } else {
            QVERIFY2(got[i].value == want[i].value,
                     qPrintable(QStringLiteral("%1 changed to %2").arg(got[i].key, got[i].value)));
        }
    }
    QVERIFY(found);
}

void tst_BoardSettings::buzzerFileDefault_data()
{
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("expected");

    QTest::newRow("folder") << QStringLiteral("/opt/zorvane") << QStringLiteral("/opt/zorvane/buzzer.wav");
    // A folder given with a trailing separator, like the root in the next row, must not lead to a
    // doubled one in the path.
    QTest::newRow("trailing separator") << QStringLiteral("/opt/zorvane/") << QStringLiteral("/opt/zorvane/buzzer.wav");
    QTest::newRow("root") << QStringLiteral("/") << QStringLiteral("/buzzer.wav");
    QTest::newRow("blank in the name") << QStringLiteral("/home/u/My Board") << QStringLiteral("/home/u/My Board/buzzer.wav");
}

// The default names buzzer.wav in the program's folder, whether or not that file exists.
void tst_BoardSettings::buzzerFileDefault()
{
    QFETCH(QString, programFolder);
    QFETCH(QString, expected);

    // A precondition, not a result: if the file were there, the test could not show that the
    // default is given without it.
    QVERIFY(!QFile::exists(expected));
    QCOMPARE(defaultBuzzerFile(programFolder), QDir::toNativeSeparators(expected));
    const MemorySettingsStore store;
    // The folder is passed in native form, as a program on that platform would have it, and must
    // give the same path as the direct call above.
    QCOMPARE(LoadBoardSettings(store, QDir::toNativeSeparators(programFolder)).BuzzerFile,
             QDir::toNativeSeparators(expected));
}

void tst_BoardSettings::saveWritesEveryKeyInOrder()
{
    MemorySettingsStore store;
    // Saves a record made up of defaults, because a save that skipped unchanged or default values
    // would show up here as missing writes.
    QVERIFY(SaveBoardSettings(store, firstRunSettings()));

    const QString c = QStringLiteral("ColorSettings"), k = QStringLiteral("KeySettings"),
                  q = QStringLiteral("QuickKeySettings"), t = QStringLiteral("TextSettings"),
                  p = QStringLiteral("PicSettings"), a = QStringLiteral("AdditionalSettings");
    const auto w = [](const QString &section, const char *key, const QString &value) {
        return Access{App, section, QLatin1String(key), value};
    };
    // The expected list has 34 entries: 33 fields and the marker IsKeyCode. The marker comes last
    // and says "Yes", so the next load keeps the command keys and does not reset them. The order
    // is not that of loading; LEDSelected, for example, is written before FormBack, which is
    // possible because a save needs no default from it.
    const QList<Access> expected{
        w(c, "TimeColor", QStringLiteral("33023")),
        w(c, "LEDBack", QStringLiteral("0")),
        w(c, "LEDSelected", QStringLiteral("4210752")),
        w(c, "ScoreColor", QStringLiteral("255")),
        w(c, "PeriodColor", QStringLiteral("49152")),
        w(c, "FormBack", QStringLiteral("4210752")),
        w(c, "BorderColor", QStringLiteral("16777215")),
        w(c, "HomeColor", QStringLiteral("16777215")),
        w(c, "VisitorColor", QStringLiteral("16777215")),
        w(c, "LEDSelectedWidth", QStringLiteral("0")),
        w(k, "StartStopClockKey", QStringLiteral("83")),
        w(k, "ResetClockKey", QStringLiteral("82")),
        w(k, "ClockSwitchKey", QStringLiteral("67")),
        w(k, "ClearKey", QStringLiteral("8")),
        w(k, "BuzzerKey", QStringLiteral("66")),
        w(q, "QScoreH1", QStringLiteral("116")),
        w(q, "QScoreH2", QStringLiteral("118")),
        w(q, "QScoreV1", QStringLiteral("117")),
        w(q, "QScoreV2", QStringLiteral("119")),
        w(k, "BuzzerFile", QDir::toNativeSeparators(QStringLiteral("/opt/zorvane/buzzer.wav"))),
        w(k, "NumLockForce", QStringLiteral("0")),
        w(t, "TitleText", QStringLiteral("Home")),
        w(t, "GameName1", QStringLiteral("Court 1")),
        w(t, "GameName2", QStringLiteral("Court 2")),
        w(t, "HomeText1", QStringLiteral("Home")),
        w(t, "HomeText2", QStringLiteral("Home")),
        w(t, "VisitorText1", QStringLiteral("Visitor")),
        w(t, "VisitorText2", QStringLiteral("Visitor")),
        w(p, "HomePic", QString()),
        w(p, "VisitorPic", QString()),
        w(p, "BoardPic", QString()),
        w(p, "LEDType", QStringLiteral("0")),
        w(a, "GamePeriod", QStringLiteral("0")),
        w(k, "IsKeyCode", QStringLiteral("Yes")),
    };
    QCOMPARE(store.writeLog().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const Access &got = store.writeLog().at(i);
        QVERIFY2(got == expected.at(i),
                 qPrintable(QStringLiteral("write %1: %2/%3=\"%4\", expected %5/%6=\"%7\"")
                                .arg(i).arg(got.section, got.key, got.value, expected.at(i).section,
                                            expected.at(i).key, expected.at(i).value)));
    }
    // Saving relies on the record alone and does not look at what the store already holds.
    QVERIFY(store.readLog().isEmpty());
    // One sync, after the last write.
    QCOMPARE(store.syncCount(), 1);
    // A write after the sync would still be counted here, so this also proves that the sync came
    // at the end.
    QCOMPARE(store.unsyncedWrites(), 0);

    // Saved again unchanged, every key is written again.
    QVERIFY(SaveBoardSettings(store, firstRunSettings()));
    // The logs go on from the first save, so two saves make 2 * 34 = 68 writes.
    QCOMPARE(store.writeLog().size(), 2 * expected.size());
    QCOMPARE(store.syncCount(), 2);
}

void tst_BoardSettings::roundTrip_data()
{
    // The two flags give four rows. The memory rows check the conversion to and from text alone;
    // the file rows add the quoting and escaping of the INI format.
    QTest::addColumn<bool>("iniFile");
    QTest::addColumn<bool>("custom");

    QTest::newRow("memory, every field changed") << false << true;
    QTest::newRow("memory, defaults") << false << false;
    QTest::newRow("ini file, every field changed") << true << true;
    QTest::newRow("ini file, defaults") << true << false;
}

// What OK saves is exactly what the next start loads, and saving that again writes the same.
void tst_BoardSettings::roundTrip()
{
    QFETCH(bool, iniFile);
    QFETCH(bool, custom);

    const BoardSettings saved = custom ? customSettings() : firstRunSettings();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("zorvane.ini"));
    MemorySettingsStore memory;

    {
        // The inner block destroys this store before the file is opened again, so the load has to
        // work from what is on disk and not from values held by the object that saved them.
        QSettingsStore ini(file);
        // The cast gives both branches the common base type, so the reference binds to the chosen
        // store itself and not to a copy.
        QVERIFY(SaveBoardSettings(iniFile ? static_cast<SettingsStore &>(ini) : memory, saved));
    }

    // A new store object, as at the next start.
    const QSettingsStore reopened(file);
    const SettingsStore &store = iniFile ? static_cast<const SettingsStore &>(reopened) : memory;
    // A different program folder from the one in the saved records: if the buzzer path were taken
    // from the default instead of the store, it would begin with /elsewhere and the comparison
    // would fail.
    const BoardSettings loaded = LoadBoardSettings(store, QStringLiteral("/elsewhere"));
    COMPARE_SETTINGS(loaded, saved);
    QCOMPARE(store.read(App, QStringLiteral("KeySettings"), QStringLiteral("IsKeyCode"), QString()), QStringLiteral("Yes"));

    // Two empty stores receive the loaded and the original record. Equal logs mean the same keys,
    // texts and order, so repeated loading and saving does not make the settings drift.
    MemorySettingsStore again;
    QVERIFY(SaveBoardSettings(again, loaded));
    MemorySettingsStore first;
    QVERIFY(SaveBoardSettings(first, saved));
    QCOMPARE(again.writeLog(), first.writeLog());
}

// A settings file from a version that stored no key-code marker, as found on disk.
void tst_BoardSettings::iniFileOfOlderVersion()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("zorvane.ini"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Text));
    // With QScoreH1 present but no IsKeyCode, the command keys 32 and 13 are dropped in favour of
    // 83 and 82, while the quick keys 120 and 123 are kept. LEDSelected is missing as well and has
    // to follow FormBack.
    f.write("[ColorSettings]\n"
            "FormBack=8388608\n"
            "ScoreColor=65535\n"
            "[KeySettings]\n"
            "StartStopClockKey=32\n"
            "ResetClockKey=13\n"
            "NumLockForce=1\n"
            "[QuickKeySettings]\n"
            "QScoreH1=120\n"
            "QScoreV2=123\n"
            "[TextSettings]\n"
            "TitleText=Gym\n");
    // Closing writes the buffered text to disk; the store opened next would otherwise find an
    // empty or partial file.
    f.close();

    const QSettingsStore store(file);
    const BoardSettings loaded = LoadBoardSettings(store, Folder);
    // Starts from the first-run record and changes just what the file should bring in, so the
    // fields it does not mention are checked against their defaults.
    BoardSettings expected = firstRunSettings();
    expected.FormBack = 8388608;
    expected.LEDSelected = 8388608;
    expected.ScoreColor = 65535;
    expected.NumLockForce = 1;
    expected.QScoreH1 = 120;
    expected.QScoreV2 = 123;
    expected.TitleText = QStringLiteral("Gym");
    COMPARE_SETTINGS(loaded, expected);
}

void tst_BoardSettings::handEditedCommandKeys_data()
{
    QTest::addColumn<QByteArray>("keyLines");
    QTest::addColumn<QList<int>>("expected");

    // Start/stop, reset, game/clock switch, clear, buzzer, then the quick keys home 1, home 2,
    // visitor 1, visitor 2, as the record orders them.
    const QList<int> defaults{83, 82, 67, 8, 66, 116, 118, 117, 119};
    // Builds an expected list from the defaults by replacing single positions: {{1, 88}} means
    // that reset gets 88 and the other eight keep their defaults.
    const auto with = [&defaults](std::initializer_list<std::pair<int, int>> changes) {
        QList<int> keys = defaults;
        for (const auto &[index, key] : changes)
            keys[index] = key;
        return keys;
    };

    QTest::newRow("every key assignable, none shared")
        << QByteArray("[KeySettings]\nStartStopClockKey=84\nResetClockKey=219\nClockSwitchKey=17\n"
                      "ClearKey=46\nBuzzerKey=222\n"
                      "[QuickKeySettings]\nQScoreH1=114\nQScoreH2=123\nQScoreV1=65\nQScoreV2=36\n")
        << QList<int>{84, 219, 17, 46, 222, 114, 123, 65, 36};
    // Keys without a name: digits and the keys digit entry needs, and the fixed F1 and F2.
    QTest::newRow("start/stop on the 0 key") << QByteArray("[KeySettings]\nStartStopClockKey=48\n") << defaults;
    QTest::newRow("reset on keypad 1") << QByteArray("[KeySettings]\nResetClockKey=97\n") << defaults;
    QTest::newRow("game/clock switch on Space") << QByteArray("[KeySettings]\nClockSwitchKey=32\n") << defaults;
    QTest::newRow("clear on Enter") << QByteArray("[KeySettings]\nClearKey=13\n") << defaults;
    QTest::newRow("buzzer on F1") << QByteArray("[KeySettings]\nBuzzerKey=112\n") << defaults;
    QTest::newRow("quick key on F2") << QByteArray("[QuickKeySettings]\nQScoreH2=113\n") << defaults;
    // 121 is refused as a quick key, so game 2's visitor returns to 119.
    QTest::newRow("quick key on F10") << QByteArray("[QuickKeySettings]\nQScoreV2=121\n") << defaults;
    // F11 has a name, but the board keeps it for full screen.
    QTest::newRow("buzzer on F11") << QByteArray("[KeySettings]\nBuzzerKey=122\n") << defaults;
    QTest::newRow("quick key on keypad plus") << QByteArray("[QuickKeySettings]\nQScoreV1=107\n") << defaults;
    QTest::newRow("quick key on Shift") << QByteArray("[QuickKeySettings]\nQScoreH1=16\n") << defaults;
    // Keys held twice: the command that comes first on the dialog's key pages keeps the key
    // (the Keys page, then game 1's quick keys, then game 2's).
    QTest::newRow("start/stop and reset both on S")
        << QByteArray("[KeySettings]\nStartStopClockKey=83\nResetClockKey=83\n") << defaults;
    QTest::newRow("a quick key on the buzzer's B")
        << QByteArray("[KeySettings]\nBuzzerKey=66\n[QuickKeySettings]\nQScoreH1=66\n") << defaults;
    // Reset keeps 88 because it comes before the buzzer, which returns to its default 66.
    QTest::newRow("reset on X, and the buzzer too")
        << QByteArray("[KeySettings]\nResetClockKey=88\nBuzzerKey=88\n") << with({{1, 88}});
    // The default is held by another command: the first key of the table that no command
    // holds and none has as its default (Ctrl, then Pause/Break, ...).
    QTest::newRow("start/stop on 0, reset on S")
        << QByteArray("[KeySettings]\nStartStopClockKey=48\nResetClockKey=83\n") << with({{0, 17}, {1, 83}});
    // Start/stop and reset are both refused, and their defaults 83 and 82 are held by the switch
    // and buzzer commands. Start/stop takes 17 first, which leaves 19 for reset.
    QTest::newRow("two defaults taken")
        << QByteArray("[KeySettings]\nStartStopClockKey=48\nResetClockKey=49\nClockSwitchKey=83\nBuzzerKey=82\n")
        << with({{0, 17}, {1, 19}, {2, 83}, {4, 82}});
    // Clear has moved to 46, so no command holds 8. It is passed over all the same because it is
    // clear's default, and start/stop gets 17.
    QTest::newRow("Backspace is free but is the clear key's default")
        << QByteArray("[KeySettings]\nStartStopClockKey=48\nResetClockKey=83\nClearKey=46\n")
        << with({{0, 17}, {1, 83}, {3, 46}});
    // Start/stop holds 17 by the user's choice. Reset loses the shared key, finds its default 82
    // held by the buzzer, and must skip 17 to arrive at 19.
    QTest::newRow("the first free key is taken by hand")
        << QByteArray("[KeySettings]\nStartStopClockKey=17\nResetClockKey=17\nBuzzerKey=82\n")
        << with({{0, 17}, {1, 19}, {4, 82}});
    // Game 1's quick keys come before game 2's, although H2 precedes V1 in the record. V1
    // therefore keeps 117 and H2 returns to 118.
    QTest::newRow("game 2 home and game 1 visitor on F6")
        << QByteArray("[QuickKeySettings]\nQScoreH2=117\nQScoreV1=117\n") << defaults;
    // The file does not mention H2, whose value is thus the default 118, but V1 comes first and
    // keeps that key. H2 cannot fall back to 118 either and gets 17.
    QTest::newRow("game 1 visitor on game 2 home's F7")
        << QByteArray("[QuickKeySettings]\nQScoreV1=118\n") << with({{6, 17}, {7, 118}});
    // Since 48 is refused for each command, no default is held by another one and all nine return
    // to their own.
    QTest::newRow("every key on 0")
        << QByteArray("[KeySettings]\nStartStopClockKey=48\nResetClockKey=48\nClockSwitchKey=48\nClearKey=48\n"
                      "BuzzerKey=48\n[QuickKeySettings]\nQScoreH1=48\nQScoreH2=48\nQScoreV1=48\nQScoreV2=48\n")
        << defaults;
}

// A settings file edited by hand cannot break the keyboard: a command key that the key
// assignment would refuse falls back, and the rest of the file loads as written.
void tst_BoardSettings::handEditedCommandKeys()
{
    QFETCH(QByteArray, keyLines);
    QFETCH(QList<int>, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Zorvane.conf"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Text));
    // Sections may come twice in a hand-made file; the later lines add to the earlier.
    f.write("[ColorSettings]\nScoreColor=65535\nLEDSelectedWidth=3\n"
            "[KeySettings]\nIsKeyCode=Yes\nNumLockForce=1\n"
            "[QuickKeySettings]\nQScoreH1=116\n"
            "[TextSettings]\nTitleText=Gym\n");
    // Appended after a fixed beginning that has IsKeyCode=Yes and QScoreH1=116. Those two keep the
    // migrations from resetting keys, so what is tested is the repair alone. A row that sets
    // QScoreH1 itself overrides the 116.
    f.write(keyLines);
    f.close();

    const QSettingsStore store(file);
    const BoardSettings loaded = LoadBoardSettings(store, Folder);
    QCOMPARE(nineKeys(loaded), expected);
    // Guards the table of rows: nine different values must be expected, since two commands on one
    // key is what the repair has to prevent.
    QCOMPARE(QSet<int>(expected.cbegin(), expected.cend()).size(), 9);

    BoardSettings rest = firstRunSettings();
    rest.ScoreColor = 65535;
    rest.LEDSelectedWidth = 3;
    rest.NumLockForce = 1;
    rest.TitleText = QStringLiteral("Gym");
    // The keys were compared above, so they are copied from the loaded record. The final
    // comparison then concerns just the other fields, which must be as the file has them or at
    // their defaults.
    rest.StartStopClockKey = loaded.StartStopClockKey;
    rest.ResetClockKey = loaded.ResetClockKey;
    rest.ClockSwitchKey = loaded.ClockSwitchKey;
    rest.ClearKey = loaded.ClearKey;
    rest.BuzzerKey = loaded.BuzzerKey;
    rest.QScoreH1 = loaded.QScoreH1;
    rest.QScoreH2 = loaded.QScoreH2;
    rest.QScoreV1 = loaded.QScoreV1;
    rest.QScoreV2 = loaded.QScoreV2;
    COMPARE_SETTINGS(loaded, rest);
}

// The store's failure comes back from the save, with the store's own words for it.
void tst_BoardSettings::failedSaveIsReported()
{
    MemorySettingsStore store;
    const SettingsStore::SyncError failure{QStringLiteral("/home/op/.config/Zorvane/Zorvane.conf"),
                                           QStringLiteral("No space left on device")};
    // From here on syncs fail with this error, while writes are still accepted, so the save
    // reaches its sync before it can learn of the failure.
    store.failSyncs(failure);
    QVERIFY(!SaveBoardSettings(store, customSettings()));
    QCOMPARE(store.syncError(), failure);
    // Every key was handed to the store before it was asked to keep them.
    QCOMPARE(store.syncCount(), 1);
    // The 33 fields and the IsKeyCode marker, 34 writes in all.
    QCOMPARE(store.writeCount(), fields(customSettings()).size() + 1);

    // An empty error makes syncs succeed again. The next save must then return true and leave no
    // trace of the earlier failure.
    store.failSyncs({});
    QVERIFY(SaveBoardSettings(store, customSettings()));
    QCOMPARE(store.syncError(), SettingsStore::SyncError());
}

// On disk: a folder where the settings file should be. The save says so and nothing is lost.
void tst_BoardSettings::failedSaveOnDisk()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Zorvane.conf"));
    // Makes a folder with the settings file's own name. The folder inside it lets the test see
    // afterwards that the failed save has not removed or replaced what was there.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Zorvane.conf/inside")));

    QSettingsStore store(file);
    QVERIFY(!SaveBoardSettings(store, customSettings()));
    QCOMPARE(store.syncError().location, file);
    // The reason must be the system's own text for EISDIR, the error for writing to a path that is
    // a directory. It is built at run time because the wording depends on the platform and
    // language.
    QCOMPARE(store.syncError().reason, qt_error_string(EISDIR));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("Zorvane.conf/inside"))).isDir());
    // Hidden entries are listed too, so a temporary or lock file left behind by the failed save
    // would show up.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Zorvane.conf")});

    // Once the folder is gone, the next save writes the file.
    QVERIFY(QDir(file).removeRecursively());
    // The same store object is used again on purpose: an earlier failure must not stop it from
    // saving once the obstacle is gone.
    QVERIFY(SaveBoardSettings(store, customSettings()));
    // Reads through a new store, so the values come from the file and not from those the first
    // store still holds in memory.
    COMPARE_SETTINGS(LoadBoardSettings(QSettingsStore(file), Folder), customSettings());
}

QTEST_MAIN(tst_BoardSettings)
#include "tst_boardsettings.moc"
