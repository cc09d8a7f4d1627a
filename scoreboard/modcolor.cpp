/*
 * Applies the settings' colours by writing properties by name, so it needs no knowledge of the
 * concrete control classes. ColorLED handles one display or a numbered group, and ColorControls
 * picks the property from each control's type name.
 */
#include "scoreboard/modcolor.h"

#include "core/extender.h"
#include "forms/form.h"
#include "settings/boardsettings.h"

namespace modColor {

void ColorLED(const BoardSettings &settings, QObject *led, int litColor)
{
    const QVariant count = extender::property(led, "Count");
    // Having a Count at all marks a group, even when it is 0 and nothing gets coloured.
    if (count.isValid()) {
        // A group names its members "<group><index>" among its children.
        for (int i = 0; i < count.toInt(); ++i) {
            // With the name "led" and a Count of 3 this looks for "led0", "led1" and "led2". Gaps
            // in the numbering are skipped.
            QObject *member = led->findChild<QObject *>(led->objectName() + QString::number(i),
                                                        Qt::FindDirectChildrenOnly);
            if (!member)
                continue;
            extender::setProperty(member, "BackColor", settings.LEDBack);
            extender::setProperty(member, "LitColor", litColor);
        }
        return;
    }
    extender::setProperty(led, "BackColor", settings.LEDBack);
    extender::setProperty(led, "LitColor", litColor);
}

void ColorControls(const BoardSettings &settings, Form &form, const QList<QObject *> &exceptions)
{
    // Whole-name matching: every name framed by bars, so a part of a name never matches.
    QString excepted = QStringLiteral("|");
    // The entries must not be null. An exception without a name adds "||", which then matches
    // every unnamed control.
    for (const QObject *e : exceptions)
        excepted += e->objectName() + QLatin1Char('|');

    for (QObject *ctl : form.controls()) {
        if (excepted.contains(QLatin1Char('|') + ctl->objectName() + QLatin1Char('|')))
            continue;
        // Controls of other types keep their colours.
        const QString type = extender::typeName(ctl);
        if (type == QLatin1String("Label"))
            extender::setProperty(ctl, "ForeColor", settings.BorderColor);
        else if (type == QLatin1String("PictureBox"))
            extender::setProperty(ctl, "BackColor", settings.LEDBack);
        else if (type == QLatin1String("Shape"))
            extender::setProperty(ctl, "BorderColor", settings.LEDBack);
    }
}

} // namespace modColor
