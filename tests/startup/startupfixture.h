#pragma once

#include "startup/program.h"
#include "support/fakeservices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// A program run on fakes (see FakeServices), in a program folder of its own (where the
// help file and the buzzer would ship).
struct StartupFixture : FakeServices
{
    QTemporaryDir folder;
    std::unique_ptr<Program> program;

    StartupFixture()
    {
        services.programFolder = folder.path();
        program = std::make_unique<Program>(services);
    }

    [[nodiscard]] bool writeHelpFile(const QByteArray &content) const
    {
        QFile file(QDir(folder.path()).filePath(QStringLiteral("zorvanehelpfile.rtf")));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
    }
};
