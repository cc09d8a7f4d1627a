#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QLockFile;

// The game journal's file, and the lock beside it that one run of the program holds at a
// time. Writes go through a temporary file that replaces the journal only once it is whole,
// so a crash part-way leaves the journal that was there before.
class JournalFile
{
public:
    // The file name the program's journal has in its folder.
    static constexpr const char *FileName = "gamejournal.json";
    // A journal is a few hundred bytes; a file much larger is not one and is not read.
    static constexpr qint64 MaxSize = 64 * 1024;

    explicit JournalFile(const QString &filePath);
    ~JournalFile();
    Q_DISABLE_COPY_MOVE(JournalFile)

    // The journal in the user's state folder (the local data folder where Qt knows no state
    // folder), or an empty path when the system names no such folder.
    static QString defaultFilePath();

    QString filePath() const { return m_filePath; }

    // Takes the lock. False, with *error saying why, while another running program holds it
    // or when the lock cannot be made; a lock left by a program that no longer runs is taken
    // over.
    bool lock(QString *error = nullptr);
    bool isLocked() const;

    enum class ReadResult { Missing, Read, Failed };
    // Reads the whole journal, or says why not (a folder in its place, no permission, too
    // large to be a journal).
    ReadResult read(QByteArray *data, QString *error) const;
    // Replaces the journal with data, creating its folder when needed.
    bool write(const QByteArray &data, QString *error);
    // Removes the journal; false when it is there and stays. A folder in its place is left.
    bool remove(QString *error = nullptr);

private:
    QString m_filePath;
    std::unique_ptr<QLockFile> m_lock;
};
