/*
 * Runs JournalFile on real files inside a temporary folder that is new for each test. The tests
 * follow a journal from missing to written, replaced and removed, then put obstacles in its way to
 * see that reads and writes fail with an error text and leave the obstacles as they were. The last
 * two cover the lock, which one JournalFile at a time may hold and which a dead process must not
 * keep.
 */
#include "scoreboard/journalfile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

class tst_JournalFile : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so that init can put in a new folder for each test. Destroying the object
    // deletes the folder with its contents, so tests do not see each other's files.
    std::unique_ptr<QTemporaryDir> dir;

    QString path(const QString &name) const { return dir->filePath(name); }

    // A partial write counts as failure too, because the number of bytes written is compared with
    // the size of the content.
    [[nodiscard]] static bool writeFile(const QString &name, const QByteArray &content)
    {
        QFile f(name);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
    }
    // A file that cannot be opened gives the same empty array as an empty file, so this is only
    // useful for comparing with content that is not empty.
    static QByteArray contentOf(const QString &name)
    {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void init() { dir = std::make_unique<QTemporaryDir>(); }
    void cleanup() { dir.reset(); }

    void writesCreatingItsFolderAndReadsBack()
    {
        JournalFile file(path(QStringLiteral("state/zorvane/gamejournal.json")));
        QByteArray data;
        QString error;
        // A journal that does not exist yet has its own result, apart from Failed, so a first
        // start can be told from a read error.
        QCOMPARE(file.read(&data, &error), JournalFile::ReadResult::Missing);
        // Neither state nor zorvane exists at this point; the write has to create both levels.
        QVERIFY(file.write("first", &error));
        QVERIFY(file.write("second", &error));
        QCOMPARE(file.read(&data, &error), JournalFile::ReadResult::Read);
        QCOMPARE(data, QByteArray("second"));
        // Nothing but the journal is left in its folder: the temporary file became it.
        QCOMPARE(QDir(path(QStringLiteral("state/zorvane"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("gamejournal.json")});
        QVERIFY(file.remove());
        QCOMPARE(file.read(&data, &error), JournalFile::ReadResult::Missing);
        // Removing a journal that is already gone counts as success.
        QVERIFY(file.remove());
    }

    void defaultPathIsPerUser()
    {
        const QString p = JournalFile::defaultFilePath();
        QVERIFY(p.endsWith(QLatin1String("/gamejournal.json")));
        QVERIFY(p.startsWith(QDir::homePath()) || p.startsWith(qEnvironmentVariable("XDG_DATA_HOME"))
                || p.startsWith(qEnvironmentVariable("XDG_STATE_HOME")));
    }

    void whatIsNoJournalIsNotRead_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("a folder in its place") << QStringLiteral("folder");
        QTest::newRow("larger than a journal can be") << QStringLiteral("large");
    }

    void whatIsNoJournalIsNotRead()
    {
        QFETCH(QString, what);
        const QString p = path(QStringLiteral("gamejournal.json"));
        // The large file is MaxSize + 1 bytes, the smallest size over the limit, so an off-by-one
        // in the size check would show.
        if (what == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(p));
        else
            QVERIFY(writeFile(p, QByteArray(JournalFile::MaxSize + 1, ' ')));
        JournalFile file(p);
        QByteArray data;
        QString error;
        QCOMPARE(file.read(&data, &error), JournalFile::ReadResult::Failed);
        QVERIFY(!error.isEmpty());
        QVERIFY(data.isEmpty());
    }

    void failedWriteLeavesWhatWasThere_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("a folder where the journal goes") << QStringLiteral("folder");
        QTest::newRow("a file where its folder goes") << QStringLiteral("file");
    }

    // The last check counts plain files only. The folder case leaves none, since gamejournal.json
    // is a directory there, and the file case leaves just the one named state.
    void failedWriteLeavesWhatWasThere()
    {
        QFETCH(QString, what);
        QString journal;
        if (what == QLatin1String("folder")) {
            journal = path(QStringLiteral("gamejournal.json"));
            // With a folder inside it, the directory in the journal's place is not empty. If a
            // failed write or remove cleared it away, the checks below would notice.
            QVERIFY(QDir().mkpath(journal + QStringLiteral("/inside")));
        } else {
            // A plain file named state keeps a folder of that name from being created, so the
            // write fails before there is a place for the journal.
            QVERIFY(writeFile(path(QStringLiteral("state")), "not a folder"));
            journal = path(QStringLiteral("state/gamejournal.json"));
        }
        JournalFile file(journal);
        QString error;
        QVERIFY(!file.write("{}", &error));
        QVERIFY(!error.isEmpty());
        if (what == QLatin1String("folder")) {
            QVERIFY(QFileInfo(journal + QStringLiteral("/inside")).isDir());
            QVERIFY(!file.remove(&error));
            QVERIFY(QFileInfo(journal).isDir());
        } else {
            QCOMPARE(contentOf(path(QStringLiteral("state"))), QByteArray("not a folder"));
        }
        // No temporary file is left behind.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden).size(), what == QLatin1String("file") ? 1 : 0);
    }

    void oneRunHoldsTheLock()
    {
        const QString p = path(QStringLiteral("gamejournal.json"));
        // On the heap so that reset can destroy it in mid-test: destruction alone has to release
        // the lock, as no unlock is called.
        auto first = std::make_unique<JournalFile>(p);
        // Both objects belong to the same process, so the lock has to tell holders apart by object
        // and not just by process number.
        JournalFile second(p);
        QVERIFY(first->lock());
        QVERIFY(first->isLocked());
        QVERIFY(!second.lock());
        QVERIFY(!second.isLocked());
        first.reset();
        QVERIFY(second.lock());
    }

    void lockOfAProgramNoLongerRunningIsTakenOver()
    {
        // A process that has ended leaves its number free: its lock is stale.
        QProcess gone;
        gone.start(QStringLiteral("true"));
        QVERIFY(gone.waitForStarted());
        // Read before waitForFinished, because QProcess reports 0 once the process has ended.
        const qint64 deadPid = gone.processId();
        QVERIFY(deadPid > 0);
        QVERIFY(gone.waitForFinished());
        const QString p = path(QStringLiteral("gamejournal.json"));
        // The lock file holds the process number, a program name and the host name, one to a line.
        // The host name has to be this machine's, since a process number can only be looked up on
        // the machine it belongs to.
        QVERIFY(writeFile(p + QStringLiteral(".lock"),
                          QByteArray::number(deadPid) + "\nzorvane\n" + QSysInfo::machineHostName().toUtf8() + "\n"));
        JournalFile file(p);
        QVERIFY(file.lock());
    }
};

QTEST_GUILESS_MAIN(tst_JournalFile)
#include "tst_journalfile.moc"
