/*
 * Collects typed characters into one buffer shared by the module and, on Enter, turns them into
 * seconds. EnterClockDigit ties the buffer to a display's name and hands the text to
 * ParseClockEntry, which keeps no state.
 */
#include "scoreboard/modcount.h"

#include <QWidget>

namespace modCount {

namespace {

QString g_clockBuffer;
QString g_clockTarget;

// Negative, so that it can't be mistaken for 0, which is a valid clock value.
constexpr Currency Nothing = Currency::fromSeconds(-1);

// Value of a run of at most eight decimal digits; an empty run is 0.
qint64 digitsValue(QStringView digits)
{
    qint64 value = 0;
    for (QChar c : digits)
        value = value * 10 + (c.unicode() - u'0');
    return value;
}

} // namespace

Currency EnterClockDigit(QWidget *display, int keyAscii, int maxSeconds)
{
    if (!display)
        return Nothing;

    const QString name = display->objectName();
    // A half-typed entry is dropped when the keys go to a display of another name.
    if (name != g_clockTarget) {
        g_clockBuffer.clear();
        g_clockTarget = name;
    }

    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == '.')
        g_clockBuffer += QChar(keyAscii);
    else if (keyAscii == ' ')
        g_clockBuffer.clear();

    if (keyAscii == 13) {
        const Currency value = ParseClockEntry(g_clockBuffer);
        // Emptied whether or not the entry is valid, so a refused one has to be typed again in
        // full.
        g_clockBuffer.clear();
        if (value != Nothing && value <= Currency::fromSeconds(maxSeconds))
            return value;
    }
    return Nothing;
}

Currency ParseClockEntry(const QString &text)
{
    // Also keeps digitsValue within its eight digits.
    if (text.size() > 8)
        return Nothing;
    for (QChar c : text) {
        if (!(c >= u'0' && c <= u'9') && c != u'.')
            return Nothing;
    }

    const qsizetype point = text.indexOf(u'.');
    if (point >= 0 && text.indexOf(u'.', point + 1) >= 0)
        return Nothing;

    const QStringView all(text);
    // Without a point the whole text is minutes: "45" is 45:00. An empty text gives 0.
    const qint64 minutes = digitsValue(point >= 0 ? all.left(point) : all);
    qint64 seconds = 0;
    qint64 tenths = 0;
    if (point >= 0) {
        // Seconds take two digits and tenths the third: "12.5" is 12:05, "0.455" is 45.5 s.
        const QStringView rest = all.mid(point + 1);
        if (rest.size() <= 2) {
            seconds = digitsValue(rest);
        } else {
            seconds = digitsValue(rest.left(2));
            // Digits after the third are ignored.
            tenths = digitsValue(rest.mid(2, 1));
        }
    }

    // Seconds up to 99 are allowed on purpose: "1.90" is 2:30.
    if (minutes > 99 || seconds > 99 || tenths > 9)
        return Nothing;

    // Whole ticks avoid rounding. "1.90" gives 60 + 90 = 150 seconds. The largest entry, "99.999",
    // gives 6039.9, above 99:59, so the caller's maximum still matters.
    return Currency::fromTicks((minutes * 60 + seconds) * Currency::Scale + tenths * (Currency::Scale / 10));
}

QString ClockBuffer()
{
    return g_clockBuffer;
}

QString ClockTarget()
{
    return g_clockTarget;
}

void reset()
{
    g_clockBuffer.clear();
    g_clockTarget.clear();
}

} // namespace modCount
