/*
 * Builds the list of LED controls that Qt Designer gets from customWidgets(). The constructor
 * fills the list once, with one WidgetPlugin per control, each holding a description of texts,
 * icon, start properties and a create function. Designer talks to those plugins from then on: the
 * create function serves createWidget(), and also domXml(), which makes a sample to measure the
 * control's default size.
 */
#include "designer/ledwidgetcollection.h"

#include "designer/widgeticons.h"
#include "designer/widgetplugin.h"
#include "leddisplay/facetled.h"
#include "leddisplay/numberled.h"
#include "tempiva/timekeeper.h"
#include "tempiva/timeled.h"

// The plugins take this collection as their parent, so Qt deletes them together with it and the
// raw pointers in m_widgets need no clean-up of their own. The icons are painted here too, which
// means a QGuiApplication must exist before a collection is made.
LedWidgetCollection::LedWidgetCollection(QObject *parent)
    : QObject(parent)
{
    // Designated initialisers must follow the order of the fields in Description. The properties
    // are applied and written in list order, so NumberLED has its Max of 99 before its Caption.
    // The C++ type of a value picks the element in the form text: 99 is an int and becomes a
    // number, while 600.0 is a double and becomes a double. With an empty list the form text
    // carries just the geometry, taken from the control as it is constructed.
    m_widgets = {
        new WidgetPlugin(
            {
                .className = QStringLiteral("tempiva::NumberLED"),
                .displayName = QStringLiteral("NumberLED"),
                .includeFile = QStringLiteral("leddisplay/numberled.h"),
                .objectName = QStringLiteral("nledNumber"),
                .toolTip = tr("A whole number as LED digits"),
                .whatsThis = tr("Shows Caption as seven-segment or dot-matrix digits; Max sets the "
                                "number of digits, -1 blanks the display. The control sizes itself "
                                "from its digits, Size and paddings."),
                .icon = widgeticons::numberLed(),
                .create = [](QWidget *parent) -> QWidget * { return new tempiva::NumberLED(parent); },
                .properties = {{"Max", 99}, {"Caption", 0}},
            },
            this),
        new WidgetPlugin(
            {
                .className = QStringLiteral("tempiva::FacetLED"),
                .displayName = QStringLiteral("FacetLED"),
                .includeFile = QStringLiteral("leddisplay/facetled.h"),
                .objectName = QStringLiteral("pledDigit"),
                .toolTip = tr("One LED digit"),
                .whatsThis = tr("Shows one digit (Caption 0-9) in the chosen LED style, as a "
                                "preview of the digit style."),
                .icon = widgeticons::facetLed(),
                .create = [](QWidget *parent) -> QWidget * { return new tempiva::FacetLED(parent); },
                .properties = {},
            },
            this),
        new WidgetPlugin(
            {
                .className = QStringLiteral("tempiva::TimeLED"),
                .displayName = QStringLiteral("TimeLED"),
                .includeFile = QStringLiteral("tempiva/timeled.h"),
                .objectName = QStringLiteral("tledTime"),
                .toolTip = tr("A time in seconds as LED digit groups"),
                .whatsThis = tr("Shows Caption (seconds) as groups of LED digits with separator dots: "
                                "GroupDividers \"60,1\" gives minutes and seconds, \"1,.1\" seconds and "
                                "tenths. The control sizes itself to its groups."),
                .icon = widgeticons::timeLed(),
                .create = [](QWidget *parent) -> QWidget * { return new tempiva::TimeLED(parent); },
                .properties = {{"Caption", 600.0}},
            },
            this),
        new WidgetPlugin(
            {
                .className = QStringLiteral("tempiva::TimeKeeper"),
                .displayName = QStringLiteral("TimeKeeper"),
                .includeFile = QStringLiteral("tempiva/timekeeper.h"),
                .objectName = QStringLiteral("tkClock"),
                .toolTip = tr("A clock model that counts down or up from the wall clock"),
                .whatsThis = tr("Works its TimeSec out from the wall clock at every reading, to the "
                                "tenth of a second: counts down from the value set and holds at zero, "
                                "or counts up. It has no timer; read TimeSec as often as a display "
                                "needs. Usually hidden in a running program."),
                .icon = widgeticons::timeKeeper(),
                .create = [](QWidget *parent) -> QWidget * { return new tempiva::TimeKeeper(parent); },
                .properties = {},
            },
            this),
    };
}
