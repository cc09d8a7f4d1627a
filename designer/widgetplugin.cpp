/*
 * Answers Qt Designer's questions about one control from the Description it was built with. Most
 * answers are plain fields; domXml() does the real work, creating a sample control, applying the
 * start properties and writing the form text around the size that results.
 */
#include "designer/widgetplugin.h"

#include <QWidget>
#include <QXmlStreamWriter>

#include <memory>

WidgetPlugin::WidgetPlugin(Description description, QObject *parent)
    : QObject(parent)
    , m_d(std::move(description))
{
}

QString WidgetPlugin::group() const
{
    return QStringLiteral("Zorvane LED");
}

void WidgetPlugin::initialize(QDesignerFormEditorInterface *)
{
    m_initialized = true;
}

QString WidgetPlugin::domXml() const
{
    // The sample has no parent, so the unique_ptr is its sole owner and deletes it on return. The
    // properties must be set before the size is read, because the LED controls change size with
    // them.
    const std::unique_ptr<QWidget> sample(m_d.create(nullptr));
    for (const auto &[name, value] : m_d.properties)
        sample->setProperty(name.constData(), value);
    const QSize size = sample->size();

    QString xml;
    QXmlStreamWriter w(&xml);
    w.writeStartElement(QStringLiteral("ui"));
    w.writeAttribute(QStringLiteral("language"), QStringLiteral("c++"));
    w.writeAttribute(QStringLiteral("displayname"), m_d.displayName);
    w.writeStartElement(QStringLiteral("widget"));
    w.writeAttribute(QStringLiteral("class"), m_d.className);
    w.writeAttribute(QStringLiteral("name"), m_d.objectName);

    // Designer reads the geometry as a rect property; x and y are 0 because just the size matters
    // here.
    w.writeStartElement(QStringLiteral("property"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("geometry"));
    w.writeStartElement(QStringLiteral("rect"));
    w.writeTextElement(QStringLiteral("x"), QStringLiteral("0"));
    w.writeTextElement(QStringLiteral("y"), QStringLiteral("0"));
    w.writeTextElement(QStringLiteral("width"), QString::number(size.width()));
    w.writeTextElement(QStringLiteral("height"), QString::number(size.height()));
    w.writeEndElement(); // rect
    w.writeEndElement(); // property

    for (const auto &[name, value] : m_d.properties) {
        w.writeStartElement(QStringLiteral("property"));
        w.writeAttribute(QStringLiteral("name"), QString::fromLatin1(name));
        // The element name must suit the property's type for the form to load it. Types not listed
        // are written as strings, so a new kind of value may need its own case.
        switch (value.typeId()) {
        case QMetaType::Int:
            w.writeTextElement(QStringLiteral("number"), QString::number(value.toInt()));
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            // QString::number() keeps six significant digits, so 600.0 is written as 600.
            w.writeTextElement(QStringLiteral("double"), QString::number(value.toDouble()));
            break;
        case QMetaType::Bool:
            w.writeTextElement(QStringLiteral("bool"), value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
            break;
        default:
            w.writeTextElement(QStringLiteral("string"), value.toString());
            break;
        }
        w.writeEndElement(); // property
    }
    w.writeEndElement(); // widget
    w.writeEndElement(); // ui
    return xml;
}
