/*
 * Commands are logged and flip the flags at once, with no sound or timer behind them, so a started
 * play lasts until finish, stop or close.
 */
#pragma once

#include "platform/soundplayer.h"

#include <QStringList>

// Records the commands it gets and completes only when told to.
class FakeSoundPlayer final : public SoundPlayer
{
    Q_OBJECT
public:
    using SoundPlayer::SoundPlayer;

    QStringList log;
    bool isOpen = false;
    bool isPlaying = false;
    int plays = 0;

    // Cleared before the signal, so that a play started from a slot of Done stays marked as
    // playing.
    void finish() { isPlaying = false; emit Done(NotifySuccessful); }

protected:
    void open() override { log << QStringLiteral("Open ") + fileName(); isOpen = true; }
    void play() override { log << QStringLiteral("Play"); if (isOpen) { isPlaying = true; ++plays; } }
    void stop() override { log << QStringLiteral("Stop"); isPlaying = false; }
    void rewind() override { log << QStringLiteral("Prev"); }
    void close() override { log << QStringLiteral("Close"); isOpen = false; isPlaying = false; }
};
