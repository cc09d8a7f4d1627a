#pragma once

#include "scoreboard/frmscoreboard.h"
#include "support/fakeservices.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

// A board on fakes (see FakeServices), with a buzzer file of its own.
struct BoardFixture : FakeServices
{
    QTemporaryDir dir;
    std::unique_ptr<frmScoreBoard> board;

    explicit BoardFixture(bool withBuzzerFile = true, KeyboardState *keyboardState = nullptr)
        : FakeServices(keyboardState)
    {
        if (withBuzzerFile) {
            settings.BuzzerFile = dir.filePath(QStringLiteral("buzzer.wav"));
            QFile f(settings.BuzzerFile);
            if (f.open(QIODevice::WriteOnly))
                f.write("RIFF");
        }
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
