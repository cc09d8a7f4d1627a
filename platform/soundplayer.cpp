/*
 * Turns command texts into calls on the player's virtual methods, and works out how long a wave
 * file plays without decoding it. Commands match in upper or lower case and are carried out before
 * setCommand() returns. The duration reader walks the file's chunks, carrying the byte rate from
 * the format chunk to the data chunk, where it stops.
 */
#include "platform/soundplayer.h"

#include <QFile>
#include <QtEndian>

SoundPlayer::SoundPlayer(QObject *parent)
    : QObject(parent)
{
}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::setCommand(const QString &command)
{
    // Stored before the call, so command() already gives the new text inside the method it starts;
    // unknown texts are kept too.
    m_command = command;
    if (command.compare(QLatin1String("Open"), Qt::CaseInsensitive) == 0)
        open();
    else if (command.compare(QLatin1String("Play"), Qt::CaseInsensitive) == 0)
        play();
    else if (command.compare(QLatin1String("Stop"), Qt::CaseInsensitive) == 0)
        stop();
    else if (command.compare(QLatin1String("Prev"), Qt::CaseInsensitive) == 0)
        rewind();
    else if (command.compare(QLatin1String("Close"), Qt::CaseInsensitive) == 0)
        close();
}

qint64 waveFileDurationMs(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray riff = file.read(12);
    if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return -1;

    quint32 bytesPerSecond = 0;
    // Chunks follow one another, each padded to an even length; the format chunk must come
    // before the data.
    while (!file.atEnd()) {
        const QByteArray header = file.read(8);
        if (header.size() < 8)
            return -1;
        const QByteArray id = header.left(4);
        const quint32 size = qFromLittleEndian<quint32>(header.constData() + 4);
        const qint64 start = file.pos();
        if (id == "fmt ") {
            const QByteArray fmt = file.read(16);
            if (fmt.size() < 16)
                return -1;
            bytesPerSecond = qFromLittleEndian<quint32>(fmt.constData() + 8);
            if (bytesPerSecond == 0)
                return -1;
        } else if (id == "data") {
            if (bytesPerSecond == 0)
                return -1;
            const qint64 present = qMin<qint64>(size, file.size() - start);
            // 176400 data bytes at 88200 bytes per second give 2000 ms; multiplying first keeps
            // the fraction of a second.
            return present * 1000 / bytesPerSecond;
        }
        // Seeking from the chunk's start also skips format bytes past the 16 read.
        if (!file.seek(start + size + (size & 1)))
            return -1;
    }
    return -1;
}
