#pragma once

#include "boardsettings.h"
#include "dialogprovider.h"
#include "keyboardstate.h"
#include "localclock.h"
#include "program.h"
#include "services.h"
#include "settingsstore.h"
#include "soundplayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// A program run on fakes, in a program folder of its own (where the help file and the
// buzzer would ship).
struct StartupFixture
{
    BoardSettings settings;
    MemorySettingsStore store;
    FakeLocalClock clock{QDateTime(QDate(2026, 3, 14), QTime(13, 45, 10, 200))};
    FakeKeyboardState keyboard;
    FakeDialogProvider dialogs;
    Services services;
    QTemporaryDir folder;
    std::unique_ptr<Program> program;

    StartupFixture()
    {
        services.settings = &settings;
        services.store = &store;
        services.clock = &clock;
        services.keyboard = &keyboard;
        services.dialogs = &dialogs;
        services.makeSoundPlayer = [](QObject *parent) { return new FakeSoundPlayer(parent); };
        services.programFolder = folder.path();
        program = std::make_unique<Program>(services);
    }

    void writeHelpFile(const QByteArray &content) const
    {
        QFile file(QDir(folder.path()).filePath(QStringLiteral("zorvanehelpfile.rtf")));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(content);
    }
};
