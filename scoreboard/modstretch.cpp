/*
 * Scales a form's controls with its window. SaveDesignLayout has to run first, while the form has
 * its design size: it stores the form's size in twips and, for each control type it knows, the
 * properties to scale. StretchForm then derives a factor and an offset from the current size and
 * writes the scaled values back through extender. As it starts from the record and not from the
 * current values, repeated resizing adds up no rounding errors. SetLedTypes works without the
 * record.
 */
#include "scoreboard/modstretch.h"

#include "core/extender.h"
#include "forms/form.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace modStretch {

namespace {

// One record for the whole program: saving another form's layout replaces it.
qint16 s_designScaleHeight = 0;
qint16 s_designScaleWidth = 0;
QList<ControlLayout> s_layout;

// Nearest whole number, a half to the even neighbour, kept within 16 bits.
qint16 toInt16(double v)
{
    const double r = std::nearbyint(v);
    return qint16(std::clamp(r, double(std::numeric_limits<qint16>::min()),
                             double(std::numeric_limits<qint16>::max())));
}

double readReal(QObject *o, const char *name)
{
    return extender::property(o, name).toDouble();
}

qint16 read(QObject *o, const char *name)
{
    return toInt16(readReal(o, name));
}

void write(QObject *o, const char *name, double value)
{
    extender::setProperty(o, name, value);
}

} // namespace

// Keeps scaled sizes from vanishing: 0.4 gives 1, 2.5 stays 2.5.
double AtLeastOne(double x)
{
    return x >= 1 ? x : 1;
}

void SaveDesignLayout(Form &form)
{
    const QList<QObject *> controls = form.controls();
    s_layout.clear();
    s_layout.reserve(controls.size());
    s_designScaleHeight = toInt16(extender::toTwips(form.height()));
    s_designScaleWidth = toInt16(extender::toTwips(form.width()));

    for (QObject *ctl : controls) {
        const QString type = extender::typeName(ctl);
        // Fields that the matching branch doesn't fill stay 0, and StretchForm skips them. A Width
        // or Size that reads as 0 here is therefore not scaled later either.
        ControlLayout e;
        if (type == QLatin1String("LEDDisplay")) {
            e.LightDiameter = read(ctl, "LightDiameter");
            // The 15 is added before rounding: a half rounds to the even neighbour of the sum.
            e.LightSpacing = toInt16(readReal(ctl, "LightSpacing") + 15.0);
        } else if (type == QLatin1String("FacetLED")) {
            e.Size = read(ctl, "Size");
        } else if (type == QLatin1String("NumberLED")) {
            e.Size = read(ctl, "Size");
            e.PaddingH = read(ctl, "PaddingH");
            e.PaddingV = read(ctl, "PaddingV");
            e.PaddingI = read(ctl, "PaddingI");
        } else if (type == QLatin1String("TimeLED")) {
            e.Size = read(ctl, "Size");
            e.PaddingH = read(ctl, "PaddingH");
            e.PaddingV = read(ctl, "PaddingV");
            e.PaddingI = read(ctl, "PaddingI");
            e.PaddingD = read(ctl, "PaddingD");
        } else if (type == QLatin1String("PictureBox") || type == QLatin1String("Image")) {
            e.Height = read(ctl, "Height");
            e.Width = read(ctl, "Width");
        } else if (type == QLatin1String("Label")) {
            e.Height = read(ctl, "Height");
            e.Width = read(ctl, "Width");
            e.FontSize = read(ctl, "FontSize");
        } else if (type == QLatin1String("Shape")) {
            e.Height = read(ctl, "Height");
            e.Width = read(ctl, "Width");
            e.BorderWidth = read(ctl, "BorderWidth");
        } else {
            continue; // timers, the clock model, the sound player: never moved
        }
        e.Ctl = ctl;
        e.Left = read(ctl, "Left");
        e.Top = read(ctl, "Top");
        s_layout.append(e);
    }
}

void StretchForm(Form &form)
{
    // The zero check covers a call before any layout was saved and guards the divisions below.
    // Returning before updates are switched off keeps the two setUpdatesEnabled calls paired.
    if (form.isMinimized() || s_designScaleHeight == 0 || s_designScaleWidth == 0)
        return;

    // Painting is suspended rather than the window hidden: unmapping it would lose the
    // keyboard focus and flicker.
    form.setUpdatesEnabled(false);

    const double innerH = extender::toTwips(form.height());
    const double innerW = extender::toTwips(form.width());
    // The smaller ratio becomes the factor, so the whole design fits, and the spare room on the
    // other axis is halved. A 6000 x 4000 design in a 12000 x 6000 window: rW = 2, rH = 1.5, so s
    // = 1.5, ox = (12000 - 9000) / 2 = 1500 and oy = 0.
    const float rH = float(innerH / s_designScaleHeight);
    const float rW = float(innerW / s_designScaleWidth);
    double s = 0;
    double ox = 0;
    double oy = 0;
    if (rW < rH) {
        s = innerW / s_designScaleWidth;
        oy = std::nearbyint((innerH - s_designScaleHeight * s) / 2);
    } else {
        s = innerH / s_designScaleHeight;
        ox = std::nearbyint((innerW - s_designScaleWidth * s) / 2);
    }

    for (const ControlLayout &e : std::as_const(s_layout)) {
        QObject *ctl = e.Ctl.data();
        // The QPointer turns null when its control is destroyed; the entry stays in the list and
        // is passed over.
        if (!ctl)
            continue;
        // Only direct children of the form get the centring offset. A control nested deeper is
        // placed relative to its parent, so adding it there would count it twice.
        const bool onForm = ctl->parent() == &form;
        write(ctl, "Left", e.Left * s + (onForm ? ox : 0));
        write(ctl, "Top", e.Top * s + (onForm ? oy : 0));
        if (e.Width) write(ctl, "Width", AtLeastOne(e.Width * s));
        if (e.Height) write(ctl, "Height", AtLeastOne(e.Height * s));
        if (e.FontSize) write(ctl, "FontSize", AtLeastOne(e.FontSize * s));
        if (e.BorderWidth) write(ctl, "BorderWidth", AtLeastOne(e.BorderWidth * s));
        if (e.LightDiameter) write(ctl, "LightDiameter", AtLeastOne(e.LightDiameter * s));
        // The floor of 1 applies before scaling, so a tiny window may go below 1.
        if (e.LightSpacing) write(ctl, "LightSpacing", AtLeastOne(e.LightSpacing - 15) * s);
        if (e.Size) write(ctl, "Size", AtLeastOne(e.Size * s));
        if (e.PaddingH) write(ctl, "PaddingH", AtLeastOne(e.PaddingH * s));
        if (e.PaddingV) write(ctl, "PaddingV", AtLeastOne(e.PaddingV * s));
        if (e.PaddingI) write(ctl, "PaddingI", AtLeastOne(e.PaddingI * s));
        if (e.PaddingD) write(ctl, "PaddingD", AtLeastOne(e.PaddingD * s));
    }

    form.setUpdatesEnabled(true);
    form.update();
}

// LEDDisplay controls are not among the types changed here.
void SetLedTypes(Form &form, int ledType)
{
    for (QObject *ctl : form.controls()) {
        const QString type = extender::typeName(ctl);
        if (type == QLatin1String("TimeLED") || type == QLatin1String("NumberLED")
            || type == QLatin1String("FacetLED"))
            extender::setProperty(ctl, "LedType", ledType);
    }
}

qint16 DesignScaleHeight() { return s_designScaleHeight; }
qint16 DesignScaleWidth() { return s_designScaleWidth; }
// Refers to the live list, so the next SaveDesignLayout changes what the caller sees.
const QList<ControlLayout> &DesignLayout() { return s_layout; }

} // namespace modStretch
