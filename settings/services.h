#pragma once

#include "settings/boardsettings.h"

#include <QString>

#include <functional>

class DialogProvider;
class KeyboardState;
class LocalClock;
class QDialog;
class QObject;
class QWidget;
class SettingsStore;
class SoundPlayer;
class WindowPlacementStore;

// What the program's windows need from outside themselves: the settings record and the
// platform services. main() gives the real ones; tests give fakes. Every member is required.
struct Services
{
    BoardSettings &settings;
    SettingsStore &store;
    // Where the board was last closed: a store of its own, written when the board closes.
    WindowPlacementStore &placements;
    LocalClock &clock;
    KeyboardState &keyboard;
    DialogProvider &dialogs;
    // A new player for the board's buzzer, owned by parent.
    std::function<SoundPlayer *(QObject *parent)> makeSoundPlayer;
    // A new options dialog over parent (the board on F2, the splash), which shows it.
    std::function<QDialog *(QWidget *parent)> makeOptionsDialog;
    QString programFolder;
};
