/*
 * Locks, reads, replaces and removes one file on disk. lock() must succeed before the other
 * operations, since read, write and remove don't check it themselves. A file that isn't there
 * counts as a normal state for reading and removing, not as a failure. lock and remove accept a
 * null error pointer, while read and write need a real one.
 */
#include "scoreboard/journalfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

JournalFile::JournalFile(const QString &filePath)
    : m_filePath(filePath)
{
}

// Defined here because destroying the unique_ptr needs the full QLockFile type; doing so releases
// a held lock.
JournalFile::~JournalFile() = default;

QString JournalFile::defaultFilePath()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::StateLocation);
#else
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
#endif
    // QDir with an empty path means the current directory, so an unknown folder must not reach it.
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QLatin1String(FileName));
}

bool JournalFile::lock(QString *error)
{
    if (isLocked())
        return true;
    const QFileInfo info(m_filePath);
    if (!QDir().mkpath(info.absolutePath())) {
        if (error)
            *error = QStringLiteral("cannot create the folder %1").arg(info.absolutePath());
        return false;
    }
    m_lock = std::make_unique<QLockFile>(m_filePath + QLatin1String(".lock"));
    // Held for the whole run: only a holder that no longer runs makes a lock stale, never
    // its age.
    m_lock->setStaleLockTime(0);
    // Zero means one attempt without waiting, so a second program isn't held up at its start.
    if (m_lock->tryLock(0))
        return true;
    if (error) {
        *error = m_lock->error() == QLockFile::LockFailedError
            ? QStringLiteral("another running Zorvane keeps it")
            : QStringLiteral("cannot create its lock file %1").arg(m_lock->fileName());
    }
    // Dropped only after the error texts above have been taken from it.
    m_lock.reset();
    return false;
}

bool JournalFile::isLocked() const
{
    return m_lock && m_lock->isLocked();
}

JournalFile::ReadResult JournalFile::read(QByteArray *data, QString *error) const
{
    const QFileInfo info(m_filePath);
    // exists() follows links, so a link to nothing would look missing; the second test sends it on
    // to be refused as "not a file".
    if (!info.exists() && !info.isSymLink())
        return ReadResult::Missing;
    if (!info.isFile()) {
        *error = QStringLiteral("not a file");
        return ReadResult::Failed;
    }
    if (info.size() > MaxSize) {
        *error = QStringLiteral("larger than %1 bytes").arg(MaxSize);
        return ReadResult::Failed;
    }
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return ReadResult::Failed;
    }
    // Read no more than a journal can hold, whatever the file grew to meanwhile.
    *data = file.read(MaxSize + 1);
    // The one extra byte tells a file of exactly 65536 bytes, which is accepted, from a longer
    // one.
    if (data->size() > MaxSize) {
        *error = QStringLiteral("larger than %1 bytes").arg(MaxSize);
        return ReadResult::Failed;
    }
    return ReadResult::Read;
}

// Uses no member but the path, and leaves the lock object alone.
bool JournalFile::write(const QByteArray &data, QString *error)
{
    const QFileInfo info(m_filePath);
    if (!QDir().mkpath(info.absolutePath())) {
        *error = QStringLiteral("cannot create the folder %1").arg(info.absolutePath());
        return false;
    }
    QSaveFile file(m_filePath);
    // A short write counts as a failure. The old journal is replaced only in commit(), so a
    // failure before it leaves that journal as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

bool JournalFile::remove(QString *error)
{
    const QFileInfo info(m_filePath);
    // A link to nothing still occupies the name, so it goes on to be removed.
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isDir()) {
        if (error)
            *error = QStringLiteral("a folder is in its place");
        return false;
    }
    QFile file(m_filePath);
    if (file.remove())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}
