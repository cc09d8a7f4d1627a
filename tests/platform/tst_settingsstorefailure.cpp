#include "platform/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// Settings that cannot be written, for real on disk, for each cause an operator may meet.
// The store says which file and the system's reason, the file stays as it was byte for
// byte, nothing is left beside it, and once the cause is gone the next sync writes.
//
// Permission bits do not stop root, so as root the permission cases write as the user
// "nobody". The full disk and the read-only file system are small tmpfs mounts in a mount
// namespace of this test's own, which needs root; without it those rows are skipped.

namespace {

const QString App = QStringLiteral("Zorvane");
constexpr uid_t Nobody = 65534;

enum Cause {
    ReadOnlyFile,
    ReadOnlyFolder,
    MissingFolderInReadOnlyFolder,
    DamagedFileInReadOnlyFolder,
    FolderInPlaceOfFile,
    FullDisk,
    ReadOnlyFileSystem,
};

QByteArray contents(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

[[nodiscard]] bool writeFile(const QString &file, const QByteArray &data)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size() && f.flush();
}

[[nodiscard]] bool setMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Fills the file system that holds folder until it has no room left.
[[nodiscard]] bool fill(const QString &folder)
{
    QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly))
        return false;
    const QByteArray block(1024, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    return filler.error() != QFileDevice::NoError;
}

// A file system mounted for one test, unmounted when the test ends, before its folder goes.
class Mount
{
public:
    Mount() = default;
    ~Mount()
    {
        if (!m_point.isEmpty())
            ::umount2(QFile::encodeName(m_point).constData(), MNT_DETACH);
    }
    Q_DISABLE_COPY_MOVE(Mount)

    [[nodiscard]] bool tmpfs(const QString &point)
    {
        if (::mount("tmpfs", QFile::encodeName(point).constData(), "tmpfs", 0, "size=64k,mode=0777") != 0)
            return false;
        m_point = point;
        return true;
    }

private:
    QString m_point;
};

// While it lives, file access is an ordinary user's when the test runs as root.
class AsOrdinaryUser
{
public:
    explicit AsOrdinaryUser(bool wanted)
        : m_switched(wanted && ::geteuid() == 0)
    {
        if (m_switched && (::setresgid(Nobody, Nobody, 0) != 0 || ::setresuid(Nobody, Nobody, 0) != 0))
            qFatal("could not become nobody");
    }
    ~AsOrdinaryUser()
    {
        if (m_switched && (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0))
            qFatal("could not become root again");
    }
    Q_DISABLE_COPY_MOVE(AsOrdinaryUser)

private:
    bool m_switched;
};

} // namespace

class tst_SettingsStoreFailure : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void failedSync_data();
    void failedSync();

private:
    bool m_privateMounts = false;
};

void tst_SettingsStoreFailure::initTestCase()
{
    // Mounts made after this are seen by this process only, and vanish with it.
    m_privateMounts = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0
        && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

void tst_SettingsStoreFailure::failedSync_data()
{
    QTest::addColumn<int>("cause");
    QTest::addColumn<int>("error");

    QTest::newRow("read-only file") << int(ReadOnlyFile) << EACCES;
    QTest::newRow("read-only folder") << int(ReadOnlyFolder) << EACCES;
    QTest::newRow("missing folder in a read-only folder") << int(MissingFolderInReadOnlyFolder) << EACCES;
    // The damaged file leaves QSettings reporting that instead of the failed write.
    QTest::newRow("damaged file in a read-only folder") << int(DamagedFileInReadOnlyFolder) << EACCES;
    QTest::newRow("a folder where the file should be") << int(FolderInPlaceOfFile) << EISDIR;
    QTest::newRow("full disk") << int(FullDisk) << ENOSPC;
    QTest::newRow("read-only file system") << int(ReadOnlyFileSystem) << EROFS;
}

void tst_SettingsStoreFailure::failedSync()
{
    QFETCH(int, cause);
    QFETCH(int, error);

    const bool needsMount = cause == FullDisk || cause == ReadOnlyFileSystem;
    if (needsMount && !m_privateMounts)
        QSKIP("mounting a small file system needs root");
    const bool asUser = cause == ReadOnlyFile || cause == ReadOnlyFolder || cause == MissingFolderInReadOnlyFolder
        || cause == DamagedFileInReadOnlyFolder;

    QTemporaryDir base;
    QVERIFY(base.isValid());
    // Open to the ordinary user the permission cases write as.
    QVERIFY(setMode(base.path(), 0777));
    const QString folder = base.filePath(QStringLiteral("config"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(setMode(folder, 0777));
    Mount mounted;
    if (needsMount)
        QVERIFY(mounted.tmpfs(folder));
    QString file = QDir(folder).filePath(QStringLiteral("Zorvane.conf"));
    QByteArray before = "[TextSettings]\nTitleText=Before\n";

    switch (Cause(cause)) {
    case ReadOnlyFile:
        QVERIFY(writeFile(file, before));
        QVERIFY(setMode(file, 0444));
        break;
    case ReadOnlyFolder:
        QVERIFY(writeFile(file, before));
        QVERIFY(setMode(file, 0666));
        QVERIFY(setMode(folder, 0555));
        break;
    case MissingFolderInReadOnlyFolder:
        file = QDir(folder).filePath(QStringLiteral("Zorvane/Zorvane.conf"));
        before.clear();
        QVERIFY(setMode(folder, 0555));
        break;
    case DamagedFileInReadOnlyFolder:
        before += "a line that is no setting\n";
        QVERIFY(writeFile(file, before));
        QVERIFY(setMode(file, 0666));
        QVERIFY(setMode(folder, 0555));
        break;
    case FolderInPlaceOfFile:
        before.clear();
        QVERIFY(QDir().mkpath(file));
        break;
    case FullDisk:
        QVERIFY(writeFile(file, before));
        QVERIFY(fill(folder));
        break;
    case ReadOnlyFileSystem:
        QVERIFY(writeFile(file, before));
        QVERIFY(::mount(nullptr, QFile::encodeName(folder).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0);
        break;
    }
    const QStringList entriesBefore = entries(folder);
    const bool existed = QFileInfo(file).isFile();

    QSettingsStore store(file);
    // Read first, as the program does at start.
    QCOMPARE(store.read(App, QStringLiteral("TextSettings"), QStringLiteral("TitleText"), QStringLiteral("none")),
             QLatin1String(existed ? "Before" : "none"));
    bool synced = true;
    SettingsStore::SyncError failure;
    {
        AsOrdinaryUser user(asUser);
        store.write(App, QStringLiteral("TextSettings"), QStringLiteral("TitleText"), QStringLiteral("After"));
        store.write(App, QStringLiteral("KeySettings"), QStringLiteral("IsKeyCode"), QStringLiteral("Yes"));
        synced = store.sync();
        failure = store.syncError();
    }
    QVERIFY(!synced);
    QCOMPARE(failure.location, file);
    QCOMPARE(failure.reason, qt_error_string(error));
    if (existed)
        QCOMPARE(contents(file), before);
    QCOMPARE(entries(folder), entriesBefore);
    // The writes that failed are still the store's.
    QCOMPARE(store.read(App, QStringLiteral("TextSettings"), QStringLiteral("TitleText"), QStringLiteral("none")),
             QStringLiteral("After"));

    // The cause goes away; the next sync writes what failed before.
    switch (Cause(cause)) {
    case ReadOnlyFile:
        QVERIFY(setMode(file, 0666));
        break;
    case ReadOnlyFolder:
    case MissingFolderInReadOnlyFolder:
    case DamagedFileInReadOnlyFolder:
        QVERIFY(setMode(folder, 0777));
        break;
    case FolderInPlaceOfFile:
        QVERIFY(QDir(file).removeRecursively());
        break;
    case FullDisk:
        QVERIFY(QFile::remove(QDir(folder).filePath(QStringLiteral("filler"))));
        break;
    case ReadOnlyFileSystem:
        QVERIFY(::mount(nullptr, QFile::encodeName(folder).constData(), nullptr, MS_REMOUNT, nullptr) == 0);
        break;
    }
    {
        AsOrdinaryUser user(asUser);
        synced = store.sync();
        failure = store.syncError();
    }
    QVERIFY(synced);
    QCOMPARE(failure, SettingsStore::SyncError());
    const QSettingsStore reopened(file);
    QCOMPARE(reopened.read(App, QStringLiteral("TextSettings"), QStringLiteral("TitleText"), QStringLiteral("none")),
             QStringLiteral("After"));
    QCOMPARE(reopened.read(App, QStringLiteral("KeySettings"), QStringLiteral("IsKeyCode"), QStringLiteral("No")),
             QStringLiteral("Yes"));
}

QTEST_MAIN(tst_SettingsStoreFailure)
#include "tst_settingsstorefailure.moc"
