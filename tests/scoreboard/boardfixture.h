#pragma once

#include "boardsettings.h"
#include "dialogprovider.h"
#include "frmscoreboard.h"
#include "keyboardstate.h"
#include "localclock.h"
#include "services.h"
#include "settingsstore.h"
#include "soundplayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <QTemporaryDir>
#include <memory>

// A board on fakes: a clock that moves only when told, a sound player that records its
// commands, an in-memory store and NumLock state.
struct BoardFixture
{
    BoardSettings settings;
    MemorySettingsStore store;
    FakeLocalClock clock{QDateTime(QDate(2026, 3, 14), QTime(13, 45, 10, 200))};
    FakeKeyboardState keyboard;
    FakeSoundPlayer *player = nullptr;
    FakeDialogProvider dialogs;
    Services services;
    QTemporaryDir dir;
    std::unique_ptr<frmScoreBoard> board;

    explicit BoardFixture(bool withBuzzerFile = true)
    {
        if (withBuzzerFile) {
            settings.BuzzerFile = dir.filePath(QStringLiteral("buzzer.wav"));
            QFile f(settings.BuzzerFile);
            f.open(QIODevice::WriteOnly);
            f.write("RIFF");
        }
        services.settings = &settings;
        services.store = &store;
        services.clock = &clock;
        services.keyboard = &keyboard;
        services.dialogs = &dialogs;
        services.makeSoundPlayer = [this](QObject *parent) {
            player = new FakeSoundPlayer(parent);
            return player;
        };
        services.programFolder = dir.path();
    }

    frmScoreBoard *create()
    {
        board = std::make_unique<frmScoreBoard>(services);
        // Ticks are driven by the tests, never by wall time.
        board->clockTimer()->stop();
        return board.get();
    }

    template<typename T>
    T *child(const char *name) const
    {
        return board->findChild<T *>(QLatin1String(name));
    }
};
