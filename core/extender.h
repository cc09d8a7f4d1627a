#pragma once

#include "core/core_export.h"

#include <QVariant>

class QObject;
class QWidget;

// The properties a window gives each control it holds: position and size in twips
// (15 to a pixel), visibility and name. The exact twips last set are kept on the control,
// so reading back gives what was written, not a value rounded to whole pixels.
namespace extender {

inline constexpr double TwipsPerPixel = 15.0;

CORE_EXPORT int toPixels(double twips);
CORE_EXPORT double toTwips(int pixels);

CORE_EXPORT double left(const QWidget *w);
CORE_EXPORT double top(const QWidget *w);
CORE_EXPORT double width(const QWidget *w);
CORE_EXPORT double height(const QWidget *w);
CORE_EXPORT void setLeft(QWidget *w, double twips);
CORE_EXPORT void setTop(QWidget *w, double twips);
CORE_EXPORT void setWidth(QWidget *w, double twips);
CORE_EXPORT void setHeight(QWidget *w, double twips);
CORE_EXPORT void setGeometry(QWidget *w, double left, double top, double width, double height);

// The control's type name as the generic walks compare it ("Label", "NumberLED", ...): the
// class name without its namespace, so tempiva::NumberLED is "NumberLED".
CORE_EXPORT QString typeName(const QObject *o);

// Reads or writes a property by name, as a container's late-bound call would: the names
// Left, Top, Width, Height, Visible and Name are the window's; everything else goes to the
// control's own properties, matched without regard to case. Returns false (and leaves the
// control alone) when the control has no such property or refuses the value.
CORE_EXPORT QVariant property(const QObject *o, const char *name);
CORE_EXPORT bool setProperty(QObject *o, const char *name, const QVariant &value);

} // namespace extender
