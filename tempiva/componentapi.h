#pragma once

// The component interface of the Tempiva library as a host sees it: result codes, the fixed
// dispatch ids, the class object handed out by DllGetClassObject, and the four entry points.
// Header only, so a host that loads the library at run time needs nothing else from it.

#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QVariant>
#include <QtGlobal>

class QWidget;

namespace tempiva {

using HRESULT = qint32;
using DISPID = qint32;

// Result codes, with the values of their COM namesakes (S_OK, E_FAIL, DISP_E_OVERFLOW, ...).
// They have names of their own, since <windows.h> makes the COM names macros.
namespace hresult {
inline constexpr HRESULT Ok = 0;
inline constexpr HRESULT False = 1;
inline constexpr HRESULT Pointer = HRESULT(0x80004003u);
inline constexpr HRESULT Fail = HRESULT(0x80004005u);
inline constexpr HRESULT InvalidArg = HRESULT(0x80070057u);
inline constexpr HRESULT MemberNotFound = HRESULT(0x80020003u);
inline constexpr HRESULT TypeMismatch = HRESULT(0x80020005u);
inline constexpr HRESULT Overflow = HRESULT(0x8002000Au);
inline constexpr HRESULT ClassNotAvailable = HRESULT(0x80040111u);
} // namespace hresult

constexpr bool succeeded(HRESULT hr) { return hr >= 0; }

inline constexpr const char TimeKeeperClassName[] = "Tempiva.TimeKeeper";
inline constexpr const char TimeLEDClassName[] = "Tempiva.TimeLED";

// Dispatch ids are fixed: containers call the properties through them.
namespace dispid {
namespace timekeeper {
inline constexpr DISPID Running = 0x68030000;
inline constexpr DISPID CountDirection = 0x68030001;
inline constexpr DISPID TimeSec = 0x68030002;
} // namespace timekeeper
namespace timeled {
inline constexpr DISPID SeparatorColor = 0x68030000;
inline constexpr DISPID ShowSeparators = 0x68030001;
inline constexpr DISPID GroupDividers = 0x68030002;
inline constexpr DISPID GroupLengths = 0x68030003;
inline constexpr DISPID DigitRatio = 0x68030004;
inline constexpr DISPID LEDType = 0x68030005;
inline constexpr DISPID Caption = 0x68030006;
inline constexpr DISPID LitColor = 0x68030007;
inline constexpr DISPID BackColor = 0x68030008;
inline constexpr DISPID PaddingI = 0x68030009;
inline constexpr DISPID PaddingV = 0x6803000A;
inline constexpr DISPID PaddingH = 0x6803000B;
inline constexpr DISPID Size = 0x6803000C;
inline constexpr DISPID PaddingD = 0x6803000D;
} // namespace timeled
} // namespace dispid

// One class of the library. Values cross as QVariant:
// - TimeSec reads as Currency (QVariant::fromValue<Currency>); a write takes a Currency or any
//   number of seconds;
// - Caption reads as float (Single);
// - Boolean properties read as qint16, True = -1, False = 0; a write takes a bool or a number;
// - colours and enumerations as qint32, margins and Size as qint16, lists as QString.
// A value that does not convert gives hresult::TypeMismatch, one beyond the property's type
// hresult::Overflow; a value the property refuses (a negative margin, say) is ignored with
// hresult::Ok.
class ClassObject
{
public:
    virtual const char *className() const = 0;
    // A new control, child of parent (may be null), in the state of a newly placed
    // instance. The caller owns it (or its parent does); deleting it ends the instance.
    virtual HRESULT createInstance(QWidget *parent, QWidget **instance) = 0;
    virtual HRESULT getProperty(QWidget *instance, DISPID id, QVariant *value) const = 0;
    virtual HRESULT putProperty(QWidget *instance, DISPID id, const QVariant &value) const = 0;

protected:
    ~ClassObject() = default;
};

// The entry points, exported with C linkage; resolve them by these names.
using DllRegisterServerFn = HRESULT (*)();
using DllUnregisterServerFn = HRESULT (*)();
using DllGetClassObjectFn = HRESULT (*)(const char *className, void **classObject);
using DllCanUnloadNowFn = HRESULT (*)();

// Where registration records, per user, the library that serves each class name.
inline QString registryFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Tempiva/registry.ini");
}

inline QString registryKey(const QString &className)
{
    return QStringLiteral("Classes/") + className + QStringLiteral("/Library");
}

// The absolute path of the library registered for a class name; empty when none is.
inline QString registeredLibrary(const QString &className)
{
    QSettings registry(registryFilePath(), QSettings::IniFormat);
    return registry.value(registryKey(className)).toString();
}

} // namespace tempiva
