#include "boardsettings.h"

#include "settingsstore.h"

#include <QDir>

QString defaultBuzzerFile(const QString &programFolder)
{
    return QDir::toNativeSeparators(programFolder) + QDir::separator() + QStringLiteral("buzzer.wav");
}

BoardSettings LoadBoardSettings(const SettingsStore &, const QString &programFolder)
{
    BoardSettings s;
    s.BuzzerFile = defaultBuzzerFile(programFolder);
    return s;
}

void SaveBoardSettings(SettingsStore &, const BoardSettings &)
{
}
