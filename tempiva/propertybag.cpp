/*
 * Keeps keyed variants in a flat list and reads them back as typed values. Access by key goes
 * through one linear search that ignores case, and since setValue searches before it appends, no
 * two keys differ only in case. The typed reads share one template, which supplies the default or
 * runs a converter and passes its status on.
 */
#include "tempiva/propertybag.h"

#include "tempiva/variantconvert.h"

namespace tempiva {

PropertyBag::PropertyBag(std::initializer_list<std::pair<QString, QVariant>> values)
{
    // A repeated key keeps its first place and spelling but takes the last value: {"A", 1}, {"a",
    // 2} leaves one entry, "A" with 2.
    for (const auto &[key, value] : values)
        setValue(key, value);
}

qsizetype PropertyBag::indexOf(const QString &key) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).first.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool PropertyBag::contains(const QString &key) const
{
    return indexOf(key) >= 0;
}

// A missing key gives an invalid QVariant, as does a stored invalid one; contains() tells them
// apart.
QVariant PropertyBag::value(const QString &key) const
{
    const qsizetype i = indexOf(key);
    return i < 0 ? QVariant() : m_entries.at(i).second;
}

void PropertyBag::setValue(const QString &key, const QVariant &value)
{
    const qsizetype i = indexOf(key);
    if (i < 0)
        m_entries.append({key, value});
    else
        m_entries[i].second = value;
}

void PropertyBag::remove(const QString &key)
{
    const qsizetype i = indexOf(key);
    if (i >= 0)
        m_entries.removeAt(i);
}

QStringList PropertyBag::keys() const
{
    QStringList result;
    result.reserve(m_entries.size());
    for (const auto &entry : m_entries)
        result.append(entry.first);
    return result;
}

namespace {

template<typename T, typename Convert>
PropertyBag::Status readAs(const PropertyBag &bag, const QString &key, const T &defaultValue, T *out,
                           Convert convert)
{
    // A missing key counts as success, and the default skips the converter.
    if (!bag.contains(key)) {
        *out = defaultValue;
        return PropertyBag::Status::Ok;
    }
    // Converting into a local leaves *out untouched on failure.
    T value{};
    const PropertyBag::Status s = convert(bag.value(key), &value);
    if (s == PropertyBag::Status::Ok)
        *out = value;
    return s;
}

} // namespace

PropertyBag::Status PropertyBag::readInt16(const QString &key, qint16 defaultValue, qint16 *out) const
{
    return readAs(*this, key, defaultValue, out, convert::toInt16);
}

PropertyBag::Status PropertyBag::readInt32(const QString &key, qint32 defaultValue, qint32 *out) const
{
    return readAs(*this, key, defaultValue, out, convert::toInt32);
}

PropertyBag::Status PropertyBag::readBool(const QString &key, bool defaultValue, bool *out) const
{
    return readAs(*this, key, defaultValue, out, convert::toBool);
}

PropertyBag::Status PropertyBag::readSingle(const QString &key, float defaultValue, float *out) const
{
    return readAs(*this, key, defaultValue, out, convert::toSingle);
}

PropertyBag::Status PropertyBag::readText(const QString &key, const QString &defaultValue, QString *out) const
{
    return readAs(*this, key, defaultValue, out, convert::toText);
}

// A value left out here reads back as whatever default the reader passes, so both sides must use
// the same one.
void PropertyBag::writeProperty(const QString &key, const QVariant &value, const QVariant &defaultValue)
{
    // A stale entry from an earlier save must not survive a return to the default.
    if (value == defaultValue)
        remove(key);
    else
        setValue(key, value);
}

} // namespace tempiva
