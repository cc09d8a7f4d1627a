#pragma once

#include "tempiva/tempiva_export.h"

#include "tempiva/status.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tempiva {

// The keyed values a container keeps for a saved control. Keys match without regard to
// case; they keep the order in which they were first written.
// The control's hooks use the typed reads, which convert the stored value to the
// property's type (a missing key reads as its default), and writeProperty, which leaves a
// value equal to its default out of the set.
class TEMPIVA_EXPORT PropertyBag
{
public:
    using Status = tempiva::Status;

    PropertyBag() = default;
    // A bag holding these keys and values, in this order.
    PropertyBag(std::initializer_list<std::pair<QString, QVariant>> values);

    bool contains(const QString &key) const;
    QVariant value(const QString &key) const;
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);
    QStringList keys() const;
    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    void clear() { m_entries.clear(); }

    Status readInt16(const QString &key, qint16 defaultValue, qint16 *out) const;
    Status readInt32(const QString &key, qint32 defaultValue, qint32 *out) const;
    Status readBool(const QString &key, bool defaultValue, bool *out) const;
    Status readSingle(const QString &key, float defaultValue, float *out) const;
    Status readText(const QString &key, const QString &defaultValue, QString *out) const;

    // Stores value under key, or removes the key when value equals defaultValue.
    void writeProperty(const QString &key, const QVariant &value, const QVariant &defaultValue);

private:
    qsizetype indexOf(const QString &key) const;

    QList<std::pair<QString, QVariant>> m_entries;
};

} // namespace tempiva
