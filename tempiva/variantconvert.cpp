/*
 * Converts a loosely typed QVariant in two stages: numberOf() sorts it into a Number, which is
 * empty, a 64-bit whole or a double, and the public functions then fit that Number to their own
 * target's range. Values a Number cannot carry, such as the words True and False or the exact
 * ticks of a Currency, are picked off before that stage. The out value is written only together
 * with Status::Ok, so a caller keeps its old value on failure. plainText() formats Currency ticks
 * with integer arithmetic alone.
 */
#include "tempiva/variantconvert.h"

#include <QLocale>

#include <cfloat>
#include <cmath>
#include <limits>

namespace tempiva::convert {

namespace {

// Whole and real are kept apart because a double holds every integer only up to 2^53; a larger
// qint64 would lose its low digits.
struct Number
{
    enum Kind { Empty, Whole, Real } kind = Empty;
    qint64 whole = 0;
    double real = 0;
};

// Text always becomes a Real, even "12", so whole targets round it: "2.5" gives 2. Blank text does
// not parse and gives TypeMismatch, unlike a null variant.
Status parseText(const QString &text, Number *n)
{
    bool ok = false;
    const double d = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        return Status::TypeMismatch;
    n->kind = Number::Real;
    n->real = d;
    return Status::Ok;
}

Status numberOf(const QVariant &v, Number *n)
{
    // Success without touching *n: callers pass a fresh Number, which then stays Empty.
    if (!v.isValid())
        return Status::Ok;
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        n->kind = Number::Whole;
        n->whole = v.toBool() ? -1 : 0;
        return Status::Ok;
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        n->kind = Number::Whole;
        n->whole = v.toLongLong();
        return Status::Ok;
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong u = v.toULongLong();
        // A value above 2^63 - 1 has no qint64 form. As a double it is still far outside the whole
        // targets and Currency, so they report Overflow, while toSingle() can take it.
        if (u > qulonglong(std::numeric_limits<qint64>::max())) {
            n->kind = Number::Real;
            n->real = double(u);
        } else {
            n->kind = Number::Whole;
            n->whole = qint64(u);
        }
        return Status::Ok;
    }
    case QMetaType::Float:
    case QMetaType::Double:
        n->kind = Number::Real;
        n->real = v.toDouble();
        return Status::Ok;
    case QMetaType::QString:
        return parseText(v.toString(), n);
    case QMetaType::QByteArray:
        return parseText(QString::fromUtf8(v.toByteArray()), n);
    default:
        break;
    }
    // The id of a custom type is not a compile-time constant, so Currency cannot be a case label
    // above.
    if (v.metaType() == QMetaType::fromType<Currency>()) {
        n->kind = Number::Real;
        n->real = v.value<Currency>().toDouble();
        return Status::Ok;
    }
    return Status::TypeMismatch;
}

template<typename Int>
Status toWhole(const QVariant &v, Int *out)
{
    Number n;
    if (const Status s = numberOf(v, &n); s != Status::Ok)
        return s;
    double value = 0;
    if (n.kind == Number::Whole) {
        if (n.whole < std::numeric_limits<Int>::min() || n.whole > std::numeric_limits<Int>::max())
            return Status::Overflow;
        *out = Int(n.whole);
        return Status::Ok;
    }
    if (n.kind == Number::Real) {
        // NaN would pass both range comparisons below, since each is false for it, and the cast
        // would then be undefined.
        if (!std::isfinite(n.real))
            return Status::Overflow;
        value = std::nearbyint(n.real); // halves to even, as a late-bound call rounds
    }
    // The range is checked after rounding: for toInt16(), 32767.4 becomes 32767 and fits, while
    // 32767.5 becomes 32768 and overflows. An Empty number arrives here as 0.
    if (value < double(std::numeric_limits<Int>::min()) || value > double(std::numeric_limits<Int>::max()))
        return Status::Overflow;
    *out = Int(value);
    return Status::Ok;
}

} // namespace

Status toInt16(const QVariant &v, qint16 *out)
{
    return toWhole(v, out);
}

Status toInt32(const QVariant &v, qint32 *out)
{
    return toWhole(v, out);
}

Status toBool(const QVariant &v, bool *out)
{
    // parseText() knows only numbers, so the two words are matched first. Other text falls
    // through: "0.5" is true, "0" is false.
    if (v.metaType().id() == QMetaType::QString) {
        const QString text = v.toString().trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
            *out = true;
            return Status::Ok;
        }
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
            *out = false;
            return Status::Ok;
        }
    }
    Number n;
    if (const Status s = numberOf(v, &n); s != Status::Ok)
        return s;
    *out = n.kind == Number::Whole ? n.whole != 0 : n.kind == Number::Real ? n.real != 0 : false;
    return Status::Ok;
}

Status toSingle(const QVariant &v, float *out)
{
    // A float is copied unchecked, so an infinity held as a float passes, while one held as a
    // double gives Overflow below.
    if (v.metaType().id() == QMetaType::Float) {
        *out = v.toFloat();
        return Status::Ok;
    }
    Number n;
    if (const Status s = numberOf(v, &n); s != Status::Ok)
        return s;
    if (n.kind == Number::Whole) {
        *out = float(n.whole);
        return Status::Ok;
    }
    if (n.kind == Number::Real) {
        if (!std::isfinite(n.real) || std::fabs(n.real) > double(FLT_MAX))
            return Status::Overflow;
        *out = float(n.real);
        return Status::Ok;
    }
    *out = 0;
    return Status::Ok;
}

Status toCurrency(const QVariant &v, Currency *out)
{
    // Copied directly because numberOf() would take the ticks through a double.
    if (v.metaType() == QMetaType::fromType<Currency>()) {
        *out = v.value<Currency>();
        return Status::Ok;
    }
    Number n;
    if (const Status s = numberOf(v, &n); s != Status::Ok)
        return s;
    // Largest whole count whose product with Scale still fits 64 bits.
    constexpr qint64 maxWhole = std::numeric_limits<qint64>::max() / Currency::Scale;
    if (n.kind == Number::Whole) {
        if (n.whole > maxWhole || n.whole < -maxWhole)
            return Status::Overflow;
        *out = Currency::fromSeconds(n.whole);
        return Status::Ok;
    }
    if (n.kind == Number::Real) {
        // 2^63 ticks is the end of the range.
        if (!std::isfinite(n.real) || std::fabs(n.real * Currency::Scale) >= 9223372036854775808.0)
            return Status::Overflow;
        *out = Currency::fromDouble(n.real);
        return Status::Ok;
    }
    *out = Currency();
    return Status::Ok;
}

Status toText(const QVariant &v, QString *out)
{
    if (!v.isValid()) {
        out->clear();
        return Status::Ok;
    }
    switch (v.metaType().id()) {
    case QMetaType::QString:
        *out = v.toString();
        return Status::Ok;
    case QMetaType::QByteArray:
        *out = QString::fromUtf8(v.toByteArray());
        return Status::Ok;
    case QMetaType::Bool:
        *out = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return Status::Ok;
    default:
        break;
    }
    if (v.metaType() == QMetaType::fromType<Currency>()) {
        *out = plainText(v.value<Currency>(), u".");
        return Status::Ok;
    }
    // The Number serves only as a test that v is numeric; the text comes from v itself.
    Number n;
    if (numberOf(v, &n) != Status::Ok)
        return Status::TypeMismatch;
    *out = v.toString(); // the shortest text that reads back as the same number
    return Status::Ok;
}

// The four digits below assume a Scale of 10000. 5999000 ticks split into 599 and 9000, and the
// fraction shrinks to 9 with one digit left: "599.9".
QString plainText(Currency value, QStringView decimalPoint)
{
    qint64 ticks = value.ticks();
    const bool negative = ticks < 0;
    // Work on the magnitude as unsigned so the most negative value has one too.
    const quint64 magnitude = negative ? quint64(0) - quint64(ticks) : quint64(ticks);
    quint64 whole = magnitude / Currency::Scale;
    quint64 fraction = magnitude % Currency::Scale;
    QString text;
    if (negative)
        text += QLatin1Char('-');
    text += QString::number(whole);
    // A zero fraction must skip the loop, which would never end on it.
    if (fraction != 0) {
        int digits = 4;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        text += decimalPoint;
        // Padding restores leading zeros: a fraction of 50 strips to 5 with three digits left,
        // giving "005".
        text += QString::number(fraction).rightJustified(digits, QLatin1Char('0'));
    }
    return text;
}

} // namespace tempiva::convert
