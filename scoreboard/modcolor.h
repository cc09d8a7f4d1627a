#pragma once

#include <QList>

class Form;
class QObject;
struct BoardSettings;

// Colouring of LED displays and of a window's plain controls, by type and by name.
namespace modColor {

// Sets BackColor to the settings' LEDBack and LitColor to litColor on one LED display, or on
// each member of a group of them (an object with a Count property and numbered members).
void ColorLED(const BoardSettings &settings, QObject *led, int litColor);

// Colours every control of form not named in exceptions by its type: labels take
// BorderColor as text colour, picture frames LEDBack as background, shapes LEDBack as line.
void ColorControls(const BoardSettings &settings, Form &form, const QList<QObject *> &exceptions);

} // namespace modColor
