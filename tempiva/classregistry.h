#pragma once

#include "tempiva/tempiva_export.h"

#include "tempiva/componentapi.h"

#include <QStringList>
#include <QStringView>

class QWidget;

// The library's classes by name: "Tempiva.TimeKeeper" and "Tempiva.TimeLED" (names match
// without regard to case). A container in the same process uses these directly; a host
// that loads the library at run time goes through the entry points below.
namespace tempiva {

// The class object for a name; nullptr when the library has no such class.
TEMPIVA_EXPORT ClassObject *classObject(QStringView className);
TEMPIVA_EXPORT QStringList classNames();
// A new control of the named class, child of parent; nullptr for an unknown name.
TEMPIVA_EXPORT QWidget *createControl(QStringView className, QWidget *parent = nullptr);
// Controls of the library alive right now.
TEMPIVA_EXPORT int liveInstances();

} // namespace tempiva

extern "C" {
// Records, for the current user, this library's path for each of its class names.
TEMPIVA_EXPORT tempiva::HRESULT DllRegisterServer();
// Removes those records.
TEMPIVA_EXPORT tempiva::HRESULT DllUnregisterServer();
// Hands out the class object (a tempiva::ClassObject *) for a class name.
TEMPIVA_EXPORT tempiva::HRESULT DllGetClassObject(const char *className, void **classObject);
// hresult::Ok when no control of the library is alive, hresult::False otherwise.
TEMPIVA_EXPORT tempiva::HRESULT DllCanUnloadNow();
}
