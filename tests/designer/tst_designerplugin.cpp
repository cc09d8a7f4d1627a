/*
 * Checks a built plugin file in two ways. One asks the plugin directly: the suite loads it once,
 * keeps the widget descriptions its collection object hands out, and compares a created control
 * with the XML its description supplies for new forms. The other goes through a QUiLoader, which
 * builds a saved form with the same plugin, and reads properties back from the widgets found in
 * it. Neither way uses a control's C++ type: classes are matched by metaobject name and properties
 * by string, so a wrong name shows only when the test runs.
 */
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>
#include <QTest>
#include <QUiLoader>
#include <QWidget>
#include <QXmlStreamReader>

#include <memory>

// The Designer plugin as Qt Designer and QUiLoader see it: loaded from its file, nothing of
// the controls linked into this test.
class tst_DesignerPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void widgetBoxEntries_data();
    void widgetBoxEntries();
    void formProperties_data();
    void formProperties();

private:
    QDesignerCustomWidgetInterface *plugin(const QString &className) const;

    QPluginLoader m_loader;
    // Pointers borrowed from the plugin's collection object; nothing here deletes them.
    QList<QDesignerCustomWidgetInterface *> m_widgets;
};

namespace {

struct DomWidget
{
    QString className;
    QString name;
    // Stays at QSize's default of -1 by -1 when the text has no geometry, which the size check in
    // widgetBoxEntries rejects.
    QSize size;
    QList<std::pair<QByteArray, QVariant>> properties; // all but the geometry
};

// The class, object name, geometry size and properties of the widget a domXml text
// describes.
[[nodiscard]] bool readDomXml(const QString &xml, DomWidget *out)
{
    QXmlStreamReader r(xml);
    QString property;
    // The element opened last. A closing tag does not clear it, so it still names the old element
    // when the text after that tag is read.
    QString element;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            element = r.name().toString();
            // The first widget element wins; a nested one cannot replace the class and name.
            if (element == QLatin1String("widget") && out->className.isEmpty()) {
                out->className = r.attributes().value(QLatin1String("class")).toString();
                out->name = r.attributes().value(QLatin1String("name")).toString();
            } else if (element == QLatin1String("property")) {
                property = r.attributes().value(QLatin1String("name")).toString();
            }
        } else if (r.isCharacters() && !r.isWhitespace()) {
            // Whitespace is passed over because element outlives its closing tag: the line break
            // after a closing width tag would otherwise convert to 0 and wipe out the width just
            // read.
            const QString text = r.text().toString();
            if (property == QLatin1String("geometry")) {
                if (element == QLatin1String("width"))
                    out->size.setWidth(text.toInt());
                else if (element == QLatin1String("height"))
                    out->size.setHeight(text.toInt());
            } else if (element == QLatin1String("number")) {
                // Number, double and string values are collected. A property written with another
                // element, such as an enum, leaves no entry and so is not tried on the control.
                out->properties.append({property.toLatin1(), text.toInt()});
            } else if (element == QLatin1String("double")) {
                out->properties.append({property.toLatin1(), text.toDouble()});
            } else if (element == QLatin1String("string")) {
                out->properties.append({property.toLatin1(), text});
            }
        }
    }
    // Malformed or truncated XML fails here even when the class and name were read before the
    // error, so out may be partly filled on false.
    return !r.hasError() && !out->className.isEmpty() && !out->name.isEmpty();
}

} // namespace

// Runs once before the test functions. A failure here makes Qt Test skip them, so they can rely on
// m_widgets being filled.
void tst_DesignerPlugin::initTestCase()
{
    m_loader.setFileName(QStringLiteral(DESIGNER_PLUGIN));
    QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(m_loader.instance());
    QVERIFY(collection);
    m_widgets = collection->customWidgets();
    // Another widget in the plugin changes this count and also needs a row in
    // widgetBoxEntries_data and a place in the class list of formProperties.
    QCOMPARE(m_widgets.size(), 4);
}

// Compares the full name, namespace and letter case included; nullptr when no entry matches.
QDesignerCustomWidgetInterface *tst_DesignerPlugin::plugin(const QString &className) const
{
    for (QDesignerCustomWidgetInterface *w : m_widgets)
        if (w->name() == className)
            return w;
    return nullptr;
}

void tst_DesignerPlugin::widgetBoxEntries_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("includeFile");

    QTest::newRow("NumberLED") << "tempiva::NumberLED" << "leddisplay/numberled.h";
    QTest::newRow("FacetLED") << "tempiva::FacetLED" << "leddisplay/facetled.h";
    QTest::newRow("TimeLED") << "tempiva::TimeLED" << "tempiva/timeled.h";
    QTest::newRow("TimeKeeper") << "tempiva::TimeKeeper" << "tempiva/timekeeper.h";
}

void tst_DesignerPlugin::widgetBoxEntries()
{
    QFETCH(QString, className);
    QFETCH(QString, includeFile);

    QDesignerCustomWidgetInterface *w = plugin(className);
    QVERIFY2(w, qPrintable(className));
    QCOMPARE(w->group(), QStringLiteral("Zorvane LED"));
    QCOMPARE(w->includeFile(), includeFile);
    QVERIFY(!w->toolTip().isEmpty());
    QVERIFY(!w->whatsThis().isEmpty());
    QVERIFY(!w->icon().isNull());
    // A QIcon can be non-null and still have no image to draw, so a pixmap is requested as well.
    QVERIFY(!w->icon().pixmap(22, 22).isNull());
    QVERIFY(!w->isContainer());

    // What Designer puts into a form is the class it creates, at the size the control
    // gives itself.
    QWidget parent;
    // Declared after parent so that it is destroyed first: the control then leaves its parent's
    // child list, and parent does not delete it a second time.
    std::unique_ptr<QWidget> created(w->createWidget(&parent));
    QVERIFY(created);
    // The metaobject gives the most derived class that declares Q_OBJECT, so a base class or a
    // plain placeholder widget does not pass.
    QCOMPARE(QString::fromLatin1(created->metaObject()->className()), className);
    DomWidget dom;
    QVERIFY(readDomXml(w->domXml(), &dom));
    QCOMPARE(dom.className, className);
    // The object name becomes a C++ identifier in code generated from the form, so the namespace
    // colons of the class name must not reach it.
    QVERIFY(!dom.name.contains(QLatin1Char(':')));
    QVERIFY(dom.size.width() > 10 && dom.size.height() > 10);
    // setProperty returns false for a name the class does not declare, or a value it cannot
    // convert, so this catches a domXml that has drifted from the control.
    for (const auto &[name, value] : dom.properties)
        QVERIFY2(created->setProperty(name.constData(), value), name.constData());
    QCOMPARE(dom.size, created->size());
}

void tst_DesignerPlugin::formProperties_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");

    // The property name is wrapped in QByteArray because a bare string literal would be stored as
    // QString and not match the column type.
    QTest::newRow("NumberLED Max") << "nledScore" << QByteArray("Max") << QVariant(199);
    QTest::newRow("NumberLED Caption") << "nledScore" << QByteArray("Caption") << QVariant(42);
    QTest::newRow("NumberLED LitColor") << "nledScore" << QByteArray("LitColor") << QVariant(255);
    QTest::newRow("NumberLED LedType enum") << "nledScore" << QByteArray("LedType") << QVariant(1);
    QTest::newRow("NumberLED DigitRatio enum") << "nledScore" << QByteArray("DigitRatio") << QVariant(95);
    QTest::newRow("FacetLED Caption") << "pledDigit" << QByteArray("Caption") << QVariant(3);
    QTest::newRow("FacetLED Size") << "pledDigit" << QByteArray("Size") << QVariant(65);
    QTest::newRow("TimeLED GroupDividers") << "tledGame" << QByteArray("GroupDividers") << QVariant(QStringLiteral("1,.1"));
    QTest::newRow("TimeLED Caption") << "tledGame" << QByteArray("Caption") << QVariant(9.5);
    QTest::newRow("TimeLED LitColor") << "tledGame" << QByteArray("LitColor") << QVariant(0x00FF00);
    QTest::newRow("TimeLED SeparatorColor") << "tledGame" << QByteArray("SeparatorColor") << QVariant(0xFFFF00);
    QTest::newRow("TimeLED LEDType enum") << "tledGame" << QByteArray("LEDType") << QVariant(1);
    QTest::newRow("TimeKeeper CountDirection enum") << "tkClock" << QByteArray("CountDirection") << QVariant(1);
    // Stopped after the form set it, so every reading gives the value set.
    QTest::newRow("TimeKeeper TimeSec") << "tkClock" << QByteArray("TimeSec") << QVariant(90.5);
}

void tst_DesignerPlugin::formProperties()
{
    QFETCH(QString, object);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);

    // A new loader and a new form for each row, so no row depends on what another did.
    QUiLoader loader;
    // Without the default paths, only the directory added next is searched, not one holding an
    // installed copy of the plugin.
    loader.clearPluginPaths();
    loader.addPluginPath(QFileInfo(QStringLiteral(DESIGNER_PLUGIN)).absolutePath());
    for (const char *name : {"tempiva::NumberLED", "tempiva::FacetLED", "tempiva::TimeLED", "tempiva::TimeKeeper"})
        QVERIFY2(loader.availableWidgets().contains(QLatin1String(name)), name);

    QFile ui(QStringLiteral(LED_FORM));
    QVERIFY(ui.open(QIODevice::ReadOnly));
    // Loaded without a parent, so the test owns the form and its child widgets go with it.
    std::unique_ptr<QWidget> form(loader.load(&ui));
    QVERIFY2(form, qPrintable(loader.errorString()));

    QWidget *w = form->findChild<QWidget *>(object);
    QVERIFY2(w, qPrintable(object));
    const QVariant value = w->property(property.constData());
    QVERIFY(value.isValid());
    // The expected value picks the conversion, so an enum property can be compared as a plain
    // number without knowing its type here.
    if (expected.typeId() == QMetaType::Double)
        QCOMPARE(value.toDouble(), expected.toDouble());
    else if (expected.typeId() == QMetaType::QString)
        QCOMPARE(value.toString(), expected.toString());
    else
        QCOMPARE(value.toInt(), expected.toInt());
}

QTEST_MAIN(tst_DesignerPlugin)
#include "tst_designerplugin.moc"
