#pragma once

#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QIcon>
#include <QList>
#include <QObject>
#include <QVariant>

#include <functional>
#include <utility>

// One control in Qt Designer's widget box: how Designer names, shows and creates it.
// Designer knows a control by its full class name ("tempiva::NumberLED"), which is what it
// writes into a form and what uic and QUiLoader create from.
class WidgetPlugin : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    struct Description
    {
        QString className;    // with its namespace
        QString displayName;  // in the widget box
        QString includeFile;  // as a form's code includes it: "leddisplay/numberled.h"
        QString objectName;   // the first instance's name in a form
        QString toolTip;
        QString whatsThis;
        QIcon icon;
        std::function<QWidget *(QWidget *parent)> create;
        // Set on a new instance in a form, before its default size is taken from it.
        QList<std::pair<QByteArray, QVariant>> properties;
    };

    WidgetPlugin(Description description, QObject *parent = nullptr);

    QString name() const override { return m_d.className; }
    QString group() const override;
    QString toolTip() const override { return m_d.toolTip; }
    QString whatsThis() const override { return m_d.whatsThis; }
    QString includeFile() const override { return m_d.includeFile; }
    QIcon icon() const override { return m_d.icon; }
    bool isContainer() const override { return false; }
    QWidget *createWidget(QWidget *parent) override { return m_d.create(parent); }
    bool isInitialized() const override { return m_initialized; }
    void initialize(QDesignerFormEditorInterface *core) override;
    // The new instance's form text: the properties above and, as its geometry, the size
    // the control gives itself with them (the LED controls size themselves to their digits).
    QString domXml() const override;

private:
    Description m_d;
    bool m_initialized = false;
};
