#include "soundplayer.h"

SoundPlayer::SoundPlayer(QObject *parent)
    : QObject(parent)
{
}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::setCommand(const QString &command)
{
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

SoundPlayer *createSoundPlayer(QObject *parent)
{
    return new FakeSoundPlayer(parent);
}
