#include "settings/boardsettings.h"

#include "platform/settingsstore.h"
#include "settings/keynames.h"

#include <QDir>
#include <QList>

#include <algorithm>
#include <optional>

QString defaultBuzzerFile(const QString &programFolder)
{
    // QDir joins without doubling a trailing separator, as in "/" or "C:/".
    return QDir::toNativeSeparators(QDir(QDir::fromNativeSeparators(programFolder)).filePath(QStringLiteral("buzzer.wav")));
}

namespace {

const QString ColorSettings = QStringLiteral("ColorSettings");
const QString KeySettings = QStringLiteral("KeySettings");
const QString QuickKeySettings = QStringLiteral("QuickKeySettings");
const QString TextSettings = QStringLiteral("TextSettings");
const QString PicSettings = QStringLiteral("PicSettings");
const QString AdditionalSettings = QStringLiteral("AdditionalSettings");

constexpr int MaxColor = 0xFFFFFF;
constexpr int MinKey = 1;
constexpr int MaxKey = 254;

const BoardSettings Defaults;

// A stored integer as plain decimal text; nothing when it is not one.
std::optional<qint64> toInteger(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

class Reader
{
public:
    explicit Reader(const SettingsStore &store) : m_store(store) {}

    QString text(const QString &section, const QString &key, const QString &defaultValue) const
    {
        return m_store.read(SettingsApp, section, key, defaultValue);
    }

    // A hand-edited value that is not a number, or lies outside [low, high], takes the default
    // rather than a value the board cannot use.
    template <typename T>
    T number(const QString &section, const QString &key, T defaultValue, qint64 low, qint64 high) const
    {
        const std::optional<qint64> value = toInteger(text(section, key, QString::number(defaultValue)));
        if (!value || *value < low || *value > high)
            return defaultValue;
        return T(*value);
    }

    int color(const QString &key, int defaultValue) const
    {
        return number(ColorSettings, key, defaultValue, 0, MaxColor);
    }

    qint16 keyCode(const QString &section, const QString &key, qint16 defaultValue) const
    {
        return number(section, key, defaultValue, MinKey, MaxKey);
    }

private:
    const SettingsStore &m_store;
};

void resetCommandKeys(BoardSettings &s)
{
    s.StartStopClockKey = Defaults.StartStopClockKey;
    s.ResetClockKey = Defaults.ResetClockKey;
    s.ClockSwitchKey = Defaults.ClockSwitchKey;
    s.ClearKey = Defaults.ClearKey;
    s.BuzzerKey = Defaults.BuzzerKey;
}

void resetQuickKeys(BoardSettings &s)
{
    s.QScoreH1 = Defaults.QScoreH1;
    s.QScoreH2 = Defaults.QScoreH2;
    s.QScoreV1 = Defaults.QScoreV1;
    s.QScoreV2 = Defaults.QScoreV2;
}

// The nine commands' keys in the order of the options dialog's two key pages (game 1's quick
// keys before game 2's): of two commands stored with one key, the earlier keeps it.
constexpr qint16 BoardSettings::*CommandKeys[] = {
    &BoardSettings::StartStopClockKey, &BoardSettings::ResetClockKey, &BoardSettings::ClockSwitchKey,
    &BoardSettings::ClearKey,          &BoardSettings::BuzzerKey,     &BoardSettings::QScoreH1,
    &BoardSettings::QScoreV1,          &BoardSettings::QScoreH2,      &BoardSettings::QScoreV2,
};

// A hand-edited store can give a command a key the key assignment would refuse: a digit
// would start the clock instead of reaching a score, and two commands would share a key.
// Such a key goes back to its command's default or, when another command holds that, to
// the first key of the table that no command holds and none has as its default.
void keepCommandKeysAssignable(BoardSettings &s)
{
    QList<qint16> held;
    QList<qint16 BoardSettings::*> refused;
    for (qint16 BoardSettings::*field : CommandKeys) {
        const qint16 key = s.*field;
        if (!keynames::assignable(key) || held.contains(key))
            refused << field;
        else
            held << key;
    }
    if (refused.isEmpty())
        return;

    QList<qint16> defaults;
    for (qint16 BoardSettings::*field : CommandKeys)
        defaults << Defaults.*field;
    const QList<qint16> table = keynames::assignableKeys();
    for (qint16 BoardSettings::*field : std::as_const(refused)) {
        qint16 key = Defaults.*field;
        if (held.contains(key)) {
            // The table has far more keys than there are commands: one is always free.
            key = *std::find_if(table.cbegin(), table.cend(), [&](qint16 k) {
                return !held.contains(k) && !defaults.contains(k);
            });
        }
        s.*field = key;
        held << key;
    }
}

} // namespace

BoardSettings LoadBoardSettings(const SettingsStore &store, const QString &programFolder)
{
    const Reader r(store);
    BoardSettings s;

    // The read order matters: LEDSelected defaults to the FormBack read just before it.
    s.TimeColor = r.color(QStringLiteral("TimeColor"), Defaults.TimeColor);
    s.LEDBack = r.color(QStringLiteral("LEDBack"), Defaults.LEDBack);
    s.ScoreColor = r.color(QStringLiteral("ScoreColor"), Defaults.ScoreColor);
    s.PeriodColor = r.color(QStringLiteral("PeriodColor"), Defaults.PeriodColor);
    s.FormBack = r.color(QStringLiteral("FormBack"), Defaults.FormBack);
    s.LEDSelected = r.color(QStringLiteral("LEDSelected"), s.FormBack);
    s.BorderColor = r.color(QStringLiteral("BorderColor"), Defaults.BorderColor);
    s.HomeColor = r.color(QStringLiteral("HomeColor"), Defaults.HomeColor);
    s.VisitorColor = r.color(QStringLiteral("VisitorColor"), Defaults.VisitorColor);
    s.LEDSelectedWidth = r.number(ColorSettings, QStringLiteral("LEDSelectedWidth"), Defaults.LEDSelectedWidth, 0, 5);

    s.StartStopClockKey = r.keyCode(KeySettings, QStringLiteral("StartStopClockKey"), Defaults.StartStopClockKey);
    s.ResetClockKey = r.keyCode(KeySettings, QStringLiteral("ResetClockKey"), Defaults.ResetClockKey);
    s.ClockSwitchKey = r.keyCode(KeySettings, QStringLiteral("ClockSwitchKey"), Defaults.ClockSwitchKey);
    s.ClearKey = r.keyCode(KeySettings, QStringLiteral("ClearKey"), Defaults.ClearKey);
    s.BuzzerKey = r.keyCode(KeySettings, QStringLiteral("BuzzerKey"), Defaults.BuzzerKey);
    s.BuzzerFile = r.text(KeySettings, QStringLiteral("BuzzerFile"), defaultBuzzerFile(programFolder));

    s.QScoreH1 = r.keyCode(QuickKeySettings, QStringLiteral("QScoreH1"), Defaults.QScoreH1);
    s.QScoreH2 = r.keyCode(QuickKeySettings, QStringLiteral("QScoreH2"), Defaults.QScoreH2);
    s.QScoreV1 = r.keyCode(QuickKeySettings, QStringLiteral("QScoreV1"), Defaults.QScoreV1);
    s.QScoreV2 = r.keyCode(QuickKeySettings, QStringLiteral("QScoreV2"), Defaults.QScoreV2);

    // A store from before the quick keys existed has no QScoreH1: all nine keys start afresh.
    // Only a value that reads as 0 counts; a damaged one has already fallen back on its own.
    if (toInteger(r.text(QuickKeySettings, QStringLiteral("QScoreH1"), QStringLiteral("0"))) == 0) {
        resetCommandKeys(s);
        resetQuickKeys(s);
    }

    s.NumLockForce = r.number(KeySettings, QStringLiteral("NumLockForce"), Defaults.NumLockForce, 0, 2);

    // A store from before key codes were stored as such lacks the marker: its command keys
    // mean something else now.
    if (r.text(KeySettings, QStringLiteral("IsKeyCode"), QStringLiteral("No")) == QLatin1String("No"))
        resetCommandKeys(s);
    keepCommandKeysAssignable(s);

    s.TitleText = r.text(TextSettings, QStringLiteral("TitleText"), Defaults.TitleText);
    s.GameName1 = r.text(TextSettings, QStringLiteral("GameName1"), Defaults.GameName1);
    s.GameName2 = r.text(TextSettings, QStringLiteral("GameName2"), Defaults.GameName2);
    s.HomeText1 = r.text(TextSettings, QStringLiteral("HomeText1"), Defaults.HomeText1);
    s.HomeText2 = r.text(TextSettings, QStringLiteral("HomeText2"), Defaults.HomeText2);
    s.VisitorText1 = r.text(TextSettings, QStringLiteral("VisitorText1"), Defaults.VisitorText1);
    s.VisitorText2 = r.text(TextSettings, QStringLiteral("VisitorText2"), Defaults.VisitorText2);

    s.HomePic = r.text(PicSettings, QStringLiteral("HomePic"), Defaults.HomePic);
    s.VisitorPic = r.text(PicSettings, QStringLiteral("VisitorPic"), Defaults.VisitorPic);
    s.BoardPic = r.text(PicSettings, QStringLiteral("BoardPic"), Defaults.BoardPic);
    s.LEDType = r.number(PicSettings, QStringLiteral("LEDType"), Defaults.LEDType, 0, 1);

    s.GamePeriod = r.number(AdditionalSettings, QStringLiteral("GamePeriod"), Defaults.GamePeriod, 0, 1);
    return s;
}

bool SaveBoardSettings(SettingsStore &store, const BoardSettings &s)
{
    const auto text = [&store](const QString &section, const char *key, const QString &value) {
        store.write(SettingsApp, section, QLatin1String(key), value);
    };
    const auto number = [&text](const QString &section, const char *key, qint64 value) {
        text(section, key, QString::number(value));
    };

    number(ColorSettings, "TimeColor", s.TimeColor);
    number(ColorSettings, "LEDBack", s.LEDBack);
    number(ColorSettings, "LEDSelected", s.LEDSelected);
    number(ColorSettings, "ScoreColor", s.ScoreColor);
    number(ColorSettings, "PeriodColor", s.PeriodColor);
    number(ColorSettings, "FormBack", s.FormBack);
    number(ColorSettings, "BorderColor", s.BorderColor);
    number(ColorSettings, "HomeColor", s.HomeColor);
    number(ColorSettings, "VisitorColor", s.VisitorColor);
    number(ColorSettings, "LEDSelectedWidth", s.LEDSelectedWidth);

    number(KeySettings, "StartStopClockKey", s.StartStopClockKey);
    number(KeySettings, "ResetClockKey", s.ResetClockKey);
    number(KeySettings, "ClockSwitchKey", s.ClockSwitchKey);
    number(KeySettings, "ClearKey", s.ClearKey);
    number(KeySettings, "BuzzerKey", s.BuzzerKey);

    number(QuickKeySettings, "QScoreH1", s.QScoreH1);
    number(QuickKeySettings, "QScoreH2", s.QScoreH2);
    number(QuickKeySettings, "QScoreV1", s.QScoreV1);
    number(QuickKeySettings, "QScoreV2", s.QScoreV2);

    text(KeySettings, "BuzzerFile", s.BuzzerFile);
    number(KeySettings, "NumLockForce", s.NumLockForce);

    text(TextSettings, "TitleText", s.TitleText);
    text(TextSettings, "GameName1", s.GameName1);
    text(TextSettings, "GameName2", s.GameName2);
    text(TextSettings, "HomeText1", s.HomeText1);
    text(TextSettings, "HomeText2", s.HomeText2);
    text(TextSettings, "VisitorText1", s.VisitorText1);
    text(TextSettings, "VisitorText2", s.VisitorText2);

    text(PicSettings, "HomePic", s.HomePic);
    text(PicSettings, "VisitorPic", s.VisitorPic);
    text(PicSettings, "BoardPic", s.BoardPic);
    number(PicSettings, "LEDType", s.LEDType);

    number(AdditionalSettings, "GamePeriod", s.GamePeriod);

    // Last, so that a store holding it was written in full.
    text(KeySettings, "IsKeyCode", QStringLiteral("Yes"));
    return store.sync();
}
