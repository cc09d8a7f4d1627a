/*
 * Keeps a widget's position and size in twips while the widget itself works in whole pixels, and
 * gives access to properties by name. Each geometry setter stores the exact twips as a dynamic
 * property on the widget, then moves or resizes it; the getters go through stored(), which weighs
 * that value against the current pixels. property() and setProperty() try the window's names first
 * and then search the meta-object through metaIndex().
 */
#include "core/extender.h"

#include <QMetaProperty>
#include <QWidget>

#include <cmath>

namespace extender {

namespace {

// Exact twips are kept as dynamic properties; absent ones fall back on the pixel geometry.
constexpr const char *LeftKey = "_twipsLeft";
constexpr const char *TopKey = "_twipsTop";
constexpr const char *WidthKey = "_twipsWidth";
constexpr const char *HeightKey = "_twipsHeight";

// Setting Left to 100 puts the widget at pixel 7 (6.67 rounded), and reading gives 100 again. Once
// something moves it to pixel 8, the kept 100 no longer matches and the result is 8 * 15 = 120.
double stored(const QWidget *w, const char *key, int pixels)
{
    const QVariant v = w->property(key);
    if (v.isValid()) {
        const double twips = v.toDouble();
        // Only trust the stored value while the pixels still agree with it: a layout or the
        // user may have moved the widget since.
        if (toPixels(twips) == pixels)
            return twips;
    }
    return toTwips(pixels);
}

// Counting down works because Qt numbers inherited properties before a class's own. Returns -1
// when no name matches.
int metaIndex(const QObject *o, const char *name)
{
    // The most derived class first: "size" is a control's Size, not QWidget's size.
    const QMetaObject *mo = o->metaObject();
    for (int i = mo->propertyCount() - 1; i >= 0; --i) {
        if (qstricmp(mo->property(i).name(), name) == 0)
            return i;
    }
    return -1;
}

} // namespace

int toPixels(double twips)
{
    // lround sends halves away from zero: 22.5 twips become 2 pixels, -22.5 become -2.
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

double toTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

double left(const QWidget *w) { return stored(w, LeftKey, w->x()); }
double top(const QWidget *w) { return stored(w, TopKey, w->y()); }
double width(const QWidget *w) { return stored(w, WidthKey, w->width()); }
double height(const QWidget *w) { return stored(w, HeightKey, w->height()); }

void setLeft(QWidget *w, double twips)
{
    w->setProperty(LeftKey, twips);
    w->move(toPixels(twips), w->y());
}

void setTop(QWidget *w, double twips)
{
    w->setProperty(TopKey, twips);
    w->move(w->x(), toPixels(twips));
}

void setWidth(QWidget *w, double twips)
{
    w->setProperty(WidthKey, twips);
    // A negative width becomes 0 pixels. After -30 twips the kept value rounds to -2, not 0, so
    // width() then reads 0.
    w->resize(std::max(0, toPixels(twips)), w->height());
}

void setHeight(QWidget *w, double twips)
{
    w->setProperty(HeightKey, twips);
    w->resize(w->width(), std::max(0, toPixels(twips)));
}

void setGeometry(QWidget *w, double l, double t, double wd, double ht)
{
    w->setProperty(LeftKey, l);
    w->setProperty(TopKey, t);
    w->setProperty(WidthKey, wd);
    w->setProperty(HeightKey, ht);
    // One call for all four values, so the widget never passes through a half-changed geometry.
    w->setGeometry(toPixels(l), toPixels(t), std::max(0, toPixels(wd)), std::max(0, toPixels(ht)));
}

QString typeName(const QObject *o)
{
    const QLatin1String name(o->metaObject()->className());
    const qsizetype scope = name.lastIndexOf(QLatin1String("::"));
    return scope < 0 ? QString(name) : QString(name.mid(scope + 2));
}

QVariant property(const QObject *o, const char *name)
{
    if (const auto *w = qobject_cast<const QWidget *>(o)) {
        if (qstricmp(name, "Left") == 0) return left(w);
        if (qstricmp(name, "Top") == 0) return top(w);
        if (qstricmp(name, "Width") == 0) return width(w);
        if (qstricmp(name, "Height") == 0) return height(w);
        // Asked relative to the parent, so a control that is not hidden itself still reads as
        // visible while its window is hidden.
        if (qstricmp(name, "Visible") == 0) return w->isVisibleTo(w->parentWidget() ? w->parentWidget() : w);
    }
    if (qstricmp(name, "Name") == 0)
        return o->objectName();
    const int index = metaIndex(o, name);
    if (index < 0)
        return {};
    return o->metaObject()->property(index).read(o);
}

bool setProperty(QObject *o, const char *name, const QVariant &value)
{
    if (auto *w = qobject_cast<QWidget *>(o)) {
        bool ok = true;
        // The conversion result matters just for the four twips names; text that is no number
        // leaves the geometry untouched.
        const double d = value.toDouble(&ok);
        if (qstricmp(name, "Left") == 0) { if (ok) setLeft(w, d); return ok; }
        if (qstricmp(name, "Top") == 0) { if (ok) setTop(w, d); return ok; }
        if (qstricmp(name, "Width") == 0) { if (ok) setWidth(w, d); return ok; }
        if (qstricmp(name, "Height") == 0) { if (ok) setHeight(w, d); return ok; }
        if (qstricmp(name, "Visible") == 0) { w->setVisible(value.toBool()); return true; }
    }
    const int index = metaIndex(o, name);
    if (index < 0)
        return false;
    QMetaProperty p = o->metaObject()->property(index);
    QVariant v = value;
    // A real number handed to a whole-number property, an enumeration among them, takes the
    // nearest whole number.
    const bool whole = p.metaType().id() == QMetaType::Int || p.metaType().id() == QMetaType::Short
        || p.isEnumType();
    if (whole && (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float)) {
        // In the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5
        // gives 4.
        v = QVariant(static_cast<int>(std::nearbyint(value.toDouble())));
    }
    return p.write(o, v);
}

} // namespace extender
