/*
 * Checks how TimeLED loads its settings from a PropertyBag and saves them back. Most tests fill a
 * bag, call ReadProperties and look at the control, its number groups and its separator dots; the
 * last ones call WriteProperties and look at the keys, their order and their stored types. Two
 * helpers carry the whole-state checks: scramble moves a control off its defaults, and snapshot
 * flattens it into a map that can be compared in one step. Each test builds its own controls and
 * bags, so no state passes between them.
 */
#include "core/extender.h"
#include "leddisplay/numberled.h"
#include "tempiva/propertybag.h"
#include "tempiva/timeled.h"

#include <QTest>

using tempiva::NumberLED;
using tempiva::PropertyBag;
using tempiva::TimeLED;

namespace {

// Everything a TimeLED shows or keeps, to compare two instances.
QVariantMap snapshot(const TimeLED &t)
{
    // Properties are read by name at run time. A misspelled name gives an invalid QVariant on both
    // sides of a comparison, so it would match without testing anything.
    QVariantMap m;
    for (const char *name : {"PaddingD", "Size", "PaddingH", "PaddingV", "PaddingI", "BackColor", "LitColor", "Caption",
                             "LEDType", "DigitRatio", "GroupLengths", "GroupDividers", "ShowSeparators",
                             "SeparatorColor"})
        m.insert(QString::fromLatin1(name), t.property(name));
    m.insert("Width", extender::width(&t));
    m.insert("Height", extender::height(&t));
    // Keys carry the group index, as in "group0.Caption", so two controls with different group
    // counts can't compare equal.
    for (int i = 0; i < t.groupCount(); ++i) {
        const NumberLED *g = t.group(i);
        const QString p = QStringLiteral("group%1.").arg(i);
        for (const char *name : {"Caption", "Max", "LitColor", "BackColor", "LedType", "DigitRatio", "Size", "PaddingI",
                                 "LeadingZeros", "NumberMode"})
            m.insert(p + QString::fromLatin1(name), g->property(name));
        m.insert(p + "Left", extender::left(g));
        m.insert(p + "Top", extender::top(g));
    }
    // Left and width are taken from the top dot only; the bottom dot adds its colour and its
    // vertical position.
    for (int k = 0; k < t.separatorCount(); ++k) {
        const QString p = QStringLiteral("pair%1.").arg(k);
        m.insert(p + "TopColor", TimeLED::dotColor(t.separatorTop(k)));
        m.insert(p + "BottomColor", TimeLED::dotColor(t.separatorBottom(k)));
        m.insert(p + "Left", extender::left(t.separatorTop(k)));
        m.insert(p + "Top", extender::top(t.separatorTop(k)));
        m.insert(p + "BottomTop", extender::top(t.separatorBottom(k)));
        m.insert(p + "Width", extender::width(t.separatorTop(k)));
    }
    return m;
}

// Gives each of the fourteen saved settings a value other than its default. saveOrderAndRoundTrip
// and savedTypes depend on that, because a setting left at its default is not written to the bag.
// A new saved setting needs a line here too.
void scramble(TimeLED &t)
{
    t.setGroupLengths("1,3,1");
    t.setGroupDividers("3600,1,.1");
    t.setBackColor(0x111111);
    t.setLitColor(0x222222);
    t.setSeparatorColor(0x333333);
    t.setDigitRatio(TimeLED::Size_H13_W7);
    t.setLedType(TimeLED::CircleLED);
    t.setSize(30);
    t.setPaddingH(10);
    t.setPaddingV(20);
    t.setPaddingI(30);
    t.setPaddingD(40);
    t.setCaption(4000.5f);
    t.setShowSeparators(false);
}

} // namespace

using Status = TimeLED::Status;
// Test data columns are stored by metatype, so Status needs this before errorsStopTheRead_data can
// add a column of it.
Q_DECLARE_METATYPE(TimeLED::Status)

class tst_TimeLEDPersistence : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test; one ending in _data is not a test itself but
    // supplies the rows for the slot of the same name.
    void emptyBagIsInitProperties();
    void boardClockBag_data();
    void boardClockBag();
    void sizeBelowNineStaysInField();
    void fieldsVersusWrites_data();
    void fieldsVersusWrites();
    void separatorKeysApplyThroughCaption();
    void newGroupsTakeEarlierKeys();
    void errorsStopTheRead_data();
    void errorsStopTheRead();
    void saveLeavesOutDefaults();
    void saveOrderAndRoundTrip();
    void savedTypes_data();
    void savedTypes();
};

void tst_TimeLEDPersistence::emptyBagIsInitProperties()
{
    TimeLED fresh;
    const QVariantMap init = snapshot(fresh);

    TimeLED loaded;
    scramble(loaded);
    // Guards the check below: if scramble changed nothing, matching the initial state would prove
    // nothing.
    QVERIFY(snapshot(loaded) != init);
    // Missing keys are not skipped: with an empty bag, each scrambled setting has to go back to
    // its default.
    QCOMPARE(loaded.ReadProperties(PropertyBag()), Status::Ok);
    QCOMPARE(snapshot(loaded), init);

    TimeLED reinit;
    scramble(reinit);
    reinit.InitProperties();
    QCOMPARE(snapshot(reinit), init);
    QCOMPARE(reinit.caption(), 0.0f);
    // At a caption of 0 the first group holds -1, not 0.
    QCOMPARE(reinit.group(0)->caption(), -1);
}

void tst_TimeLEDPersistence::boardClockBag_data()
{
    // The same value in four stored types; each has to convert to 600.0f.
    QTest::addColumn<QVariant>("caption");
    QTest::newRow("caption as single") << QVariant(600.0f);
    QTest::newRow("caption as whole number") << QVariant(600);
    QTest::newRow("caption as double") << QVariant(600.0);
    QTest::newRow("caption as text") << QVariant("600");
}

void tst_TimeLEDPersistence::boardClockBag()
{
    QFETCH(QVariant, caption);
    // The keys are in lower case while a save writes "PPaddingH" and the like, so this also proves
    // that lookup ignores case.
    const PropertyBag bag{{"ppaddingh", 150}, {"ppaddingi", 175}, {"ppaddingd", 180}, {"psize", 80}, {"pcaption", caption}};
    TimeLED t;
    QCOMPARE(t.ReadProperties(bag), Status::Ok);
    QCOMPARE(t.paddingH(), 150);
    QCOMPARE(t.paddingI(), 175);
    QCOMPARE(t.paddingD(), 180);
    // Not in the bag, so this is the default.
    QCOMPARE(t.paddingV(), 90);
    QCOMPARE(t.size(), 80);
    QCOMPARE(t.caption(), 600.0f);
    // 600 splits into 10 * 60 + 0, so the first group gets 10 and the second 0.
    QCOMPARE(t.group(0)->caption(), 10);
    QCOMPARE(t.group(1)->caption(), 0);
    QCOMPARE(t.group(1)->paddingI(), 175);
    QCOMPARE(t.group(0)->size(), 80);
    // The dot pair's width follows the size at 2.5 times: 80 gives 200 here, and 30 gives 75 in
    // the next test.
    QCOMPARE(extender::width(t.separatorTop(0)), 200.0);
    QCOMPARE(TimeLED::dotColor(t.separatorTop(0)), 0xFFFFFF);
    QCOMPARE(extender::left(t.group(0)), 150.0);
    QCOMPARE(t.litColor(), 0x80FF);
}

void tst_TimeLEDPersistence::sizeBelowNineStaysInField()
{
    TimeLED t;
    // Gives the groups a known size first, so the test can tell that reading 5 changes the
    // control's own value but not theirs.
    t.setSize(30);
    const PropertyBag bag{{"PSize", 5}};
    QCOMPARE(t.ReadProperties(bag), Status::Ok);
    QCOMPARE(t.size(), 5);
    QCOMPARE(t.property("Size").toInt(), 5);
    QCOMPARE(t.group(0)->size(), 30); // the size the groups had
    QCOMPARE(extender::width(t.separatorTop(0)), 75.0);
    // Saved back as it is.
    PropertyBag saved;
    t.WriteProperties(saved);
    QCOMPARE(saved.value("PSize").toInt(), 5);
}

void tst_TimeLEDPersistence::fieldsVersusWrites_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("groupPaddingI");
    // Fields take the stored value unchecked; PaddingI goes through its write (and a
    // missing PPaddingI key writes its default).
    QTest::newRow("PPaddingH") << "PPaddingH" << QByteArray("PaddingH") << -50 << 90;
    QTest::newRow("PPaddingV") << "PPaddingV" << QByteArray("PaddingV") << -50 << 90;
    QTest::newRow("PPaddingD") << "PPaddingD" << QByteArray("PaddingD") << -50 << 90;
    // The write refuses -50, so the 12 set before the read stays; the default of 90 is not used
    // either.
    QTest::newRow("PPaddingI ignored") << "PPaddingI" << QByteArray("PaddingI") << 12 << 12;
}

void tst_TimeLEDPersistence::fieldsVersusWrites()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, property);
    QFETCH(int, expected);
    QFETCH(int, groupPaddingI);
    TimeLED t;
    t.setPaddingI(12);
    // A single key per bag: in the other rows PPaddingI is missing, which is why the groups go
    // from 12 to 90.
    const PropertyBag bag{{key.toLower(), -50}};
    QCOMPARE(t.ReadProperties(bag), Status::Ok);
    QCOMPARE(t.property(property.constData()).toInt(), expected);
    QCOMPARE(t.group(0)->paddingI(), groupPaddingI);
}

void tst_TimeLEDPersistence::separatorKeysApplyThroughCaption()
{
    TimeLED shown;
    QCOMPARE(shown.ReadProperties(PropertyBag{{"PDotColor", 0x00FF00}, {"PCaption", 65}}), Status::Ok);
    QCOMPARE(TimeLED::dotColor(shown.separatorTop(0)), 0x00FF00);
    QCOMPARE(TimeLED::dotColor(shown.separatorBottom(0)), 0x00FF00);

    TimeLED hidden;
    const PropertyBag bag{{"PDotColor", 0x00FF00}, {"PShowSeparators", false}, {"PBackColor", 0x0000AA}, {"PCaption", 65}};
    QCOMPARE(hidden.ReadProperties(bag), Status::Ok);
    QCOMPARE(hidden.showSeparators(), false);
    // Hidden separators are still there but take the back colour, so the stored dot colour must
    // not show.
    QCOMPARE(TimeLED::dotColor(hidden.separatorTop(0)), 0x0000AA);
    QCOMPARE(TimeLED::dotColor(hidden.separatorBottom(0)), 0x0000AA);
}

void tst_TimeLEDPersistence::newGroupsTakeEarlierKeys()
{
    const PropertyBag bag{{"PGroupLengths", "2,2,1"}, {"PGroupDividers", "3600,60,1"}, {"PLitColor", 0x00AA00},
                          {"PBackColor", 0x000011}, {"PLEDType", 1}, {"PDigitRatio", 95}, {"PPaddingI", 40},
                          {"PSize", 60}, {"PCaption", 3725}};
    TimeLED t;
    QCOMPARE(t.ReadProperties(bag), Status::Ok);
    QCOMPARE(t.groupCount(), 3);
    QCOMPARE(t.separatorCount(), 2);
    // The third group doesn't exist until PGroupLengths is read, so it proves that settings read
    // earlier also reach groups made later.
    const NumberLED *g = t.group(2);
    QCOMPARE(g->litColor(), 0x00AA00);
    QCOMPARE(g->backColor(), 0x000011);
    QCOMPARE(g->ledType(), 1);
    QCOMPARE(g->digitRatio(), 95);
    QCOMPARE(g->paddingI(), 40);
    QCOMPARE(g->size(), 60);
    QCOMPARE(g->max(), 9);
    // 3725 is 1 * 3600 + 2 * 60 + 5, and the last group takes the 5.
    QCOMPARE(g->caption(), 5);
    QCOMPARE(extender::width(t.separatorTop(1)), 150.0);
}

void tst_TimeLEDPersistence::errorsStopTheRead_data()
{
    // A value that can't be converted gives TypeMismatch; a number outside the target type's range
    // gives Overflow, such as 40000 against the 16-bit limit of 32767. The last column tells
    // whether PGroupLengths was applied before the read stopped.
    QTest::addColumn<QString>("badKey");
    QTest::addColumn<QVariant>("badValue");
    QTest::addColumn<Status>("status");
    QTest::addColumn<bool>("lengthsApplied");
    QTest::newRow("colour not a number") << "PLitColor" << QVariant("orange") << Status::TypeMismatch << false;
    QTest::newRow("margin beyond 16 bits") << "PPaddingV" << QVariant(40000) << Status::Overflow << false;
    QTest::newRow("size beyond 16 bits") << "PSize" << QVariant(-40000) << Status::Overflow << false;
    QTest::newRow("boolean text") << "PShowSeparators" << QVariant("maybe") << Status::TypeMismatch << false;
    QTest::newRow("group length of five digits") << "PGroupLengths" << QVariant("99999") << Status::Overflow << false;
    QTest::newRow("divider beyond single") << "PGroupDividers" << QVariant("1e99") << Status::Overflow << true;
    QTest::newRow("caption not a number") << "PCaption" << QVariant("ten") << Status::TypeMismatch << true;
}

void tst_TimeLEDPersistence::errorsStopTheRead()
{
    QFETCH(QString, badKey);
    QFETCH(QVariant, badValue);
    QFETCH(Status, status);
    QFETCH(bool, lengthsApplied);
    PropertyBag bag{{"PBackColor", 0x0000AA}, {"PGroupLengths", "1,1,1"}};
    // Added last, yet a bad PLitColor still stops the read before PGroupLengths takes effect: the
    // control reads in its own order, not the bag's. In the PGroupLengths row this replaces the
    // good value.
    bag.setValue(badKey, badValue);
    TimeLED t;
    QCOMPARE(t.ReadProperties(bag), status);
    QCOMPARE(t.backColor(), 0x0000AA); // read before the failing key
    // Two groups is the default layout, three comes from "1,1,1".
    QCOMPARE(t.groupCount(), lengthsApplied ? 3 : 2);
}

void tst_TimeLEDPersistence::saveLeavesOutDefaults()
{
    TimeLED t;
    PropertyBag bag;
    QCOMPARE(t.WriteProperties(bag), Status::Ok);
    QVERIFY2(bag.isEmpty(), qPrintable(bag.keys().join(',')));

    t.setCaption(600);
    t.setSize(80);
    t.WriteProperties(bag);
    QCOMPARE(bag.keys(), (QStringList{"PSize", "PCaption"}));
    // Set from an int but saved as a float.
    QCOMPARE(bag.value("PCaption").metaType(), QMetaType::fromType<float>());
    QCOMPARE(bag.value("PCaption").toFloat(), 600.0f);

    // Saving into a bag that already holds PCaption has to remove the key once the value is back
    // at its default; otherwise the old 600 would return on the next load.
    t.setCaption(0);
    t.WriteProperties(bag);
    QCOMPARE(bag.keys(), (QStringList{"PSize"}));
}

void tst_TimeLEDPersistence::saveOrderAndRoundTrip()
{
    TimeLED t;
    scramble(t);
    PropertyBag bag;
    t.WriteProperties(bag);
    // This is the save order, which differs from the read order: PCaption is saved before
    // PGroupLengths but read after it, since the caption has to be split over the final groups.
    QCOMPARE(bag.keys(), (QStringList{"PPaddingH", "PPaddingV", "PPaddingI", "PPaddingD", "PDigitRatio",
                                      "PShowSeparators", "PLEDType", "PSize", "PLitColor", "PBackColor", "PDotColor",
                                      "PCaption", "PGroupLengths", "PGroupDividers"}));
    TimeLED loaded;
    QCOMPARE(loaded.ReadProperties(bag), Status::Ok);
    QCOMPARE(snapshot(loaded), snapshot(t));
}

void tst_TimeLEDPersistence::savedTypes_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QMetaType>("type");
    const QMetaType i16 = QMetaType::fromType<qint16>();
    const QMetaType i32 = QMetaType::fromType<qint32>();
    const QMetaType text = QMetaType::fromType<QString>();
    // A host keeps what a save writes: the stored types are part of the saved form.
    for (const char *key : {"PPaddingH", "PPaddingV", "PPaddingI", "PPaddingD", "PSize"})
        QTest::newRow(key) << QString::fromLatin1(key) << i16;
    for (const char *key : {"PDigitRatio", "PLEDType", "PLitColor", "PBackColor", "PDotColor"})
        QTest::newRow(key) << QString::fromLatin1(key) << i32;
    QTest::newRow("PShowSeparators") << "PShowSeparators" << QMetaType::fromType<bool>();
    QTest::newRow("PCaption") << "PCaption" << QMetaType::fromType<float>();
    QTest::newRow("PGroupLengths") << "PGroupLengths" << text;
    QTest::newRow("PGroupDividers") << "PGroupDividers" << text;
}

void tst_TimeLEDPersistence::savedTypes()
{
    QFETCH(QString, key);
    QFETCH(QMetaType, type);
    TimeLED t;
    // Without this the control would be at its defaults and the bag would stay empty.
    scramble(t);
    PropertyBag bag;
    QCOMPARE(t.WriteProperties(bag), Status::Ok);
    QVERIFY(bag.contains(key));
    QCOMPARE(bag.value(key).metaType(), type);
}

// Supplies main(). The moc output is included after it because the Q_OBJECT class is defined in
// this .cpp and not in a header.
QTEST_MAIN(tst_TimeLEDPersistence)
#include "tst_timeledpersistence.moc"
