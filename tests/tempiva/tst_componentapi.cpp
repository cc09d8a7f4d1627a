#include "classregistry.h"
#include "currency.h"
#include "localclock.h"
#include "numberled.h"
#include "timekeeper.h"
#include "timeled.h"

#include <QTest>

#include <memory>

using namespace tempiva;

class tst_ComponentApi : public QObject
{
    Q_OBJECT

private slots:
    void classesByName_data();
    void classesByName();
    void classObjectEntryPoint();
    void timeLedIds_data();
    void timeLedIds();
    void timeKeeperIds();
    void writeResults_data();
    void writeResults();
    void boardTick();
    void canUnloadTracksInstances();
};

void tst_ComponentApi::classesByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("type");
    QTest::newRow("TimeKeeper") << "Tempiva.TimeKeeper" << QByteArray("TimeKeeper");
    QTest::newRow("TimeLED") << "Tempiva.TimeLED" << QByteArray("TimeLED");
    QTest::newRow("any case") << "tempiva.timeled" << QByteArray("TimeLED");
    QTest::newRow("unknown") << "Tempiva.Stopwatch" << QByteArray();
    QTest::newRow("outside LED control") << "Lumetra.NumberLED" << QByteArray();
}

void tst_ComponentApi::classesByName()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, type);
    std::unique_ptr<QWidget> w(createControl(name));
    if (type.isEmpty()) {
        QVERIFY(!w);
        QVERIFY(!classObject(name));
        return;
    }
    QVERIFY(w);
    QCOMPARE(QByteArray(w->metaObject()->className()), type);
    QVERIFY(classNames().contains(QLatin1String(classObject(name)->className())));
}

void tst_ComponentApi::classObjectEntryPoint()
{
    void *out = reinterpret_cast<void *>(quintptr(1));
    QCOMPARE(DllGetClassObject("Tempiva.TimeLED", &out), S_OK);
    QCOMPARE(static_cast<ClassObject *>(out), classObject(u"Tempiva.TimeLED"));
    QCOMPARE(DllGetClassObject("Tempiva.Nothing", &out), CLASS_E_CLASSNOTAVAILABLE);
    QCOMPARE(out, nullptr);
    QCOMPARE(DllGetClassObject(nullptr, &out), CLASS_E_CLASSNOTAVAILABLE);
    QCOMPARE(DllGetClassObject("Tempiva.TimeKeeper", nullptr), E_POINTER);
}

void tst_ComponentApi::timeLedIds_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QMetaType>("readType");
    const QMetaType i16 = QMetaType::fromType<qint16>();
    const QMetaType i32 = QMetaType::fromType<qint32>();
    namespace d = dispid::timeled;
    QTest::newRow("PaddingD") << d::PaddingD << QByteArray("PaddingD") << QVariant(120) << i16;
    QTest::newRow("Size") << d::Size << QByteArray("Size") << QVariant(60) << i16;
    QTest::newRow("PaddingH") << d::PaddingH << QByteArray("PaddingH") << QVariant(150) << i16;
    QTest::newRow("PaddingV") << d::PaddingV << QByteArray("PaddingV") << QVariant(70) << i16;
    QTest::newRow("PaddingI") << d::PaddingI << QByteArray("PaddingI") << QVariant(175) << i16;
    QTest::newRow("BackColor") << d::BackColor << QByteArray("BackColor") << QVariant(0x112233) << i32;
    QTest::newRow("LitColor") << d::LitColor << QByteArray("LitColor") << QVariant(0x00C000) << i32;
    QTest::newRow("Caption") << d::Caption << QByteArray("Caption") << QVariant(599.9f) << QMetaType::fromType<float>();
    QTest::newRow("LEDType") << d::LEDType << QByteArray("LEDType") << QVariant(1) << i32;
    QTest::newRow("DigitRatio") << d::DigitRatio << QByteArray("DigitRatio") << QVariant(116) << i32;
    QTest::newRow("GroupLengths") << d::GroupLengths << QByteArray("GroupLengths") << QVariant("1,2") << QMetaType::fromType<QString>();
    QTest::newRow("GroupDividers") << d::GroupDividers << QByteArray("GroupDividers") << QVariant("1,.1") << QMetaType::fromType<QString>();
    QTest::newRow("ShowSeparators") << d::ShowSeparators << QByteArray("ShowSeparators") << QVariant(false) << i16;
    QTest::newRow("SeparatorColor") << d::SeparatorColor << QByteArray("SeparatorColor") << QVariant(0xC0C0C0) << i32;
}

void tst_ComponentApi::timeLedIds()
{
    QFETCH(int, id);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(QMetaType, readType);
    ClassObject *cls = classObject(u"Tempiva.TimeLED");
    QWidget *w = nullptr;
    QCOMPARE(cls->createInstance(nullptr, &w), S_OK);
    std::unique_ptr<QWidget> owner(w);

    QCOMPARE(cls->putProperty(w, id, value), S_OK);
    // The id reaches the named property, and reads back what that property holds.
    QCOMPARE(w->property(property.constData()).toString(), value.toString());
    QVariant read;
    QCOMPARE(cls->getProperty(w, id, &read), S_OK);
    QCOMPARE(read.metaType(), readType);
    if (value.metaType().id() == QMetaType::Bool)
        QCOMPARE(read.value<qint16>(), qint16(value.toBool() ? -1 : 0));
    else
        QCOMPARE(read.toString(), value.toString());
}

void tst_ComponentApi::timeKeeperIds()
{
    FakeLocalClock clock;
    TimeKeeper tk(nullptr, &clock);
    ClassObject *cls = classObject(u"Tempiva.TimeKeeper");
    namespace d = dispid::timekeeper;
    QCOMPARE(cls->putProperty(&tk, d::TimeSec, QVariant::fromValue(Currency::fromDouble(90.5))), S_OK);
    QVariant v;
    QCOMPARE(cls->getProperty(&tk, d::TimeSec, &v), S_OK);
    QCOMPARE(v.metaType(), QMetaType::fromType<Currency>());
    QCOMPARE(v.value<Currency>(), Currency::fromDouble(90.5));
    // A plain number is seconds.
    QCOMPARE(cls->putProperty(&tk, d::TimeSec, 600), S_OK);
    QCOMPARE(tk.timeSec(), Currency::fromSeconds(600));

    QCOMPARE(cls->putProperty(&tk, d::Running, QVariant::fromValue(qint16(-1))), S_OK);
    QCOMPARE(tk.running(), true);
    QCOMPARE(cls->getProperty(&tk, d::Running, &v), S_OK);
    QCOMPARE(v.metaType(), QMetaType::fromType<qint16>());
    QCOMPARE(v.value<qint16>(), qint16(-1));
    clock.advance(1500);
    QCOMPARE(cls->getProperty(&tk, d::TimeSec, &v), S_OK);
    QCOMPARE(v.value<Currency>(), Currency::fromDouble(598.5));
    QCOMPARE(cls->putProperty(&tk, d::Running, false), S_OK);
    QCOMPARE(cls->getProperty(&tk, d::Running, &v), S_OK);
    QCOMPARE(v.value<qint16>(), qint16(0));

    QCOMPARE(cls->putProperty(&tk, d::CountDirection, 1), S_OK);
    QCOMPARE(cls->getProperty(&tk, d::CountDirection, &v), S_OK);
    QCOMPARE(v.metaType(), QMetaType::fromType<qint32>());
    QCOMPARE(v.toInt(), 1);
    QCOMPARE(tk.countDirection(), 1);
}

void tst_ComponentApi::writeResults_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("after");
    const QString led = QStringLiteral("Tempiva.TimeLED");
    const QString keeper = QStringLiteral("Tempiva.TimeKeeper");
    namespace d = dispid::timeled;
    QTest::newRow("negative margin ignored") << led << d::PaddingH << QVariant(-5) << S_OK << QByteArray("PaddingH") << QVariant(90);
    QTest::newRow("size 8 ignored") << led << d::Size << QVariant(8) << S_OK << QByteArray("Size") << QVariant(45);
    QTest::newRow("margin beyond 16 bits") << led << d::PaddingD << QVariant(40000) << DISP_E_OVERFLOW << QByteArray("PaddingD") << QVariant(90);
    QTest::newRow("margin as text") << led << d::PaddingV << QVariant("120") << S_OK << QByteArray("PaddingV") << QVariant(120);
    QTest::newRow("margin not a number") << led << d::PaddingV << QVariant("wide") << DISP_E_TYPEMISMATCH << QByteArray("PaddingV") << QVariant(90);
    QTest::newRow("caption beyond single") << led << d::Caption << QVariant(1e40) << DISP_E_OVERFLOW << QByteArray("Caption") << QVariant(0.0f);
    QTest::newRow("caption group overflow") << led << d::Caption << QVariant(3e6) << DISP_E_OVERFLOW << QByteArray("Caption") << QVariant(3e6f);
    QTest::newRow("five-digit group") << led << d::GroupLengths << QVariant("2,99999") << DISP_E_OVERFLOW << QByteArray("GroupLengths") << QVariant("2,99999");
    QTest::newRow("colour beyond 32 bits") << led << d::LitColor << QVariant(qint64(1) << 40) << DISP_E_OVERFLOW << QByteArray("LitColor") << QVariant(0x80FF);
    QTest::newRow("list for text") << led << d::GroupDividers << QVariant(QStringList{"1"}) << DISP_E_TYPEMISMATCH << QByteArray("GroupDividers") << QVariant("60,1");
    QTest::newRow("no such id") << led << 0x6803000E << QVariant(1) << DISP_E_MEMBERNOTFOUND << QByteArray() << QVariant();
    QTest::newRow("negative time ignored") << keeper << dispid::timekeeper::TimeSec << QVariant(-1) << S_OK << QByteArray("TimeSec") << QVariant(0.0);
    QTest::newRow("time beyond currency") << keeper << dispid::timekeeper::TimeSec << QVariant(1e16) << DISP_E_OVERFLOW << QByteArray("TimeSec") << QVariant(0.0);
    QTest::newRow("time not a number") << keeper << dispid::timekeeper::TimeSec << QVariant("soon") << DISP_E_TYPEMISMATCH << QByteArray("TimeSec") << QVariant(0.0);
    QTest::newRow("keeper: no such id") << keeper << 0x68030003 << QVariant(1) << DISP_E_MEMBERNOTFOUND << QByteArray() << QVariant();
}

void tst_ComponentApi::writeResults()
{
    QFETCH(QString, className);
    QFETCH(int, id);
    QFETCH(QVariant, value);
    QFETCH(int, result);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, after);
    ClassObject *cls = classObject(className);
    QWidget *w = nullptr;
    QCOMPARE(cls->createInstance(nullptr, &w), S_OK);
    std::unique_ptr<QWidget> owner(w);
    QCOMPARE(cls->putProperty(w, id, value), result);
    if (property.isEmpty()) {
        QVariant v;
        QCOMPARE(cls->getProperty(w, id, &v), DISP_E_MEMBERNOTFOUND);
        return;
    }
    QCOMPARE(w->property(property.constData()).toString(), after.toString());
}

void tst_ComponentApi::boardTick()
{
    FakeLocalClock clock;
    TimeKeeper tk(nullptr, &clock);
    TimeLED led;
    ClassObject *keeper = classObject(u"Tempiva.TimeKeeper");
    ClassObject *display = classObject(u"Tempiva.TimeLED");
    QCOMPARE(keeper->putProperty(&tk, dispid::timekeeper::TimeSec, QVariant::fromValue(Currency::fromSeconds(61))), S_OK);
    QCOMPARE(keeper->putProperty(&tk, dispid::timekeeper::Running, QVariant::fromValue(qint16(-1))), S_OK);
    QCOMPARE(display->putProperty(&led, dispid::timeled::SeparatorColor, 0x00FFFF), S_OK);
    // A wrong instance is refused.
    QCOMPARE(display->putProperty(&tk, dispid::timeled::Caption, 1.0f), E_INVALIDARG);

    for (int tick = 0; tick < 3; ++tick) {
        clock.advance(1000);
        QVariant time;
        QCOMPARE(keeper->getProperty(&tk, dispid::timekeeper::TimeSec, &time), S_OK);
        const float seconds = float(time.value<Currency>().toDouble());
        const QString dividers = seconds >= 60 ? QStringLiteral("60,1") : QStringLiteral("1,.1");
        QCOMPARE(display->putProperty(&led, dispid::timeled::GroupDividers, dividers), S_OK);
        QCOMPARE(display->putProperty(&led, dispid::timeled::Caption, seconds), S_OK);
    }
    QCOMPARE(led.caption(), 58.0f);
    QCOMPARE(led.group(0)->caption(), 58);
    QCOMPARE(led.group(1)->caption(), 0);
    QCOMPARE(TimeLED::dotColor(led.separatorBottom(0)), 0x00FFFF);
    QCOMPARE(TimeLED::dotColor(led.separatorTop(0)), 0);

    QCOMPARE(display->putProperty(&led, dispid::timeled::GroupDividers, "1,-.1"), S_OK);
    QCOMPARE(display->putProperty(&led, dispid::timeled::Caption, 5.0f), E_INVALIDARG);
}

void tst_ComponentApi::canUnloadTracksInstances()
{
    QCOMPARE(liveInstances(), 0);
    QCOMPARE(DllCanUnloadNow(), S_OK);
    auto *keeper = new TimeKeeper;
    QWidget *led = createControl(u"Tempiva.TimeLED");
    QCOMPARE(liveInstances(), 2);
    QCOMPARE(DllCanUnloadNow(), S_FALSE);
    delete keeper;
    QCOMPARE(DllCanUnloadNow(), S_FALSE);
    delete led;
    QCOMPARE(DllCanUnloadNow(), S_OK);
}

QTEST_MAIN(tst_ComponentApi)
#include "tst_componentapi.moc"
