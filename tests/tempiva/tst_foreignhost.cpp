// Loads the built library as a host that knows only the component interface would: by
// path, through its four entry points, without linking against it.
#include "core/currency.h"
#include "tempiva/componentapi.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QTest>
#include <QWidget>

using namespace tempiva;

// Qt Test runs the slots in declaration order, and the later two depend on the entry points that
// initTestCase() resolves. The second slot both creates and withdraws the registration record, so
// the third starts without one.
class tst_ForeignHost : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void registerCreateAndUnregister();
    void timeKeeperThroughClassObject();

private:
    // Constructing the member just stores the path; loading waits for initTestCase().
    QLibrary m_library{QStringLiteral(TEMPIVA_LIBRARY)};
    DllRegisterServerFn m_register = nullptr;
    DllUnregisterServerFn m_unregister = nullptr;
    DllGetClassObjectFn m_getClassObject = nullptr;
    DllCanUnloadNowFn m_canUnloadNow = nullptr;
};

void tst_ForeignHost::initTestCase()
{
    // The record goes under the test's own config folder, never the user's.
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    QVERIFY2(!config.isEmpty(), "the test runs with a config folder of its own");
    QVERIFY(registryFilePath().startsWith(QFile::decodeName(config)));
    // A record left by an earlier run could satisfy the registration checks even if this run wrote
    // nothing.
    QFile::remove(registryFilePath());

    QVERIFY(!m_library.isLoaded());
    QVERIFY2(m_library.load(), qPrintable(m_library.errorString()));
    m_register = reinterpret_cast<DllRegisterServerFn>(m_library.resolve("DllRegisterServer"));
    m_unregister = reinterpret_cast<DllUnregisterServerFn>(m_library.resolve("DllUnregisterServer"));
    m_getClassObject = reinterpret_cast<DllGetClassObjectFn>(m_library.resolve("DllGetClassObject"));
    m_canUnloadNow = reinterpret_cast<DllCanUnloadNowFn>(m_library.resolve("DllCanUnloadNow"));
    // resolve() gives null for a name the library does not export, so this check has to come
    // before a slot calls through the pointers.
    QVERIFY(m_register && m_unregister && m_getClassObject && m_canUnloadNow);
}

void tst_ForeignHost::registerCreateAndUnregister()
{
    QCOMPARE(m_register(), hresult::Ok);
    // Both sides are compared in canonical form, so a symbolic link in either path does not count
    // as a difference.
    const QString library = QFileInfo(m_library.fileName()).canonicalFilePath();
    for (const char *name : {TimeKeeperClassName, TimeLEDClassName}) {
        const QString registered = registeredLibrary(QLatin1String(name));
        QVERIFY2(QFileInfo(registered).isAbsolute(), qPrintable(registered));
        QCOMPARE(QFileInfo(registered).canonicalFilePath(), library);
    }

    void *out = nullptr;
    QCOMPARE(m_getClassObject(TimeLEDClassName, &out), hresult::Ok);
    auto *cls = static_cast<ClassObject *>(out);
    QCOMPARE(QByteArray(cls->className()), QByteArray(TimeLEDClassName));
    QCOMPARE(m_getClassObject("Tempiva.Nothing", &out), hresult::ClassNotAvailable);

    // The class object is already in hand here and the library still reports that it can unload.
    // The answer turns on live controls, as the False after createInstance() and the Ok after the
    // delete confirm.
    QCOMPARE(m_canUnloadNow(), hresult::Ok);
    QWidget *led = nullptr;
    QCOMPARE(cls->createInstance(nullptr, &led), hresult::Ok);
    QVERIFY(led);
    QCOMPARE(m_canUnloadNow(), hresult::False);

    // 65 seconds split into 1 minute and 5 seconds, each shown by its own child, and the seconds
    // child pads with zeros.
    QCOMPARE(cls->putProperty(led, dispid::timeled::Caption, QVariant(65.0f)), hresult::Ok);
    const QObject *minutes = led->findChild<QObject *>(QStringLiteral("pledNumber0"));
    const QObject *seconds = led->findChild<QObject *>(QStringLiteral("pledNumber1"));
    QVERIFY(minutes && seconds);
    QCOMPARE(minutes->property("Caption").toInt(), 1);
    QCOMPARE(seconds->property("Caption").toInt(), 5);
    QCOMPARE(seconds->property("LeadingZeros").toBool(), true);

    // With these dividers the first child counts whole units and the second tenths: 9.5 gives 9,
    // and the remaining 0.5 divided by .1 gives 5.
    QCOMPARE(cls->putProperty(led, dispid::timeled::GroupDividers, QStringLiteral("1,.1")), hresult::Ok);
    QCOMPARE(cls->putProperty(led, dispid::timeled::Caption, QVariant(9.5f)), hresult::Ok);
    QCOMPARE(minutes->property("Caption").toInt(), 9);
    QCOMPARE(seconds->property("Caption").toInt(), 5);
    QCOMPARE(seconds->property("NumberMode").toInt(), 0);
    QVariant caption;
    QCOMPARE(cls->getProperty(led, dispid::timeled::Caption, &caption), hresult::Ok);
    QCOMPARE(caption.toFloat(), 9.5f);

    delete led;
    QCOMPARE(m_canUnloadNow(), hresult::Ok);

    QCOMPARE(m_unregister(), hresult::Ok);
    QVERIFY(registeredLibrary(QLatin1String(TimeLEDClassName)).isEmpty());
    QVERIFY(registeredLibrary(QLatin1String(TimeKeeperClassName)).isEmpty());
}

void tst_ForeignHost::timeKeeperThroughClassObject()
{
    void *out = nullptr;
    // The previous slot withdrew the registration; the class object comes straight from the entry
    // point and needs no record.
    QCOMPARE(m_getClassObject("Tempiva.TimeKeeper", &out), hresult::Ok);
    auto *cls = static_cast<ClassObject *>(out);
    QWidget *keeper = nullptr;
    QCOMPARE(cls->createInstance(nullptr, &keeper), hresult::Ok);
    // Currency crosses as the same type on both sides.
    QCOMPARE(cls->putProperty(keeper, dispid::timekeeper::TimeSec, QVariant::fromValue(Currency::fromSeconds(90))), hresult::Ok);
    QVariant time;
    QCOMPARE(cls->getProperty(keeper, dispid::timekeeper::TimeSec, &time), hresult::Ok);
    // value() returns a default-constructed Currency when no conversion exists, so this check
    // tells a lost type from a wrong amount.
    QVERIFY(time.canConvert<Currency>());
    QCOMPARE(time.value<Currency>(), Currency::fromSeconds(90));
    delete keeper;
    QCOMPARE(m_canUnloadNow(), hresult::Ok);
}

QTEST_MAIN(tst_ForeignHost)
#include "tst_foreignhost.moc"
