/*
 * Checks how a bag of named values, whose keys ignore case, converts what it stores when a caller
 * asks for a particular type. A typed read takes a key, a default and an output pointer and
 * answers with a Status: a missing key yields the default, and a stored value is converted if it
 * can be and if it fits. The table tests pair a _data() slot, which fills rows of stored value,
 * status and result, with a slot that builds a one-entry bag for each row. The last test covers
 * writing, where a value equal to its default is left out.
 */
#include "core/currency.h"
#include "tempiva/propertybag.h"

#include <QTest>

using tempiva::PropertyBag;

using Status = PropertyBag::Status;

// QVariant must know the enum before addColumn<Status>() and QFETCH can carry it through the test
// tables.
Q_DECLARE_METATYPE(PropertyBag::Status)

class tst_PropertyBag : public QObject
{
    Q_OBJECT

private slots:
    void keysIgnoreCase();
    void missingKeyReadsDefault();
    void readInt16_data();
    void readInt16();
    void readInt32_data();
    void readInt32();
    void readBool_data();
    void readBool();
    void readSingle_data();
    void readSingle();
    void readText_data();
    void readText();
    void failedReadLeavesTarget();
    void writeLeavesOutDefaults();
};

void tst_PropertyBag::keysIgnoreCase()
{
    PropertyBag bag;
    bag.setValue("PPaddingH", 150);
    bag.setValue("psize", 80);
    bag.setValue("PPADDINGH", 160); // the same key: replaced in its place
    QCOMPARE(bag.count(), 2);
    // Replacing a value keeps the position and the spelling of the first write, so the list still
    // shows PPaddingH although the last write used capitals.
    QCOMPARE(bag.keys(), (QStringList{"PPaddingH", "psize"}));
    QCOMPARE(bag.value("ppaddingh").toInt(), 160);
    QVERIFY(bag.contains("PSize"));
    qint16 size = 0;
    QCOMPARE(bag.readInt16("PSize", 45, &size), Status::Ok);
    QCOMPARE(size, qint16(80));
    bag.remove("PSIZE");
    QVERIFY(!bag.contains("psize"));
}

void tst_PropertyBag::missingKeyReadsDefault()
{
    const PropertyBag bag{{"Other", "x"}};
    // Each target starts at something other than its default, so a read that returned Ok without
    // writing would show up below.
    qint16 i16 = 1;
    qint32 i32 = 1;
    bool b = false;
    float f = 1;
    QString text = "old";
    QCOMPARE(bag.readInt16("PPaddingH", 90, &i16), Status::Ok);
    QCOMPARE(bag.readInt32("PLitColor", 0x80FF, &i32), Status::Ok);
    QCOMPARE(bag.readBool("PShowSeparators", true, &b), Status::Ok);
    QCOMPARE(bag.readSingle("PCaption", 0.0f, &f), Status::Ok);
    QCOMPARE(bag.readText("PGroupLengths", "2,2", &text), Status::Ok);
    QCOMPARE(i16, qint16(90));
    QCOMPARE(i32, 0x80FF);
    QCOMPARE(b, true);
    QCOMPARE(f, 0.0f);
    QCOMPARE(text, QStringLiteral("2,2"));
}

void tst_PropertyBag::readInt16_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<Status>("status");
    QTest::addColumn<int>("value");
    QTest::newRow("int") << QVariant(150) << Status::Ok << 150;
    QTest::newRow("negative") << QVariant(-5) << Status::Ok << -5;
    QTest::newRow("short") << QVariant::fromValue(qint16(-32768)) << Status::Ok << -32768;
    // A tie goes to the even neighbour: 80.5 becomes 80 here, while 81.5 in the next row becomes
    // 82.
    QTest::newRow("real rounds half to even") << QVariant(80.5) << Status::Ok << 80;
    QTest::newRow("real rounds up") << QVariant(81.5f) << Status::Ok << 82;
    QTest::newRow("numeric text") << QVariant(" 175 ") << Status::Ok << 175;
    // True converts to -1, the 16-bit number with all bits set, and not to 1.
    QTest::newRow("boolean true") << QVariant(true) << Status::Ok << -1;
    QTest::newRow("beyond 16 bits") << QVariant(32768) << Status::Overflow << 0;
    // 32767.5 is a tie between 32767 and 32768. The even one is 32768, one past the largest
    // qint16, so the range check has to follow the rounding.
    QTest::newRow("rounds beyond 16 bits") << QVariant(32767.5) << Status::Overflow << 0;
    QTest::newRow("not a number") << QVariant("wide") << Status::TypeMismatch << 0;
    QTest::newRow("empty text") << QVariant("") << Status::TypeMismatch << 0;
    QTest::newRow("list") << QVariant(QStringList{"1"}) << Status::TypeMismatch << 0;
}

void tst_PropertyBag::readInt16()
{
    QFETCH(QVariant, stored);
    QFETCH(Status, status);
    QFETCH(int, value);
    const PropertyBag bag{{"Key", stored}};
    qint16 out = 0;
    QCOMPARE(bag.readInt16("key", 90, &out), status);
    // The value column of a failing row is filler, so it is compared on success alone.
    if (status == Status::Ok)
        QCOMPARE(int(out), value);
}

void tst_PropertyBag::readInt32_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<Status>("status");
    QTest::addColumn<qint32>("value");
    QTest::newRow("colour") << QVariant(0xFFFFFF) << Status::Ok << 0xFFFFFF;
    // The expected value is written as a difference because 2147483648 by itself does not fit a
    // 32-bit int, and negating that literal would give a wider type.
    QTest::newRow("long long in range") << QVariant(qint64(-2147483648LL)) << Status::Ok << qint32(-2147483647 - 1);
    // The shift is done in 64 bits and gives 2147483648, one above the largest qint32.
    QTest::newRow("beyond 32 bits") << QVariant(qint64(1) << 31) << Status::Overflow << 0;
    QTest::newRow("text") << QVariant("33023") << Status::Ok << 33023;
    // Currency follows the same tie rule as the real types: 2.5 goes to the even 2.
    QTest::newRow("currency") << QVariant::fromValue(Currency::fromDouble(2.5)) << Status::Ok << 2;
    // Infinity is numeric, so it is reported as out of range and not as a wrong type.
    QTest::newRow("infinite") << QVariant(qInf()) << Status::Overflow << 0;
}

void tst_PropertyBag::readInt32()
{
    QFETCH(QVariant, stored);
    QFETCH(Status, status);
    QFETCH(qint32, value);
    const PropertyBag bag{{"PBackColor", stored}};
    qint32 out = 0;
    QCOMPARE(bag.readInt32("PBackColor", 0, &out), status);
    if (status == Status::Ok)
        QCOMPARE(out, value);
}

void tst_PropertyBag::readBool_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<Status>("status");
    QTest::addColumn<bool>("value");
    QTest::newRow("bool") << QVariant(false) << Status::Ok << false;
    QTest::newRow("-1") << QVariant(-1) << Status::Ok << true;
    QTest::newRow("0") << QVariant(0) << Status::Ok << false;
    QTest::newRow("text True") << QVariant("true") << Status::Ok << true;
    QTest::newRow("text False") << QVariant("False") << Status::Ok << false;
    // Text that holds a number is judged by that number, so "0" is false although the text is not
    // empty.
    QTest::newRow("numeric text") << QVariant("0") << Status::Ok << false;
    QTest::newRow("other text") << QVariant("yes") << Status::TypeMismatch << false;
}

void tst_PropertyBag::readBool()
{
    QFETCH(QVariant, stored);
    QFETCH(Status, status);
    QFETCH(bool, value);
    const PropertyBag bag{{"PShowSeparators", stored}};
    // Starting from the opposite value means that an Ok read has to write the target to pass.
    bool out = !value;
    QCOMPARE(bag.readBool("pshowseparators", true, &out), status);
    if (status == Status::Ok)
        QCOMPARE(out, value);
}

void tst_PropertyBag::readSingle_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<Status>("status");
    QTest::addColumn<float>("value");
    QTest::newRow("single") << QVariant(600.0f) << Status::Ok << 600.0f;
    QTest::newRow("whole number") << QVariant(600) << Status::Ok << 600.0f;
    QTest::newRow("double") << QVariant(59.9) << Status::Ok << 59.9f;
    QTest::newRow("text") << QVariant("600.0") << Status::Ok << 600.0f;
    // The largest finite single is about 3.4e38, so narrowing 1e39 without a range check could not
    // give a usable number.
    QTest::newRow("beyond single") << QVariant(1e39) << Status::Overflow << 0.0f;
    QTest::newRow("not a number") << QVariant("ten") << Status::TypeMismatch << 0.0f;
}

void tst_PropertyBag::readSingle()
{
    QFETCH(QVariant, stored);
    QFETCH(Status, status);
    QFETCH(float, value);
    const PropertyBag bag{{"pcaption", stored}};
    float out = -1;
    QCOMPARE(bag.readSingle("PCaption", 0.0f, &out), status);
    if (status == Status::Ok)
        QCOMPARE(out, value);
}

void tst_PropertyBag::readText_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<Status>("status");
    QTest::addColumn<QString>("value");
    QTest::newRow("text") << QVariant("1,.1") << Status::Ok << "1,.1";
    QTest::newRow("whole number") << QVariant(2) << Status::Ok << "2";
    QTest::newRow("real") << QVariant(0.1) << Status::Ok << "0.1";
    // A Boolean becomes a capitalised word, where QVariant's own text conversion would give
    // "true".
    QTest::newRow("boolean") << QVariant(true) << Status::Ok << "True";
    QTest::newRow("list") << QVariant(QVariantList{1, 2}) << Status::TypeMismatch << "";
}

void tst_PropertyBag::readText()
{
    QFETCH(QVariant, stored);
    QFETCH(Status, status);
    QFETCH(QString, value);
    const PropertyBag bag{{"PGroupDividers", stored}};
    QString out;
    QCOMPARE(bag.readText("PGroupDividers", "60,1", &out), status);
    if (status == Status::Ok)
        QCOMPARE(out, value);
}

void tst_PropertyBag::failedReadLeavesTarget()
{
    // 70000 is above 32767, so the 16-bit read fails and the caller's variable keeps what it held.
    const PropertyBag bag{{"PSize", 70000}};
    qint16 size = 45;
    QCOMPARE(bag.readInt16("PSize", 45, &size), Status::Overflow);
    QCOMPARE(size, qint16(45));
}

// writeProperty() takes the value first and the default second and stores the value when the two
// differ: 80 against 45 is kept, "2,2" against "2,2" is not.
void tst_PropertyBag::writeLeavesOutDefaults()
{
    PropertyBag bag;
    bag.writeProperty("PSize", QVariant::fromValue(qint16(80)), QVariant::fromValue(qint16(45)));
    bag.writeProperty("PCaption", 0.0f, 0.0f);
    bag.writeProperty("PGroupLengths", QStringLiteral("2,2"), QStringLiteral("2,2"));
    bag.writeProperty("PShowSeparators", false, true);
    QCOMPARE(bag.keys(), (QStringList{"PSize", "PShowSeparators"}));
    QCOMPARE(bag.value("psize").value<qint16>(), qint16(80));
    // Back to the default: an earlier value does not linger.
    bag.writeProperty("PSIZE", QVariant::fromValue(qint16(45)), QVariant::fromValue(qint16(45)));
    QCOMPARE(bag.keys(), (QStringList{"PShowSeparators"}));
}

// The bag needs neither an event loop nor a window system, so the test runs without an application
// object.
QTEST_APPLESS_MAIN(tst_PropertyBag)
#include "tst_propertybag.moc"
