#pragma once

#include <QString>

class SettingsStore;

// Every setting of the board, one field per stored key, named like the key.
// Colours are 0x00BBGGRR; key codes are virtual-key codes.
struct BoardSettings
{
    // Values of NumLockForce.
    enum NumLockPolicy : int { NumLockLeftAlone = 0, NumLockKeptOn = 1, NumLockKeptOff = 2 };
    // Values of GamePeriod.
    enum GameDivision : qint16 { Periods = 0, Halves = 1 };
    // Values of LEDType, the digit style of every LED display.
    enum DigitStyle : qint16 { Lines = 0, Dots = 1 };

    int FormBack = 0x404040;
    int TimeColor = 0x0080FF;
    int ScoreColor = 0x0000FF;
    int PeriodColor = 0x00C000;
    int LEDBack = 0;
    int LEDSelected = 0x404040;
    int BorderColor = 0xFFFFFF;
    int HomeColor = 0xFFFFFF;
    int VisitorColor = 0xFFFFFF;
    qint16 LEDSelectedWidth = 0; // pixels, 0-5
    qint16 StartStopClockKey = 83;
    qint16 ResetClockKey = 82;
    qint16 ClockSwitchKey = 67;
    qint16 ClearKey = 8;
    qint16 BuzzerKey = 66;
    qint16 QScoreH1 = 116;
    qint16 QScoreH2 = 118;
    qint16 QScoreV1 = 117;
    qint16 QScoreV2 = 119;
    int NumLockForce = NumLockLeftAlone;
    QString TitleText = QStringLiteral("Home");
    QString GameName1 = QStringLiteral("Court 1");
    QString GameName2 = QStringLiteral("Court 2");
    QString HomeText1 = QStringLiteral("Home");
    QString HomeText2 = QStringLiteral("Home");
    QString VisitorText1 = QStringLiteral("Visitor");
    QString VisitorText2 = QStringLiteral("Visitor");
    QString BuzzerFile; // full path; the default is buzzer.wav in the program's folder
    QString HomePic;
    QString VisitorPic;
    QString BoardPic;
    qint16 LEDType = Lines;
    qint16 GamePeriod = Periods;

    bool operator==(const BoardSettings &) const = default;
};

// The application name under which the store keeps the settings.
inline const QString SettingsApp = QStringLiteral("Zorvane");

// The default buzzer file: buzzer.wav in the given program folder, native separators.
QString defaultBuzzerFile(const QString &programFolder);

// Reads every field from the store, with the defaults and key migrations of a first run or
// an older store. Values that do not convert, or lie outside their range, take the default.
// A command key the options dialog would refuse (one without a name, or one a command
// before it on the dialog's key pages holds) takes its default, or the first free key when
// that is held too.
BoardSettings LoadBoardSettings(const SettingsStore &store, const QString &programFolder);

// Writes every field, and the marker IsKeyCode = "Yes", to the store, and syncs it once.
// False when the store could not keep them; store.syncError() says where and why.
[[nodiscard]] bool SaveBoardSettings(SettingsStore &store, const BoardSettings &settings);
