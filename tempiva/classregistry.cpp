/*
 * Serves two widget classes by name, through class objects that turn reads and writes by dispatch
 * id into calls on the typed widget. The in-process functions and the exported entry points all
 * draw on the same static table, so lookup and registration agree on which classes exist. A write
 * passes through a type conversion first and reaches the widget only if that succeeds.
 * Registration stores this library's own path in a per-user settings file, and a count of live
 * controls decides the answer about unloading.
 */
#include "tempiva/classregistry.h"

#include "platform/programinfo.h"
#include "tempiva/instances_p.h"
#include "tempiva/timekeeper.h"
#include "tempiva/timeled.h"
#include "tempiva/variantconvert.h"

#include <QSettings>


namespace tempiva {

namespace {

// A plain int without locking, which fits widgets, as Qt has them live on the GUI thread.
int g_liveInstances = 0;

// True goes out as qint16 -1, all bits set, so a reader should test for nonzero and not for 1.
QVariant boolean16(bool on)
{
    return QVariant::fromValue(qint16(on ? -1 : 0));
}

QVariant int16(int v)
{
    return QVariant::fromValue(qint16(v));
}

QVariant int32(int v)
{
    return QVariant::fromValue(qint32(v));
}

// Converts value with convert and hands it to apply; a conversion failure is the result.
template<typename T, typename Convert, typename Apply>
HRESULT putAs(const QVariant &value, Convert convert, Apply apply)
{
    // On a failed conversion apply is not called, so the control keeps its old value.
    T v{};
    if (const Status s = convert(value, &v); s != Status::Ok)
        return toHResult(s);
    // The result is the apply step's own: a plain Ok, or the status of a write method turned into
    // an HRESULT.
    return apply(v);
}

// Holds no state: the control comes in with each call, so one object serves all TimeKeeper
// instances.
class TimeKeeperClass final : public ClassObject
{
public:
    const char *className() const override { return TimeKeeperClassName; }

    HRESULT createInstance(QWidget *parent, QWidget **instance) override
    {
        // Checked before the control is made; otherwise a new widget could exist with no pointer
        // to it handed back.
        if (!instance)
            return hresult::Pointer;
        *instance = new TimeKeeper(parent);
        return hresult::Ok;
    }

    HRESULT getProperty(QWidget *instance, DISPID id, QVariant *value) const override
    {
        // The cast gives null for a null instance and for a control of another class. That matters
        // because the two classes share id numbers: 0x68030000 is Running here but SeparatorColor
        // on a TimeLED.
        auto *tk = qobject_cast<TimeKeeper *>(instance);
        if (!tk || !value)
            return hresult::InvalidArg;
        switch (id) {
        case dispid::timekeeper::TimeSec: *value = QVariant::fromValue(tk->timeSec()); return hresult::Ok;
        case dispid::timekeeper::CountDirection: *value = int32(tk->countDirection()); return hresult::Ok;
        case dispid::timekeeper::Running: *value = QVariant::fromValue(tk->runningValue()); return hresult::Ok;
        default: return hresult::MemberNotFound;
        }
    }

    HRESULT putProperty(QWidget *instance, DISPID id, const QVariant &value) const override
    {
        auto *tk = qobject_cast<TimeKeeper *>(instance);
        if (!tk)
            return hresult::InvalidArg;
        switch (id) {
        case dispid::timekeeper::TimeSec:
            return putAs<Currency>(value, convert::toCurrency, [tk](Currency v) { tk->setTimeSec(v); return hresult::Ok; });
        case dispid::timekeeper::CountDirection:
            // The number is cast without a check against the enumerators, so 7 reaches the setter
            // as 7 and the host gets Ok.
            return putAs<qint32>(value, convert::toInt32, [tk](qint32 v) { tk->setCountDirection(TimeKeeper::CountDirectionType(v)); return hresult::Ok; });
        case dispid::timekeeper::Running:
            return putAs<bool>(value, convert::toBool, [tk](bool v) { tk->setRunning(v); return hresult::Ok; });
        default:
            return hresult::MemberNotFound;
        }
    }
};

class TimeLEDClass final : public ClassObject
{
public:
    const char *className() const override { return TimeLEDClassName; }

    HRESULT createInstance(QWidget *parent, QWidget **instance) override
    {
        if (!instance)
            return hresult::Pointer;
        *instance = new TimeLED(parent);
        return hresult::Ok;
    }

    HRESULT getProperty(QWidget *instance, DISPID id, QVariant *value) const override
    {
        // A TimeKeeper passed in here ends as InvalidArg, before its ids could be read as TimeLED
        // ones.
        auto *t = qobject_cast<TimeLED *>(instance);
        if (!t || !value)
            return hresult::InvalidArg;
        namespace d = dispid::timeled;
        switch (id) {
        case d::PaddingD: *value = int16(t->paddingD()); return hresult::Ok;
        case d::Size: *value = int16(t->size()); return hresult::Ok;
        case d::PaddingH: *value = int16(t->paddingH()); return hresult::Ok;
        case d::PaddingV: *value = int16(t->paddingV()); return hresult::Ok;
        case d::PaddingI: *value = int16(t->paddingI()); return hresult::Ok;
        case d::BackColor: *value = int32(t->backColor()); return hresult::Ok;
        case d::LitColor: *value = int32(t->litColor()); return hresult::Ok;
        case d::Caption: *value = QVariant(t->caption()); return hresult::Ok;
        case d::LEDType: *value = int32(t->ledType()); return hresult::Ok;
        case d::DigitRatio: *value = int32(t->digitRatio()); return hresult::Ok;
        case d::GroupLengths: *value = t->groupLengths(); return hresult::Ok;
        case d::GroupDividers: *value = t->groupDividers(); return hresult::Ok;
        case d::ShowSeparators: *value = boolean16(t->showSeparators()); return hresult::Ok;
        case d::SeparatorColor: *value = int32(t->separatorColor()); return hresult::Ok;
        default: return hresult::MemberNotFound;
        }
    }

    HRESULT putProperty(QWidget *instance, DISPID id, const QVariant &value) const override
    {
        auto *t = qobject_cast<TimeLED *>(instance);
        if (!t)
            return hresult::InvalidArg;
        namespace d = dispid::timeled;
        // Out-of-range margins and sizes are the property's to ignore, without an error.
        const auto int16Write = [&](void (TimeLED::*set)(int)) {
            // Capturing by reference is sound since putAs calls the lambda before it returns. A
            // value such as 40000 is beyond qint16 and fails in the conversion, so the setter does
            // not see it.
            return putAs<qint16>(value, convert::toInt16, [&](qint16 v) { (t->*set)(v); return hresult::Ok; });
        };
        const auto int32Write = [&](void (TimeLED::*set)(int)) {
            return putAs<qint32>(value, convert::toInt32, [&](qint32 v) { (t->*set)(v); return hresult::Ok; });
        };
        switch (id) {
        case d::PaddingD: return int16Write(&TimeLED::setPaddingD);
        case d::Size: return int16Write(&TimeLED::setSize);
        case d::PaddingH: return int16Write(&TimeLED::setPaddingH);
        case d::PaddingV: return int16Write(&TimeLED::setPaddingV);
        case d::PaddingI: return int16Write(&TimeLED::setPaddingI);
        case d::BackColor: return int32Write(&TimeLED::setBackColor);
        case d::LitColor: return int32Write(&TimeLED::setLitColor);
        // Enumerations cross as 32-bit numbers; one outside the enumerators is kept as it is.
        case d::LEDType:
            return putAs<qint32>(value, convert::toInt32,
                                 [t](qint32 v) { t->setLedType(TimeLED::LEDType(v)); return hresult::Ok; });
        case d::DigitRatio:
            return putAs<qint32>(value, convert::toInt32,
                                 [t](qint32 v) { t->setDigitRatio(TimeLED::DigitRatioEnum(v)); return hresult::Ok; });
        case d::Caption:
            // The write methods report a status, which goes back to the host; the plain setters
            // above have none, so those cases answer Ok once the value converts.
            return putAs<float>(value, convert::toSingle, [t](float v) { return toHResult(t->writeCaption(v)); });
        case d::GroupLengths:
            return putAs<QString>(value, convert::toText,
                                  [t](const QString &v) { return toHResult(t->writeGroupLengths(v)); });
        case d::GroupDividers:
            return putAs<QString>(value, convert::toText,
                                  [t](const QString &v) { return toHResult(t->writeGroupDividers(v)); });
        case d::ShowSeparators:
            return putAs<bool>(value, convert::toBool, [t](bool v) { return toHResult(t->writeShowSeparators(v)); });
        case d::SeparatorColor:
            return putAs<qint32>(value, convert::toInt32,
                                 [t](qint32 v) { return toHResult(t->writeSeparatorColor(v)); });
        default:
            return hresult::MemberNotFound;
        }
    }
};

// Static objects, so a pointer handed out stays valid while the library is loaded. Callers don't
// own it, and the protected destructor of ClassObject keeps them from deleting it.
TimeKeeperClass g_timeKeeperClass;
TimeLEDClass g_timeLEDClass;
// A further class has to be entered here to be found by name and registered; the order is that of
// classNames().
ClassObject *const g_classes[] = {&g_timeKeeperClass, &g_timeLEDClass};

// The path of this library as the loader found it.
QString libraryPath()
{
    // Static, so its address lies inside this library's image; the address of a local would point
    // into the stack.
    static const char anchor = 0;
    return programinfo::moduleContaining(&anchor);
}

} // namespace

namespace instances {
// Each call needs one matching destroyed(), or the count stays above zero and DllCanUnloadNow
// keeps answering False.
void created() { ++g_liveInstances; }
void destroyed() { --g_liveInstances; }
int live() { return g_liveInstances; }
} // namespace instances

ClassObject *classObject(QStringView className)
{
    for (ClassObject *c : g_classes) {
        if (className.compare(QLatin1String(c->className()), Qt::CaseInsensitive) == 0)
            return c;
    }
    return nullptr;
}

QStringList classNames()
{
    QStringList names;
    for (const ClassObject *c : g_classes)
        names.append(QLatin1String(c->className()));
    return names;
}

QWidget *createControl(QStringView className, QWidget *parent)
{
    // The result of createInstance can be dropped: its one failure is a null out pointer, and &w
    // is not null. For an unknown name w stays null.
    ClassObject *c = classObject(className);
    QWidget *w = nullptr;
    if (c)
        c->createInstance(parent, &w);
    return w;
}

int liveInstances()
{
    return instances::live();
}

} // namespace tempiva

using namespace tempiva;

extern "C" {

HRESULT DllRegisterServer()
{
    // Without a path nothing is written, so earlier records stay as they were.
    const QString path = libraryPath();
    if (path.isEmpty())
        return hresult::Fail;
    QSettings registry(registryFilePath(), QSettings::IniFormat);
    for (const QString &name : classNames())
        registry.setValue(registryKey(name), path);
    // setValue only changes the settings in memory. Syncing here forces the write, so that
    // status() can report a file that could not be written.
    registry.sync();
    return registry.status() == QSettings::NoError ? hresult::Ok : hresult::Fail;
}

HRESULT DllUnregisterServer()
{
    QSettings registry(registryFilePath(), QSettings::IniFormat);
    registry.beginGroup(QStringLiteral("Classes"));
    // Inside the group, removing "Tempiva.TimeLED" also takes the keys below it, which is where
    // registryKey() puts Library.
    for (const QString &name : classNames())
        registry.remove(name);
    registry.endGroup();
    registry.sync();
    return registry.status() == QSettings::NoError ? hresult::Ok : hresult::Fail;
}

HRESULT DllGetClassObject(const char *className, void **classObject)
{
    if (!classObject)
        return hresult::Pointer;
    // The qualified name is needed because the parameter classObject hides the function. A null
    // name counts as an unknown class, and the out pointer is then set to null.
    ClassObject *c = className ? tempiva::classObject(QString::fromUtf8(className)) : nullptr;
    *classObject = c;
    return c ? hresult::Ok : hresult::ClassNotAvailable;
}

HRESULT DllCanUnloadNow()
{
    // Only controls are counted, not class objects a host still holds; those pointers dangle once
    // the library is unloaded.
    return instances::live() == 0 ? hresult::Ok : hresult::False;
}

} // extern "C"
