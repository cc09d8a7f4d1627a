#pragma once

#include "tempiva/tempiva_export.h"

#include "core/currency.h"
#include "tempiva/status.h"

#include <QString>
#include <QVariant>

// Conversions of a loosely typed value to a property's type, as a late-bound call or a
// property bag needs them: numbers of any kind, booleans (True = -1) and numeric text all
// convert; whole-number targets round halves to even; a value beyond the target's range
// gives Overflow, anything else that is not a number TypeMismatch. A null QVariant counts
// as an empty value (0, False, empty text).
namespace tempiva::convert {

TEMPIVA_EXPORT Status toInt16(const QVariant &v, qint16 *out);
TEMPIVA_EXPORT Status toInt32(const QVariant &v, qint32 *out);
TEMPIVA_EXPORT Status toBool(const QVariant &v, bool *out);
TEMPIVA_EXPORT Status toSingle(const QVariant &v, float *out);
TEMPIVA_EXPORT Status toCurrency(const QVariant &v, Currency *out);
TEMPIVA_EXPORT Status toText(const QVariant &v, QString *out);

// Plain decimal text of a Currency: no leading blank, no trailing zeros (599.9, 600, 0).
TEMPIVA_EXPORT QString plainText(Currency value, QStringView decimalPoint);

} // namespace tempiva::convert
