#pragma once

#include "boardsettings.h"

#include <QString>

#include <functional>

class DialogProvider;
class KeyboardState;
class LocalClock;
class QObject;
class SettingsStore;
class SoundPlayer;

// What the program's windows need from outside themselves: the settings record and the
// platform services. main() fills it with the real ones; tests with fakes.
struct Services
{
    BoardSettings *settings = nullptr;
    SettingsStore *store = nullptr;
    LocalClock *clock = nullptr;
    KeyboardState *keyboard = nullptr;
    DialogProvider *dialogs = nullptr;
    std::function<SoundPlayer *(QObject *parent)> makeSoundPlayer;
    QString programFolder;
};
