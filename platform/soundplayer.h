#pragma once

#include "platform/platform_export.h"

#include <QObject>
#include <QString>

// A multimedia player driven by command texts, as the board's hidden buzzer player is:
// "Open", "Play", "Stop", "Prev" (rewind) and "Close" act on the file named by FileName.
// Done() is the completion notice that follows every "Play", also when playing could not
// start, so a caller waiting for it is never left waiting for good.
class PLATFORM_EXPORT SoundPlayer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString FileName READ fileName WRITE setFileName)
    Q_PROPERTY(QString Command READ command WRITE setCommand)

public:
    explicit SoundPlayer(QObject *parent = nullptr);
    ~SoundPlayer() override;

    QString fileName() const { return m_fileName; }
    virtual void setFileName(const QString &fileName) { m_fileName = fileName; }
    QString command() const { return m_command; }
    // Carries out the command at once; unknown commands are ignored.
    void setCommand(const QString &command);

    // The codes Done() carries: how the Play it reports on ended.
    enum NotifyCode {
        NotifySuccessful = 1, // the sound played to its end
        NotifySuperseded = 2, // a new Play started over
        NotifyAborted = 4,    // Stop, Open or Close ended it
        NotifyFailure = 8,    // it could not be played at all
    };
    Q_ENUM(NotifyCode)

signals:
    void Done(int notifyCode);

protected:
    virtual void open() = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void rewind() = 0;
    virtual void close() = 0;

private:
    QString m_fileName;
    QString m_command;
};

// Length in milliseconds of the sound in a PCM wave file, from its header; -1 when the
// file cannot be read as one. A data chunk longer than the file counts only what is there.
PLATFORM_EXPORT qint64 waveFileDurationMs(const QString &path);

// Plays through Qt Multimedia's QSoundEffect. Reports completion when the sound ends, at
// once when it cannot be played, and after the sound's length plus a margin when the
// device never says it has finished (as happens with no audio device at all).
PLATFORM_EXPORT SoundPlayer *createSoundPlayer(QObject *parent = nullptr);
