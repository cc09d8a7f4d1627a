/*
 * Drives the Tempiva controls as a component host would: a class is looked up by name, creates an
 * instance, and the instance's properties are then written and read by numeric id, each call
 * answering with an hresult. The tests check those answers against the Qt properties and getters
 * of the same object, so both ways in must agree. Where time matters, a TimeKeeper is given a
 * FakeLocalClock that the test moves by hand. Instances are counted for the whole process, so each
 * test has to destroy those it makes.
 */
#include "core/currency.h"
#include "leddisplay/numberled.h"
#include "platform/localclock.h"
#include "support/fakelocalclock.h"
#include "tempiva/classregistry.h"
#include "tempiva/timekeeper.h"
#include "tempiva/timeled.h"

#include <QTest>

#include <memory>

using namespace tempiva;

class tst_ComponentApi : public QObject
{
    Q_OBJECT

private slots:
    // The slots run in this order, and the last one expects no instance to be left over from those
    // before it.
    void classesByName_data();
    void classesByName();
    void classObjectEntryPoint();
    void timeLedIds_data();
    void timeLedIds();
    void timeKeeperIds();
    void enumerationsByNumberOrName_data();
    void enumerationsByNumberOrName();
    void writeResults_data();
    void writeResults();
    void boardTick();
    void canUnloadTracksInstances();
};

void tst_ComponentApi::classesByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("type");
    QTest::newRow("TimeKeeper") << "Tempiva.TimeKeeper" << QByteArray("tempiva::TimeKeeper");
    QTest::newRow("TimeLED") << "Tempiva.TimeLED" << QByteArray("tempiva::TimeLED");
    // The lookup ignores case. The type found is the same as for the registered spelling.
    QTest::newRow("any case") << "tempiva.timeled" << QByteArray("tempiva::TimeLED");
    // An empty type marks a name that must not be found.
    QTest::newRow("unknown") << "Tempiva.Stopwatch" << QByteArray();
    QTest::newRow("outside LED control") << "Lumetra.NumberLED" << QByteArray();
}

void tst_ComponentApi::classesByName()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, type);
    // createControl() gives null for a name it does not know, which the pointer simply holds. A
    // control it does create is made without a parent, so the pointer deletes it.
    std::unique_ptr<QWidget> w(createControl(name));
    if (type.isEmpty()) {
        QVERIFY(!w);
        QVERIFY(!classObject(name));
        return;
    }
    QVERIFY(w);
    // The meta-object tells the C++ type that was really created, whichever spelling of the name
    // was used.
    QCOMPARE(QByteArray(w->metaObject()->className()), type);
    // The list is searched for the class object's own name and not for the one asked for, which
    // may differ from it in case.
    QVERIFY(classNames().contains(QLatin1String(classObject(name)->className())));
}

void tst_ComponentApi::classObjectEntryPoint()
{
    // A value that is neither null nor a class object, so that a call which leaves the pointer
    // untouched is noticed. It is compared but not dereferenced.
    void *out = reinterpret_cast<void *>(quintptr(1));
    QCOMPARE(DllGetClassObject("Tempiva.TimeLED", &out), hresult::Ok);
    // Both ways to the class lead to the same object, so it is not made anew for each request.
    QCOMPARE(static_cast<ClassObject *>(out), classObject(u"Tempiva.TimeLED"));
    QCOMPARE(DllGetClassObject("Tempiva.Nothing", &out), hresult::ClassNotAvailable);
    // A failed request also clears the pointer, which still held the class object from the call
    // before.
    QCOMPARE(out, nullptr);
    QCOMPARE(DllGetClassObject(nullptr, &out), hresult::ClassNotAvailable);
    // The name is a known one, so the error comes from having nowhere to put the result.
    QCOMPARE(DllGetClassObject("Tempiva.TimeKeeper", nullptr), hresult::Pointer);
}

void tst_ComponentApi::timeLedIds_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QMetaType>("readType");
    // The type a property is read back as is fixed by its id and not by what was written: the
    // margins are written as int and come back as 16-bit numbers.
    const QMetaType i16 = QMetaType::fromType<qint16>();
    const QMetaType i32 = QMetaType::fromType<qint32>();
    namespace d = dispid::timeled;
    // PaddingD, PaddingH and PaddingV are written with values other than the 90 a new instance
    // holds, so a write that ended up in a different property would show.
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
    // Written as a bool and read as a 16-bit number, the one row here that changes between the
    // two.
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
    QCOMPARE(cls->createInstance(nullptr, &w), hresult::Ok);
    // The instance was created without a parent, so the test owns it. The pointer also deletes it
    // when a failed comparison returns early, which keeps the instance count right for the last
    // test.
    std::unique_ptr<QWidget> owner(w);

    QCOMPARE(cls->putProperty(w, id, value), hresult::Ok);
    // The id reaches the named property, and reads back what that property holds. An
    // enumeration's text is its enumerator's name, so it compares by number.
    const QVariant held = w->property(property.constData());
    if (held.metaType().flags().testFlag(QMetaType::IsEnumeration))
        QCOMPARE(held.toInt(), value.toInt());
    else
        QCOMPARE(held.toString(), value.toString());
    QVariant read;
    QCOMPARE(cls->getProperty(w, id, &read), hresult::Ok);
    QCOMPARE(read.metaType(), readType);
    // The text of a bool is "false" and that of the number read is "0", so this row is compared by
    // number, with true standing as -1.
    if (value.metaType().id() == QMetaType::Bool)
        QCOMPARE(read.value<qint16>(), qint16(value.toBool() ? -1 : 0));
    else
        QCOMPARE(read.toString(), value.toString());
}

void tst_ComponentApi::timeKeeperIds()
{
    FakeLocalClock clock;
    // The clock is declared first so that it outlives the keeper, which goes on reading it through
    // the pointer.
    TimeKeeper tk(nullptr, &clock);
    ClassObject *cls = classObject(u"Tempiva.TimeKeeper");
    namespace d = dispid::timekeeper;
    QCOMPARE(cls->putProperty(&tk, d::TimeSec, QVariant::fromValue(Currency::fromDouble(90.5))), hresult::Ok);
    QVariant v;
    QCOMPARE(cls->getProperty(&tk, d::TimeSec, &v), hresult::Ok);
    // The time comes back as Currency and not as a double, so 90.5 is compared exactly.
    QCOMPARE(v.metaType(), QMetaType::fromType<Currency>());
    QCOMPARE(v.value<Currency>(), Currency::fromDouble(90.5));
    // A plain number is seconds.
    QCOMPARE(cls->putProperty(&tk, d::TimeSec, 600), hresult::Ok);
    QCOMPARE(tk.timeSec(), Currency::fromSeconds(600));

    // Running takes the 16-bit -1 here and a plain bool further down. Both have the same effect,
    // and reading gives the 16-bit form either way.
    QCOMPARE(cls->putProperty(&tk, d::Running, QVariant::fromValue(qint16(-1))), hresult::Ok);
    QCOMPARE(tk.running(), true);
    QCOMPARE(cls->getProperty(&tk, d::Running, &v), hresult::Ok);
    QCOMPARE(v.metaType(), QMetaType::fromType<qint16>());
    QCOMPARE(v.value<qint16>(), qint16(-1));
    clock.advance(1500);
    QCOMPARE(cls->getProperty(&tk, d::TimeSec, &v), hresult::Ok);
    // Reading the property asks the running clock anew: 600 - 1.5 = 598.5, without a timer or an
    // event in between.
    QCOMPARE(v.value<Currency>(), Currency::fromDouble(598.5));
    QCOMPARE(cls->putProperty(&tk, d::Running, false), hresult::Ok);
    QCOMPARE(cls->getProperty(&tk, d::Running, &v), hresult::Ok);
    QCOMPARE(v.value<qint16>(), qint16(0));

    QCOMPARE(cls->putProperty(&tk, d::CountDirection, 1), hresult::Ok);
    QCOMPARE(cls->getProperty(&tk, d::CountDirection, &v), hresult::Ok);
    QCOMPARE(v.metaType(), QMetaType::fromType<qint32>());
    QCOMPARE(v.toInt(), 1);
    QCOMPARE(tk.countDirection(), 1);
}

void tst_ComponentApi::enumerationsByNumberOrName_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("expected");
    const QString led = QStringLiteral("Tempiva.TimeLED");
    const QString keeper = QStringLiteral("Tempiva.TimeKeeper");
    namespace d = dispid::timeled;
    const int direction = dispid::timekeeper::CountDirection;
    // The written column varies the form of the value: whole number, real number, enumerator name
    // or digits as text. The accepted column is what setProperty() returns, and expected is the
    // number held afterwards.
    QTest::newRow("LEDType by number") << led << QByteArray("LEDType") << d::LEDType << QVariant(1) << true << 1;
    QTest::newRow("LEDType by real number") << led << QByteArray("LEDType") << d::LEDType << QVariant(1.0) << true << 1;
    QTest::newRow("LEDType by name") << led << QByteArray("LEDType") << d::LEDType << QVariant("CircleLED") << true << 1;
    QTest::newRow("LEDType by numeric text") << led << QByteArray("LEDType") << d::LEDType << QVariant("1") << true << 1;
    // Numbers are not checked against the enumerators, so 5 is stored as it is. Text is checked:
    // the row below is refused and the property stays at 0.
    QTest::newRow("LEDType outside the enumerators") << led << QByteArray("LEDType") << d::LEDType << QVariant(5) << true << 5;
    QTest::newRow("LEDType, unknown name refused") << led << QByteArray("LEDType") << d::LEDType << QVariant("Dots") << false << 0;
    QTest::newRow("DigitRatio by number") << led << QByteArray("DigitRatio") << d::DigitRatio << QVariant(95) << true << 95;
    QTest::newRow("DigitRatio by real number") << led << QByteArray("DigitRatio") << d::DigitRatio << QVariant(137.0) << true << 137;
    // The enumerator Size_H13_W7 has the value 137, the same number the row above writes directly.
    QTest::newRow("DigitRatio by name") << led << QByteArray("DigitRatio") << d::DigitRatio << QVariant("Size_H13_W7") << true << 137;
    QTest::newRow("DigitRatio outside the enumerators") << led << QByteArray("DigitRatio") << d::DigitRatio << QVariant(60) << true << 60;
    QTest::newRow("CountDirection by number") << keeper << QByteArray("CountDirection") << direction << QVariant(1) << true << 1;
    QTest::newRow("CountDirection by real number") << keeper << QByteArray("CountDirection") << direction << QVariant(1.0) << true << 1;
    QTest::newRow("CountDirection by name") << keeper << QByteArray("CountDirection") << direction << QVariant("Up") << true << 1;
    QTest::newRow("CountDirection outside the enumerators") << keeper << QByteArray("CountDirection") << direction << QVariant(7) << true << 7;
    // The sign survives as well: -1 is kept and is not turned into one of the named directions.
    QTest::newRow("CountDirection negative") << keeper << QByteArray("CountDirection") << direction << QVariant(-1) << true << -1;
    QTest::newRow("CountDirection, unknown name refused") << keeper << QByteArray("CountDirection") << direction << QVariant("Sideways") << false << 0;
}

void tst_ComponentApi::enumerationsByNumberOrName()
{
    QFETCH(QString, className);
    QFETCH(QByteArray, property);
    QFETCH(int, id);
    QFETCH(QVariant, written);
    QFETCH(bool, accepted);
    QFETCH(int, expected);
    ClassObject *cls = classObject(className);
    QWidget *w = nullptr;
    QCOMPARE(cls->createInstance(nullptr, &w), hresult::Ok);
    std::unique_ptr<QWidget> owner(w);

    // This write goes through Qt's property system, not through the id. The reads below use both,
    // to show that they reach the same value.
    QCOMPARE(w->setProperty(property.constData(), written), accepted);
    QCOMPARE(w->property(property.constData()).toInt(), expected);
    // The component interface reads it as a 32-bit number, whatever was written.
    QVariant read;
    QCOMPARE(cls->getProperty(w, id, &read), hresult::Ok);
    QCOMPARE(read.metaType(), QMetaType::fromType<qint32>());
    QCOMPARE(read.toInt(), expected);
    // And writes it back the same way: a number outside the enumerators is kept.
    QCOMPARE(cls->putProperty(w, id, expected + 2), hresult::Ok);
    // The number written back is 2 higher than the one already held, so a write that did nothing
    // could not pass.
    QCOMPARE(w->property(property.constData()).toInt(), expected + 2);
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
    // A value the property ignores is no error for the caller: the write answers Ok and the margin
    // stays at its 90. The size row below behaves the same, staying at 45.
    QTest::newRow("negative margin ignored") << led << d::PaddingH << QVariant(-5) << hresult::Ok << QByteArray("PaddingH") << QVariant(90);
    QTest::newRow("size 8 ignored") << led << d::Size << QVariant(8) << hresult::Ok << QByteArray("Size") << QVariant(45);
    // A signed 16-bit number ends at 32767, so 40000 is refused with Overflow and the old margin
    // stays.
    QTest::newRow("margin beyond 16 bits") << led << d::PaddingD << QVariant(40000) << hresult::Overflow << QByteArray("PaddingD") << QVariant(90);
    // Text that reads as a number is converted. Text that does not, as in the next row, gives
    // TypeMismatch and changes nothing.
    QTest::newRow("margin as text") << led << d::PaddingV << QVariant("120") << hresult::Ok << QByteArray("PaddingV") << QVariant(120);
    QTest::newRow("margin not a number") << led << d::PaddingV << QVariant("wide") << hresult::TypeMismatch << QByteArray("PaddingV") << QVariant(90);
    // The largest single is about 3.4e38, so 1e40 cannot be stored and the caption stays 0.
    QTest::newRow("caption beyond single") << led << d::Caption << QVariant(1e40) << hresult::Overflow << QByteArray("Caption") << QVariant(0.0f);
    // Here the write reports Overflow and the new value is kept all the same. 3e6 fits a single,
    // but with the dividers 60,1 the first group would have to show 50000. A caller must not take
    // the error to mean that nothing changed.
    QTest::newRow("caption group overflow") << led << d::Caption << QVariant(3e6) << hresult::Overflow << QByteArray("Caption") << QVariant(3e6f);
    // The same holds for the group lengths: the text is kept although the write answers Overflow.
    QTest::newRow("five-digit group") << led << d::GroupLengths << QVariant("2,99999") << hresult::Overflow << QByteArray("GroupLengths") << QVariant("2,99999");
    QTest::newRow("colour beyond 32 bits") << led << d::LitColor << QVariant(qint64(1) << 40) << hresult::Overflow << QByteArray("LitColor") << QVariant(0x80FF);
    QTest::newRow("list for text") << led << d::GroupDividers << QVariant(QStringList{"1"}) << hresult::TypeMismatch << QByteArray("GroupDividers") << QVariant("60,1");
    // An empty property name marks an id that does not exist, for which the test expects the read
    // to fail too.
    QTest::newRow("no such id") << led << 0x6803000E << QVariant(1) << hresult::MemberNotFound << QByteArray() << QVariant();
    QTest::newRow("negative time ignored") << keeper << dispid::timekeeper::TimeSec << QVariant(-1) << hresult::Ok << QByteArray("TimeSec") << QVariant(0.0);
    // Too large a number gives Overflow and text that is no number gives TypeMismatch, so a caller
    // can tell the two apart. The time stays 0 in both cases.
    QTest::newRow("time beyond currency") << keeper << dispid::timekeeper::TimeSec << QVariant(1e16) << hresult::Overflow << QByteArray("TimeSec") << QVariant(0.0);
    QTest::newRow("time not a number") << keeper << dispid::timekeeper::TimeSec << QVariant("soon") << hresult::TypeMismatch << QByteArray("TimeSec") << QVariant(0.0);
    QTest::newRow("keeper: no such id") << keeper << 0x68030003 << QVariant(1) << hresult::MemberNotFound << QByteArray() << QVariant();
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
    QCOMPARE(cls->createInstance(nullptr, &w), hresult::Ok);
    std::unique_ptr<QWidget> owner(w);
    QCOMPARE(cls->putProperty(w, id, value), result);
    if (property.isEmpty()) {
        QVariant v;
        QCOMPARE(cls->getProperty(w, id, &v), hresult::MemberNotFound);
        return;
    }
    // Compared as text, because the rows give the expected value as int, float, double or string
    // and the property may hold it as another number type.
    QCOMPARE(w->property(property.constData()).toString(), after.toString());
}

// Plays the loop of a scoreboard that shows a clock: on each tick it reads the keeper's time,
// picks the dividers for it and writes the caption, all by id.
void tst_ComponentApi::boardTick()
{
    FakeLocalClock clock;
    TimeKeeper tk(nullptr, &clock);
    TimeLED led;
    ClassObject *keeper = classObject(u"Tempiva.TimeKeeper");
    ClassObject *display = classObject(u"Tempiva.TimeLED");
    QCOMPARE(keeper->putProperty(&tk, dispid::timekeeper::TimeSec, QVariant::fromValue(Currency::fromSeconds(61))), hresult::Ok);
    QCOMPARE(keeper->putProperty(&tk, dispid::timekeeper::Running, QVariant::fromValue(qint16(-1))), hresult::Ok);
    QCOMPARE(display->putProperty(&led, dispid::timeled::SeparatorColor, 0x00FFFF), hresult::Ok);
    // A wrong instance is refused.
    QCOMPARE(display->putProperty(&tk, dispid::timeled::Caption, 1.0f), hresult::InvalidArg);

    for (int tick = 0; tick < 3; ++tick) {
        // Starting from 61, the three ticks read 60, 59 and 58, so the dividers change between the
        // first tick and the second.
        clock.advance(1000);
        QVariant time;
        QCOMPARE(keeper->getProperty(&tk, dispid::timekeeper::TimeSec, &time), hresult::Ok);
        const float seconds = float(time.value<Currency>().toDouble());
        // From 60 up the display is split into minutes and seconds, below that into whole seconds
        // and tenths. 60 itself still counts as a minute and would show as 1 and 0.
        const QString dividers = seconds >= 60 ? QStringLiteral("60,1") : QStringLiteral("1,.1");
        // The dividers are written before the caption, which is split into groups by them. The
        // groups checked below rest on the last pair written.
        QCOMPARE(display->putProperty(&led, dispid::timeled::GroupDividers, dividers), hresult::Ok);
        QCOMPARE(display->putProperty(&led, dispid::timeled::Caption, seconds), hresult::Ok);
    }
    QCOMPARE(led.caption(), 58.0f);
    // 58.0 with the dividers 1,.1 gives 58 in the first group and 0 tenths in the second.
    QCOMPARE(led.group(0)->caption(), 58);
    QCOMPARE(led.group(1)->caption(), 0);
    // With tenths on show, the lower dot has the separator colour and the upper one has colour 0,
    // which leaves a decimal point instead of a colon.
    QCOMPARE(TimeLED::dotColor(led.separatorBottom(0)), 0x00FFFF);
    QCOMPARE(TimeLED::dotColor(led.separatorTop(0)), 0);

    // The text with a negative divider is accepted when written. The error comes with the next
    // caption, when the dividers are put to use.
    QCOMPARE(display->putProperty(&led, dispid::timeled::GroupDividers, "1,-.1"), hresult::Ok);
    QCOMPARE(display->putProperty(&led, dispid::timeled::Caption, 5.0f), hresult::InvalidArg);
}

void tst_ComponentApi::canUnloadTracksInstances()
{
    // This holds only if the tests before it have destroyed their controls, since the count covers
    // the whole process.
    QCOMPARE(liveInstances(), 0);
    QCOMPARE(DllCanUnloadNow(), hresult::Ok);
    // One instance is made directly and one by name, and both are counted: the count follows the
    // objects and not the way they were created.
    auto *keeper = new TimeKeeper;
    QWidget *led = createControl(u"Tempiva.TimeLED");
    QCOMPARE(liveInstances(), 2);
    QCOMPARE(DllCanUnloadNow(), hresult::False);
    delete keeper;
    // One instance is still alive, so the answer stays False until the second is deleted too.
    QCOMPARE(DllCanUnloadNow(), hresult::False);
    delete led;
    QCOMPARE(DllCanUnloadNow(), hresult::Ok);
}

// The controls are widgets and cannot exist without an application object, so this main creates
// one before the slots run.
QTEST_MAIN(tst_ComponentApi)
#include "tst_componentapi.moc"
