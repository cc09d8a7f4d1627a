#pragma once

#include "options/frmoptions.h"
#include "settings/boardsettings.h"
#include "settings/services.h"
#include "support/fakedialogprovider.h"
#include "support/fakekeyboardstate.h"
#include "support/fakelocalclock.h"
#include "support/fakesoundplayer.h"
#include "support/memoryplacementstore.h"
#include "support/memorysettingsstore.h"

// Every service the program's windows need, as fakes, and the Services that hands them out:
// a clock that moves only when told, sound players that record their commands, in-memory
// settings and window placement stores, a NumLock flag and common dialogs that answer from
// queues. The options dialog the board opens on F2 is the real one. Header only: a test that
// includes it links the options.
struct FakeServices
{
    BoardSettings settings;
    MemorySettingsStore store;
    MemoryPlacementStore placements;
    FakeLocalClock clock{QDateTime(QDate(2026, 3, 14), QTime(13, 45, 10, 200))};
    FakeKeyboardState keyboard;
    FakeDialogProvider dialogs;
    // The player made last.
    FakeSoundPlayer *player = nullptr;
    Services services;

    FakeServices()
        : FakeServices(nullptr)
    {
    }

    // With a real keyboard state in place of the fake NumLock flag.
    explicit FakeServices(KeyboardState *keyboardState)
        : services{
            .settings = settings,
            .store = store,
            .placements = placements,
            .clock = clock,
            .keyboard = keyboardState ? *keyboardState : keyboard,
            .dialogs = dialogs,
            .makeSoundPlayer = [this](QObject *parent) { return player = new FakeSoundPlayer(parent); },
            .makeOptionsDialog = [this](QWidget *parent) { return new frmOptions(services, parent); },
            .programFolder = {},
        }
    {
    }

    Q_DISABLE_COPY_MOVE(FakeServices)
};
