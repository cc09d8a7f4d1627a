#include "scoreboard/modshowdigits.h"

#include "leddisplay/numberled.h"

#include <QtGlobal>

#include <algorithm>
#include <limits>
#include <optional>

using tempiva::NumberLED;

namespace modShowDigits {

namespace {

QString g_digitBuffer;
QString g_digitTarget;

// Far above any 16-bit value, yet small enough that adding a caption cannot overflow: a
// long run of digits saturates here instead of wrapping round into the allowed range.
constexpr qint64 Saturated = qint64(1) << 40;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The number at the start of text: an optional sign, then decimal digits up to the first
// other character. No digits at all reads as 0, as for an empty text.
qint64 leadingNumber(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        value = std::min(value * 10 + (text[i].unicode() - u'0'), Saturated);
    return negative ? -value : value;
}

void commit(NumberLED *display, int low, int high)
{
    ApplyEntry(display, g_digitBuffer, low, high);
    g_digitBuffer.clear();
}

} // namespace

void EnterDigit(NumberLED *display, int keyAscii, int low, int high)
{
    if (!display)
        return;

    // A partial entry belongs to one display; a key on another one starts afresh.
    const QString name = display->objectName();
    if (name != g_digitTarget) {
        g_digitBuffer.clear();
        g_digitTarget = name;
    }

    if (keyAscii >= '0' && keyAscii <= '9')
        g_digitBuffer += QChar(keyAscii);
    else if (keyAscii == '+' || keyAscii == '-')
        g_digitBuffer += QChar(keyAscii);
    else if (keyAscii == ' ')
        g_digitBuffer.clear();
    else if (keyAscii == 0)
        ApplyEntry(display, QString(QChar(0)), low, high);

    const bool signFirst = g_digitBuffer.startsWith(u'+') || g_digitBuffer.startsWith(u'-');

    // A one-digit display takes each digit at once; only a relative change waits for its digit.
    if (high >= 0 && high <= 9 && !signFirst)
        commit(display, low, high);

    // A sign and one digit make a complete relative change.
    if (signFirst && g_digitBuffer.size() >= 2 && isDigit(g_digitBuffer[1]))
        commit(display, low, high);

    if (keyAscii == 13)
        commit(display, low, high);
}

void ApplyEntry(NumberLED *display, const QString &text, int low, int high)
{
    if (!display || text.isEmpty())
        return;

    // A blank display counts as 0.
    const qint64 current = display->caption() == -1 ? 0 : display->caption();

    std::optional<qint64> next;
    const QChar first = text.front();
    if (first == QChar(0))
        next = -1;
    else if (isDigit(first))
        next = leadingNumber(text);
    else if (first == u'+')
        next = current + leadingNumber(QStringView(text).mid(1));
    else if (first == u'-')
        next = current - leadingNumber(QStringView(text).mid(1));

    // The caption is a 16-bit number: limits beyond that cannot be met by any value.
    constexpr qint64 lowest = std::numeric_limits<qint16>::min();
    constexpr qint64 highest = std::numeric_limits<qint16>::max();
    const qint64 lo = std::max<qint64>(low, lowest);
    const qint64 hi = std::min<qint64>(high, highest);

    if (next && *next >= lo && *next <= hi)
        display->setCaption(int(*next));
}

QString DigitBuffer()
{
    return g_digitBuffer;
}

QString DigitTarget()
{
    return g_digitTarget;
}

void reset()
{
    g_digitBuffer.clear();
    g_digitTarget.clear();
}

} // namespace modShowDigits
