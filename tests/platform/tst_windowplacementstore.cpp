/*
 * Checks that QSettingsPlacementStore saves and loads window placements, using an INI file in a
 * temporary directory. Some tests save and then load through a new store; others write the file's
 * text by hand and only load, which pins the format on disk as well. That file is the state the
 * tests share, and cleanup() removes it after each test function and each data row, so none sees
 * what another left. The store without a path is only asked for its location, so the user's own
 * settings stay untouched.
 */
#include "platform/windowplacementstore.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Lets a placement travel in a QVariant, which is how a test data column holds its values.
Q_DECLARE_METATYPE(WindowPlacement)

namespace {
const QString Board = QStringLiteral("Board");
}

class tst_WindowPlacementStore : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString file() const { return m_dir.filePath(QStringLiteral("placement.ini")); }

    // Truncation leaves nothing of a longer earlier text. The result is true only if the file
    // opened and took every byte; the file closes on return, so the text is on disk before a store
    // reads it.
    [[nodiscard]] bool writeFile(const QByteArray &text) const
    {
        QFile f(file());
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
    }

private slots:
    void cleanup() { QFile::remove(file()); }

    void nothingSavedGivesNothing()
    {
        const QSettingsPlacementStore store(file());
        QVERIFY(!store.load(Board));
        // Loading must not create the file as a side effect.
        QVERIFY(!QFile::exists(file()));
    }

    void savedPlacementComesBack_data()
    {
        QTest::addColumn<WindowPlacement>("placement");
        QTest::newRow("normal") << WindowPlacement{QStringLiteral("HDMI-1"), WindowPlacement::Normal, QRect(200, 150, 800, 600)};
        QTest::newRow("maximised") << WindowPlacement{QStringLiteral("eDP-1"), WindowPlacement::Maximized, QRect(0, 0, 1280, 917)};
        // Negative coordinates are valid: a screen to the left of or above the primary one has
        // them.
        QTest::newRow("full screen, left of the primary")
            << WindowPlacement{QStringLiteral("DP-2"), WindowPlacement::FullScreen, QRect(-40, -10, 632, 453)};
        // A null rectangle stands for a missing normal place and must come back as equal to
        // QRect(), while the state and the screen are kept.
        QTest::newRow("no normal place") << WindowPlacement{QStringLiteral("VGA-1"), WindowPlacement::Maximized, QRect()};
        QTest::newRow("screen name with blanks and slash")
            << WindowPlacement{QStringLiteral("Dell U2412M / left"), WindowPlacement::Normal, QRect(1, 2, 3, 4)};
    }

    // Through a new store on the same file, as at the next start.
    void savedPlacementComesBack()
    {
        // The inner scope destroys the first store before the second is made, so the loaded value
        // cannot come from something kept in the first object. The last check asks for another
        // window name, which must find nothing in the same file.
        QFETCH(WindowPlacement, placement);
        {
            QSettingsPlacementStore store(file());
            QVERIFY(store.save(Board, placement));
        }
        const QSettingsPlacementStore store(file());
        const std::optional<WindowPlacement> loaded = store.load(Board);
        QVERIFY(loaded);
        QCOMPARE(*loaded, placement);
        QVERIFY(!store.load(QStringLiteral("Help")));
    }

    // A later save replaces the place, also by none.
    void laterSaveReplaces()
    {
        QSettingsPlacementStore store(file());
        QVERIFY(store.save(Board, {QStringLiteral("A"), WindowPlacement::Normal, QRect(5, 6, 700, 500)}));
        // This placement has no rectangle. If the second save left the old keys in the file, the
        // load would bring back 5, 6, 700, 500 and the comparison would fail.
        const WindowPlacement second{QStringLiteral("B"), WindowPlacement::FullScreen, QRect()};
        QVERIFY(store.save(Board, second));
        QCOMPARE(*QSettingsPlacementStore(file()).load(Board), second);
    }

    void handEditedFile_data()
    {
        // Where loads is false, the state and normal columns are placeholders that
        // handEditedFile() does not look at.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<int>("state");
        QTest::addColumn<QRect>("normal");
        const QByteArray place = "Left=10\nTop=20\nWidth=800\nHeight=600\n";
        QTest::newRow("as written") << "[Board]\nScreen=X\nState=Normal\n" + place << true << int(WindowPlacement::Normal)
                                    << QRect(10, 20, 800, 600);
        // The state is essential: unknown, in the wrong case or absent, it makes the whole
        // placement unusable. A bad rectangle costs only the rectangle, as the rows further down
        // show.
        QTest::newRow("unknown state") << "[Board]\nScreen=X\nState=Sideways\n" + place << false << 0 << QRect();
        QTest::newRow("state in lower case") << "[Board]\nScreen=X\nState=normal\n" + place << false << 0 << QRect();
        QTest::newRow("no state") << "[Board]\nScreen=X\n" + place << false << 0 << QRect();
        QTest::newRow("width not a number")
            << QByteArray("[Board]\nScreen=X\nState=Maximized\nLeft=10\nTop=20\nWidth=wide\nHeight=600\n") << true
            << int(WindowPlacement::Maximized) << QRect();
        QTest::newRow("zero height")
            << QByteArray("[Board]\nScreen=X\nState=FullScreen\nLeft=10\nTop=20\nWidth=800\nHeight=0\n") << true
            << int(WindowPlacement::FullScreen) << QRect();
        // A number can be readable and still out of range: 99999999 drops the rectangle, but the
        // state and the screen name are kept.
        QTest::newRow("beyond any screen")
            << QByteArray("[Board]\nScreen=X\nState=Normal\nLeft=99999999\nTop=20\nWidth=800\nHeight=600\n") << true
            << int(WindowPlacement::Normal) << QRect();
        QTest::newRow("blanks around numbers")
            << QByteArray("[Board]\nScreen=X\nState=Normal\nLeft= -5 \nTop=20\nWidth=800\nHeight=600\n") << true
            << int(WindowPlacement::Normal) << QRect(-5, 20, 800, 600);
        // The length is given because the data starts with a NUL byte, at which a plain C string
        // would end.
        QTest::newRow("not an INI file at all") << QByteArray("\x00\xff\xfe garbage [[[ ===", 18) << false << 0 << QRect();
    }

    // Whatever the file holds, loading gives a placement a window can take, or none.
    void handEditedFile()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, loads);
        QFETCH(int, state);
        QFETCH(QRect, normal);
        QVERIFY(writeFile(text));
        const std::optional<WindowPlacement> loaded = QSettingsPlacementStore(file()).load(Board);
        QCOMPARE(bool(loaded), loads);
        if (loaded) {
            QCOMPARE(int(loaded->state), state);
            QCOMPARE(loaded->normal, normal);
            // Holds for the rows with a rejected rectangle too: the window can still go to its
            // screen.
            QCOMPARE(loaded->screen, QStringLiteral("X"));
        }
    }

    // Its own file beside the board settings, never inside them.
    void nativeStoreIsAFileOfItsOwn()
    {
#ifndef Q_OS_LINUX
        QSKIP("the native store is a file on Linux only");
#endif
        const QSettingsPlacementStore store;
        const QString location = store.location();
        QVERIFY2(location.endsWith(QStringLiteral("/Zorvane/WindowPlacement.conf")), qPrintable(location));
        QVERIFY(location.startsWith(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))));
    }

    void unwritableFileIsReported()
    {
        // A directory under the file's name makes the save fail even for a user whom file
        // permissions would not stop. It is taken away by rmdir(), since cleanup() removes files
        // and not directories; rmdir() also needs it empty, so the failed save left nothing
        // inside.
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("placement.ini")));
        QSettingsPlacementStore store(file());
        QVERIFY(!store.save(Board, {QStringLiteral("X"), WindowPlacement::Normal, QRect(0, 0, 10, 10)}));
        QVERIFY(QDir(m_dir.path()).rmdir(QStringLiteral("placement.ini")));
    }
};

// Nothing here needs a window or a display, so a core application is enough.
QTEST_GUILESS_MAIN(tst_WindowPlacementStore)
#include "tst_windowplacementstore.moc"
