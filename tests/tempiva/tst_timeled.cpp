/*
 * Exercises the TimeLED control through its public interface. A caption in seconds or another unit
 * is split over a row of NumberLED groups by a list of dividers, with separator dots between
 * neighbouring groups. Most data-driven tests build a fresh control, write properties in a set
 * order and then read back the groups, the dots and the lengths that extender reports. Order
 * matters in many of them, because some writes redraw or rearrange at once while others leave old
 * state in place until the next caption or margin write. The last tests drive keyboard, mouse and
 * paint events, and those that need a real window show one first.
 */
#include "core/extender.h"
#include "leddisplay/numberled.h"
#include "tempiva/timeled.h"
#include "support/paintcounter.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using tempiva::NumberLED;
using tempiva::TimeLED;

namespace {

// Both colours differ from each other and from the control's starting background 0 and separator
// colour 0xFFFFFF, so the colour read from a dot tells which property last painted it.
constexpr int Back = 0x102030;
constexpr int Dot = 0x00FF00;

enum Separator { Hidden, Colon, Point };

// Derives what pair k shows from its two dot colours alone. The background is compared first, so
// the answer is meaningful only while separator colour and background differ; with equal colours a
// lit colon would read as Hidden.
Separator separatorState(const TimeLED &t, int k)
{
    const int top = TimeLED::dotColor(t.separatorTop(k));
    const int bottom = TimeLED::dotColor(t.separatorBottom(k));
    if (top == t.backColor() && bottom == t.backColor())
        return Hidden;
    if (top == t.backColor() && bottom == t.separatorColor())
        return Point;
    if (top == t.separatorColor() && bottom == t.separatorColor())
        return Colon;
    // A mixture that fits no state, such as a dot still holding an older background, becomes -1.
    // That equals none of the enumerators, so a comparison with one of them fails instead of
    // passing by chance.
    return Separator(-1);
}

// Whether every value is a single-precision number.
[[nodiscard]] bool allSingle(const QList<double> &values)
{
    for (double v : values) {
        // The round trip through float changes a value that needs more precision: 90 survives it,
        // while 90 + 133.333... does not.
        if (double(float(v)) != v) {
            qWarning() << v << "is not a single-precision value";
            return false;
        }
    }
    return true;
}

// Collects the number held by each group from left to right; -1 stands for a blank group.
QList<int> captions(const TimeLED &t)
{
    QList<int> out;
    for (int i = 0; i < t.groupCount(); ++i)
        out.append(t.group(i)->caption());
    return out;
}

// Collects the largest number each group is meant for, which follows from its length: two digits
// give 99, three give 999.
QList<int> maxima(const TimeLED &t)
{
    QList<int> out;
    for (int i = 0; i < t.groupCount(); ++i)
        out.append(t.group(i)->max());
    return out;
}

} // namespace

// Lets the enum travel through the test data columns and QFETCH. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Separator)

class tst_TimeLED : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these private slots in the order declared. A slot ending in _data is not a test
    // itself: it fills the table, and the slot of the same name without the suffix then runs once
    // for each row.
    void newInstance();
    void captionSplit_data();
    void captionSplit();
    void separatorWrites();
    void showSeparatorsUnchangedRedrawsNothing();
    void backColorLeavesHiddenDots();
    void groupLengths_data();
    void groupLengths();
    void lengthsWithoutGroupKeepFirstMax();
    void dividersPairWithGroupIndex();
    void groupsBeyondDividersKeepState();
    void zeroDividerLeavesGroup();
    void newGroupCopiesFirst();
    void sizeWrite_data();
    void sizeWrite();
    void arrangement_data();
    void arrangement();
    void positionsInSinglePrecision_data();
    void positionsInSinglePrecision();
    void digitRatioKeepsPlaces();
    void faceScalesInProportion_data();
    void faceScalesInProportion();
    void enumerationFromRealNumberByName_data();
    void enumerationFromRealNumberByName();
    void negativeMarginsIgnored_data();
    void negativeMarginsIgnored();
    void singleGroupLeavesPairAlone();
    void lengthsOverflow();
    void captionOverflow();
    void negativeDivider();
    void dividersOverflow();
    void partValue_data();
    void partValue();
    void keysArriveOnce();
    void heldKeyReleasesOnce();
    void groupEventsPassedOn();
    void movesWithoutButtonReported_data();
    void movesWithoutButtonReported();
    void repaintsOnlyWhatChanged();
};

// Pins the state before any property is written. Even without a caption write the groups already
// look like a caption of 0: minutes blank, seconds 0, dots in the background colour.
void tst_TimeLED::newInstance()
{
    TimeLED t;
    QCOMPARE(t.groupLengths(), QStringLiteral("2,2"));
    QCOMPARE(t.groupDividers(), QStringLiteral("60,1"));
    QCOMPARE(t.dividerValues(), (QList<float>{60.0f, 1.0f}));
    QCOMPARE(t.size(), 45);
    QCOMPARE(t.paddingH(), 90);
    QCOMPARE(t.paddingD(), 90);
    QCOMPARE(t.litColor(), 0x80FF);
    QCOMPARE(t.backColor(), 0);
    QCOMPARE(t.separatorColor(), 0xFFFFFF);
    QCOMPARE(t.showSeparators(), true);
    QCOMPARE(t.groupCount(), 2);
    QCOMPARE(t.separatorCount(), 1);
    QCOMPARE(maxima(t), (QList<int>{99, 99}));
    QCOMPARE(captions(t), (QList<int>{-1, 0}));
    QCOMPARE(separatorState(t, 0), Hidden);
    QCOMPARE(t.group(1)->objectName(), QStringLiteral("pledNumber1"));
    QCOMPARE(t.separatorTop(0)->objectName(), QStringLiteral("shpTop0"));
    QCOMPARE(t.separatorBottom(0)->objectName(), QStringLiteral("shpBottom0"));
    // Dots are 2.5 times the size wide, here 2.5 * 45.
    QCOMPARE(extender::width(t.separatorTop(0)), 112.5);
    QCOMPARE(t.group(0)->litColor(), 0x80FF);
    QCOMPARE(t.group(1)->size(), 45);
    QCOMPARE(extender::typeName(&t), QStringLiteral("TimeLED"));
    QCOMPARE(t.focusPolicy(), Qt::StrongFocus);
}

// Each row holds a divider list, a caption and the full expected display. A lastPlaces of -1 means
// that the decimal places are not checked, which is the case for the rows whose last divider is a
// whole number.
void tst_TimeLED::captionSplit_data()
{
    QTest::addColumn<QString>("dividers");
    QTest::addColumn<float>("caption");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QList<bool>>("leadingZeros");
    QTest::addColumn<int>("lastMode");
    QTest::addColumn<int>("lastPlaces");
    QTest::addColumn<Separator>("separator");

    const QString ms = QStringLiteral("60,1");
    const QString st = QStringLiteral("1,.1");
    // With whole dividers, each group takes the whole part of what is left and passes on the
    // remainder: 600 / 60 is 10 with 0 left. The second group pads with zeros because the first
    // one shows a number, giving 10:00.
    QTest::newRow("600: ten minutes") << ms << 600.0f << QList<int>{10, 0} << QList<bool>{false, true} << 1 << -1 << Colon;
    QTest::newRow("65") << ms << 65.0f << QList<int>{1, 5} << QList<bool>{false, true} << 1 << -1 << Colon;
    // A leading group that comes to 0 is blanked with -1. The next group then drops its leading
    // zeros and the pair between them is hidden, so 59 stands alone.
    QTest::newRow("59: minutes blank") << ms << 59.0f << QList<int>{-1, 59} << QList<bool>{false, false} << 1 << -1 << Hidden;
    QTest::newRow("0") << ms << 0.0f << QList<int>{-1, 0} << QList<bool>{false, false} << 1 << -1 << Hidden;
    QTest::newRow("59.9 cut down") << ms << 59.9f << QList<int>{-1, 59} << QList<bool>{false, false} << 1 << -1 << Hidden;
    // The fraction is cut, not rounded: 119.99 gives 1 and leaves 59.99, shown as 59. Rounding
    // would show 1:60.
    QTest::newRow("119.99 cut down") << ms << 119.99f << QList<int>{1, 59} << QList<bool>{false, true} << 1 << -1 << Colon;
    // A value above the group's maximum of 99 is still handed over whole as 100; the split itself
    // does not clip it.
    QTest::newRow("6000 beyond the digits") << ms << 6000.0f << QList<int>{100, 0} << QList<bool>{false, true} << 1 << -1 << Colon;
    // -5 / 60 cuts to 0, so the first group is blank, and the remainder keeps its sign.
    QTest::newRow("negative") << ms << -5.0f << QList<int>{-1, -5} << QList<bool>{false, false} << 1 << -1 << Hidden;
    // A last divider below 1 switches the last group to mode 0 and the pair to its lower dot. 9.5
    // leaves 0.5, and 0.5 / .1 is 5.
    QTest::newRow("9.5 decimal point") << st << 9.5f << QList<int>{9, 5} << QList<bool>{false, false} << 0 << 0 << Point;
    QTest::newRow("0.5 not blank before a fraction") << st << 0.5f << QList<int>{0, 5} << QList<bool>{false, false} << 0 << 0 << Point;
    // The fraction group is rounded, unlike a whole one: 0.96 / .1 is 9.6 and becomes 10. The
    // first group has been settled by then and stays 0.
    QTest::newRow("0.96 rounds, no carry") << st << 0.96f << QList<int>{0, 10} << QList<bool>{false, false} << 0 << 0 << Point;
    // 0.25 / .1 is 2.5, a tie that goes down to the even 2; the next row's 3.5 goes up to the even
    // 4.
    QTest::newRow("0.25 half to even") << st << 0.25f << QList<int>{0, 2} << QList<bool>{false, false} << 0 << 0 << Point;
    QTest::newRow("0.35 half to even") << st << 0.35f << QList<int>{0, 4} << QList<bool>{false, false} << 0 << 0 << Point;
    // The divider .01 yields 25 from the remaining 0.25 and sets two decimal places, where .1 sets
    // none.
    QTest::newRow("hundredths") << QStringLiteral("1,.01") << 1.25f << QList<int>{1, 25} << QList<bool>{false, false} << 0 << 2 << Point;
    QTest::newRow("hours and minutes of the day") << ms << 1439.0f << QList<int>{23, 59} << QList<bool>{false, true} << 1 << -1 << Colon;
}

void tst_TimeLED::captionSplit()
{
    QFETCH(QString, dividers);
    QFETCH(float, caption);
    QFETCH(QList<int>, values);
    QFETCH(QList<bool>, leadingZeros);
    QFETCH(int, lastMode);
    QFETCH(int, lastPlaces);
    QFETCH(Separator, separator);

    TimeLED t;
    // Both colours are set before the caption, because it is the caption write that fills the
    // hidden dots with the current background. The other way round, the dots would hold the old
    // background and match no state.
    t.setBackColor(Back);
    t.setSeparatorColor(Dot);
    t.setGroupDividers(dividers);
    QCOMPARE(t.writeCaption(caption), TimeLED::Status::Ok);
    QCOMPARE(t.caption(), caption);
    QCOMPARE(captions(t), values);
    for (int i = 0; i < t.groupCount(); ++i)
        QCOMPARE(t.group(i)->leadingZeros(), leadingZeros.at(i));
    QCOMPARE(t.group(0)->numberMode(), 1);
    QCOMPARE(t.group(1)->numberMode(), lastMode);
    if (lastPlaces >= 0)
        QCOMPARE(t.group(1)->decimalPlaces(), lastPlaces);
    QCOMPARE(separatorState(t, 0), separator);
}

// Checks which separator writes reach the dots without a caption write from the caller: the colour
// and the visibility switch both do. While the switch is off, a new caption such as 600 must not
// bring the dots back.
void tst_TimeLED::separatorWrites()
{
    TimeLED t;
    t.setBackColor(Back);
    t.setCaption(65);
    QCOMPARE(TimeLED::dotColor(t.separatorTop(0)), 0xFFFFFF);
    // A new dot colour is applied at once.
    QCOMPARE(t.writeSeparatorColor(Dot), TimeLED::Status::Ok);
    QCOMPARE(TimeLED::dotColor(t.separatorTop(0)), Dot);
    QCOMPARE(TimeLED::dotColor(t.separatorBottom(0)), Dot);

    QCOMPARE(t.writeShowSeparators(false), TimeLED::Status::Ok);
    QCOMPARE(separatorState(t, 0), Hidden);
    t.setCaption(600);
    QCOMPARE(separatorState(t, 0), Hidden);
    t.setShowSeparators(true);
    QCOMPARE(separatorState(t, 0), Colon);
}

void tst_TimeLED::showSeparatorsUnchangedRedrawsNothing()
{
    TimeLED t;
    t.setCaption(65);
    t.setShowSeparators(false);
    // Changing the background does not repaint the dots. That makes it a probe: a dot still
    // holding 0 afterwards proves that no caption pass has run since.
    t.setBackColor(Back);
    // Same value: Caption is not set again, so the dots keep the old background.
    t.setShowSeparators(false);
    QCOMPARE(TimeLED::dotColor(t.separatorTop(0)), 0);
    // A change sets Caption again.
    t.setShowSeparators(true);
    QCOMPARE(TimeLED::dotColor(t.separatorTop(0)), 0xFFFFFF);
}

// The groups take a new background at once, but a hidden dot keeps the colour it was filled with
// until the next caption write, even if that write repeats the same number.
void tst_TimeLED::backColorLeavesHiddenDots()
{
    TimeLED t;
    t.setCaption(30);
    QCOMPARE(separatorState(t, 0), Hidden);
    t.setBackColor(Back);
    QCOMPARE(t.group(0)->backColor(), Back);
    QCOMPARE(t.group(1)->backColor(), Back);
    QCOMPARE(TimeLED::dotColor(t.separatorTop(0)), 0);
    t.setCaption(30);
    QCOMPARE(TimeLED::dotColor(t.separatorTop(0)), Back);
    QCOMPARE(TimeLED::dotColor(t.separatorBottom(0)), Back);
}

// Lengths are cut to whole numbers, and parts that come to zero or less make no group. The first
// group never has leading zeros in these rows, while the groups after it do.
void tst_TimeLED::groupLengths_data()
{
    QTest::addColumn<QString>("lengths");
    QTest::addColumn<QList<int>>("maxima");
    QTest::addColumn<QList<bool>>("leadingZeros");
    QTest::newRow("three groups") << "1,2,3" << QList<int>{9, 99, 999} << QList<bool>{false, true, true};
    QTest::newRow("zero part passed over") << "2,0,2" << QList<int>{99, 99} << QList<bool>{false, true};
    QTest::newRow("negative part passed over") << "-1,3" << QList<int>{999} << QList<bool>{false};
    // 1.9 is cut to 1, so the middle group has a maximum of 9.
    QTest::newRow("blanks and fractions") << " 2 , 1.9 , 4" << QList<int>{99, 9, 9999} << QList<bool>{false, true, true};
    QTest::newRow("one group") << "4" << QList<int>{9999} << QList<bool>{false};
    QTest::newRow("five groups") << "1,1,1,1,1" << QList<int>{9, 9, 9, 9, 9} << QList<bool>{false, true, true, true, true};
}

void tst_TimeLED::groupLengths()
{
    QFETCH(QString, lengths);
    QFETCH(QList<int>, maxima);
    QFETCH(QList<bool>, leadingZeros);
    TimeLED t;
    t.setBackColor(Back);
    // Starting from three groups makes the rows cover growth to five, a change in place and
    // shrinking to one.
    QCOMPARE(t.writeGroupLengths(QStringLiteral("1,1,1")), TimeLED::Status::Ok);
    QCOMPARE(t.writeGroupLengths(lengths), TimeLED::Status::Ok);
    QCOMPARE(t.groupLengths(), lengths);
    // The local list hides the helper of the same name, so the helper has to be called through the
    // global scope.
    QCOMPARE(::maxima(t), maxima);
    for (int i = 0; i < t.groupCount(); ++i) {
        QCOMPARE(t.group(i)->leadingZeros(), leadingZeros.at(i));
        QCOMPARE(t.group(i)->objectName(), QStringLiteral("pledNumber%1").arg(i));
        // isVisibleTo asks whether the group would show if the control did, so the window need not
        // be opened.
        QVERIFY(t.group(i)->isVisibleTo(&t));
    }
    // One pair fewer than groups is expected, but pair 0 stays even when a single group is left.
    const int pairs = std::max(1, int(maxima.size()) - 1);
    QCOMPARE(t.separatorCount(), pairs);
    // Counts real child widgets. Groups that are dropped must leave the control's child list
    // during the write, not at some later turn of the event loop.
    QCOMPARE(t.findChildren<NumberLED *>().size(), maxima.size());
    // Pair 0 is left out because it existed before the background changed and still carries the
    // old fill.
    for (int k = 1; k < pairs; ++k) {
        // New pairs are sized like pair 0 and filled with the background.
        QCOMPARE(extender::width(t.separatorTop(k)), extender::width(t.separatorTop(0)));
        QCOMPARE(extender::height(t.separatorBottom(k)), extender::height(t.separatorTop(0)));
        QCOMPARE(TimeLED::dotColor(t.separatorTop(k)), Back);
        QCOMPARE(t.separatorBottom(k)->objectName(), QStringLiteral("shpBottom%1").arg(k));
    }
}

// None of these texts holds a length above zero. The control still keeps one group, and since no
// part sets a new maximum, it holds on to the 999 that came from the length 3.
void tst_TimeLED::lengthsWithoutGroupKeepFirstMax()
{
    TimeLED t;
    t.setGroupLengths(QStringLiteral("3,2"));
    for (const QString &text : {QString(), QStringLiteral("0"), QStringLiteral("x,,0")}) {
        QCOMPARE(t.writeGroupLengths(text), TimeLED::Status::Ok);
        QCOMPARE(t.groupCount(), 1);
        QCOMPARE(t.separatorCount(), 1);
        QCOMPARE(t.group(0)->max(), 999);
    }
}

// The middle length makes no group, so the second divider goes to the second group that exists,
// not to the third place in the text. 125 then splits into 2 and 5.
void tst_TimeLED::dividersPairWithGroupIndex()
{
    TimeLED t;
    t.setGroupLengths(QStringLiteral("2,0,2"));
    t.setCaption(125);
    QCOMPARE(captions(t), (QList<int>{2, 5}));
    QCOMPARE(separatorState(t, 0), Colon);
}

void tst_TimeLED::groupsBeyondDividersKeepState()
{
    TimeLED t;
    t.setBackColor(Back);
    t.setSeparatorColor(Dot);
    t.setGroupLengths(QStringLiteral("2,2,2"));
    t.setGroupDividers(QStringLiteral("3600,60,1"));
    // 3725 is 1 * 3600 with 125 left, then 2 * 60 with 5 left.
    t.setCaption(3725);
    QCOMPARE(captions(t), (QList<int>{1, 2, 5}));
    QCOMPARE(separatorState(t, 1), Colon);
    t.setGroupDividers(QStringLiteral("60,1"));
    t.setCaption(30);
    // With two dividers for three groups, the caption pass stops after the second group. The third
    // still shows its 5 from the earlier caption, although it is no longer part of the number.
    QCOMPARE(captions(t), (QList<int>{-1, 30, 5}));
    QCOMPARE(separatorState(t, 0), Hidden);
    QCOMPARE(separatorState(t, 1), Colon); // its right-hand group is beyond the list
}

void tst_TimeLED::zeroDividerLeavesGroup()
{
    TimeLED t;
    t.setCaption(65);
    // The caption before this had turned leading zeros off for group 0. Setting them by hand shows
    // that the skipped group's flags are left alone as well as its number.
    t.group(0)->setLeadingZeros(true);
    t.setGroupDividers(QStringLiteral("0,1"));
    t.setCaption(42);
    // A divider of 0 neither divides nor takes anything away, so group 1 receives the full 42.
    QCOMPARE(captions(t), (QList<int>{1, 42}));
    QCOMPARE(t.group(0)->leadingZeros(), true);
    // Group 0 still holds 1, so group 1 shows leading zeros.
    QCOMPARE(t.group(1)->leadingZeros(), true);
}

void tst_TimeLED::newGroupCopiesFirst()
{
    TimeLED t;
    t.setLitColor(0x123456);
    t.setBackColor(Back);
    t.setLedType(TimeLED::CircleLED);
    t.setDigitRatio(TimeLED::Size_H9_W5);
    t.setPaddingI(33);
    t.setSize(20);
    // 754 is 12 * 60 + 34, which puts a distinctive 12 into the group that will be copied.
    t.setCaption(754);
    QCOMPARE(t.group(0)->caption(), 12);
    t.setGroupLengths(QStringLiteral("2,2,2"));
    NumberLED *g = t.group(2);
    QVERIFY(g);
    QCOMPARE(g->litColor(), 0x123456);
    QCOMPARE(g->backColor(), Back);
    QCOMPARE(g->ledType(), 1);
    QCOMPARE(g->digitRatio(), 95);
    QCOMPARE(g->paddingI(), 33);
    QCOMPARE(g->size(), 20);
    QCOMPARE(g->caption(), 12); // shows what it copied until the next Caption
    QCOMPARE(g->max(), 99);
    // The groups refuse the keyboard focus so that it can rest on the control as a whole.
    QCOMPARE(g->focusPolicy(), Qt::NoFocus);
}

// 9 is the smallest size tested as accepted; 8 and negative numbers leave the old size without an
// error.
void tst_TimeLED::sizeWrite_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("8 ignored") << 8 << false;
    QTest::newRow("9 accepted") << 9 << true;
    QTest::newRow("negative ignored") << -20 << false;
    QTest::newRow("80 accepted") << 80 << true;
}

void tst_TimeLED::sizeWrite()
{
    QFETCH(int, size);
    QFETCH(bool, accepted);
    TimeLED t;
    // Three groups give two pairs, so a size write that reached only the first pair would be
    // caught.
    t.setGroupLengths(QStringLiteral("1,1,1"));
    const double width = extender::width(&t);
    t.setSize(size);
    const int expected = accepted ? size : 45;
    QCOMPARE(t.size(), expected);
    for (int i = 0; i < t.groupCount(); ++i)
        QCOMPARE(t.group(i)->size(), expected);
    for (int k = 0; k < t.separatorCount(); ++k) {
        QCOMPARE(extender::width(t.separatorTop(k)), 2.5 * expected);
        QCOMPARE(extender::height(t.separatorBottom(k)), 2.5 * expected);
    }
    if (!accepted)
        QCOMPARE(extender::width(&t), width);
    else
        QVERIFY(extender::width(&t) != width);
}

void tst_TimeLED::arrangement_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("paddingH");
    QTest::addColumn<int>("paddingV");
    QTest::addColumn<int>("paddingD");
    QTest::addColumn<int>("paddingI");
    QTest::addColumn<QString>("lengths");
    QTest::newRow("the board's clock") << 80 << 150 << 90 << 180 << 175 << "2,2";
    QTest::newRow("defaults") << 45 << 90 << 90 << 90 << 90 << "2,2";
    QTest::newRow("small, three groups") << 9 << 0 << 7 << 5 << 0 << "1,3,2";
}

// Rebuilds the layout independently of the control and compares each position. For size 45 a dot
// is 112.5 wide and the vertical offset is 75, while for size 80 they are 200 and 133.33.
void tst_TimeLED::arrangement()
{
    QFETCH(int, size);
    QFETCH(int, paddingH);
    QFETCH(int, paddingV);
    QFETCH(int, paddingD);
    QFETCH(int, paddingI);
    QFETCH(QString, lengths);
    TimeLED t;
    t.setGroupLengths(lengths);
    t.setSize(size);
    t.setPaddingH(paddingH);
    t.setPaddingV(paddingV);
    t.setPaddingD(paddingD);
    t.setPaddingI(paddingI);

    const double dot = 2.5 * size;
    const double offset = 15.0 / 9.0 * size;
    double x = paddingH;
    for (int i = 0; i < t.groupCount(); ++i) {
        const NumberLED *g = t.group(i);
        QCOMPARE(extender::left(g), x);
        QCOMPARE(extender::top(g), double(paddingV));
        QCOMPARE(g->paddingI(), paddingI);
        const double w = extender::width(g);
        const double h = extender::height(g);
        if (i + 1 < t.groupCount()) {
            // The dots have a tolerance since their positions may be fractions. The groups' left
            // edges, compared directly above, are rounded to whole twips.
            QVERIFY(qAbs(extender::left(t.separatorTop(i)) - (w + x + paddingD)) < 1e-3);
            QVERIFY(qAbs(extender::left(t.separatorBottom(i)) - (w + x + paddingD)) < 1e-3);
            QVERIFY(qAbs(extender::top(t.separatorTop(i)) - (paddingV + offset)) < 1e-3);
            QVERIFY(qAbs(extender::top(t.separatorBottom(i)) - (paddingV + h - dot - offset)) < 1e-3);
        }
        // A group starts after the previous group, a gap, the dot and a second gap. The sum is
        // rounded at each step, so the rounded value has to be carried on; rounding once at the
        // end could drift from the control's result.
        x = std::nearbyint(w + x + 2 * paddingD + dot);
    }
    // After the last group x has advanced one gap, dot and gap too far. These are taken off again
    // before the right margin is added.
    QVERIFY(qAbs(extender::width(&t) - (x - 2 * paddingD - dot + paddingH)) < 1e-3);
    QVERIFY(qAbs(extender::height(&t) - (extender::height(t.group(0)) + 2 * paddingV)) < 1e-3);
}

void tst_TimeLED::positionsInSinglePrecision_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("paddingV");
    QTest::addColumn<QString>("lengths");
    QTest::newRow("the board's clock") << 80 << 90 << "2,2";
    QTest::newRow("small, three groups") << 10 << 7 << "1,3,2";
}

// Positions are expected to pass through float before they are stored, so a double calculation
// with a slightly more exact result would fail here.
void tst_TimeLED::positionsInSinglePrecision()
{
    QFETCH(int, size);
    QFETCH(int, paddingV);
    QFETCH(QString, lengths);
    TimeLED t;
    t.setGroupLengths(lengths);
    t.setSize(size);
    t.setPaddingV(paddingV);
    const double exactTop = paddingV + 15.0 / 9.0 * size;
    // The offset is 5/3 of the size, so a size divisible by three, such as 45, gives a whole
    // number that looks alike in both precisions. This guard keeps such a row from passing without
    // testing anything.
    QVERIFY(double(float(exactTop)) != exactTop); // the row tells float from double
    for (int k = 0; k < t.separatorCount(); ++k) {
        QCOMPARE(extender::top(t.separatorTop(k)), double(float(exactTop)));
        QVERIFY(allSingle({extender::left(t.separatorTop(k)), extender::left(t.separatorBottom(k)),
                           extender::top(t.separatorBottom(k))}));
    }
    QVERIFY(allSingle({extender::width(&t), extender::height(&t)}));
}

// Scaled by a container, every length of the face follows: the groups' own margins too, so
// the face keeps its proportions at any size.
void tst_TimeLED::faceScalesInProportion_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("half again") << 1.5;
    QTest::newRow("a 1080-line screen") << 1080.0 * 15 / 6795;
    QTest::newRow("a 2160-line screen") << 2160.0 * 15 / 6795;
    QTest::newRow("smaller") << 0.5;
}

void tst_TimeLED::faceScalesInProportion()
{
    QFETCH(double, scale);
    TimeLED t;
    // Scales all five lengths and rounds each to a whole number, a half going to the even one: at
    // 0.5, PaddingI becomes 88 from 87.5. A length left out here would spoil the proportions.
    auto apply = [&t](double s) {
        t.setSize(int(std::nearbyint(80 * s)));
        t.setPaddingH(int(std::nearbyint(150 * s)));
        t.setPaddingV(int(std::nearbyint(90 * s)));
        t.setPaddingI(int(std::nearbyint(175 * s)));
        t.setPaddingD(int(std::nearbyint(180 * s)));
    };
    apply(1);
    const double width = extender::width(&t);
    const double height = extender::height(&t);
    const double groupLeft = extender::left(t.group(0));
    apply(scale);
    // Whole-twip properties round each length by at most half a twip times a few.
    const double slack = 0.005 * width * scale + 4;
    QVERIFY2(std::abs(extender::width(&t) - width * scale) <= slack,
             qPrintable(QStringLiteral("%1 against %2").arg(extender::width(&t)).arg(width * scale)));
    QVERIFY(std::abs(extender::height(&t) - height * scale) <= slack);
    QVERIFY(std::abs(extender::left(t.group(0)) - groupLeft * scale) <= slack);
    // Both groups must carry the same inner margin after scaling, otherwise digits in one group
    // would sit differently from those in the other.
    QCOMPARE(t.group(0)->paddingH(), t.group(1)->paddingH());
}

// A new digit ratio changes the width of the groups but moves nothing: neighbours and the
// control's own width stay until something arranges the control again.
void tst_TimeLED::digitRatioKeepsPlaces()
{
    TimeLED t;
    const double left1 = extender::left(t.group(1));
    const double width = extender::width(&t);
    const double groupWidth = extender::width(t.group(0));
    t.setDigitRatio(TimeLED::Size_H5_W3);
    QCOMPARE(t.group(0)->digitRatio(), 53);
    QVERIFY(extender::width(t.group(0)) != groupWidth);
    QCOMPARE(extender::left(t.group(1)), left1);
    QCOMPARE(extender::width(&t), width);
    t.setLedType(TimeLED::CircleLED);
    QCOMPARE(extender::left(t.group(1)), left1);
    // The next arrangement places them anew.
    t.setPaddingD(t.paddingD());
    QVERIFY(extender::left(t.group(1)) != left1);
}

void tst_TimeLED::enumerationFromRealNumberByName_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<double>("written");
    QTest::addColumn<int>("expected");
    // As for every whole-number property written by name: the nearest whole number, a half
    // going to the even one.
    QTest::newRow("LEDType, a half down to even") << QByteArray("LEDType") << 0.5 << 0;
    QTest::newRow("LEDType, a half up to even") << QByteArray("LEDType") << 1.5 << 2;
    QTest::newRow("LEDType, nearest") << QByteArray("ledtype") << 0.6 << 1;
    QTest::newRow("DigitRatio, nearest") << QByteArray("DigitRatio") << 94.6 << 95;
    QTest::newRow("DigitRatio, a half to even") << QByteArray("digitratio") << 116.5 << 116;
}

// Writes by name with the letter case mixed across the rows, then checks both the control's own
// property and the number passed on to a group.
void tst_TimeLED::enumerationFromRealNumberByName()
{
    QFETCH(QByteArray, property);
    QFETCH(double, written);
    QFETCH(int, expected);
    TimeLED t;
    QVERIFY(extender::setProperty(&t, property.constData(), written));
    QCOMPARE(extender::property(&t, property.constData()).toInt(), expected);
    // The groups get the same number.
    const NumberLED *g = t.group(1);
    QCOMPARE(property.toLower() == "ledtype" ? int(g->ledType()) : int(g->digitRatio()), expected);
}

void tst_TimeLED::negativeMarginsIgnored_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::newRow("PaddingH") << QByteArray("PaddingH");
    QTest::newRow("PaddingV") << QByteArray("PaddingV");
    QTest::newRow("PaddingD") << QByteArray("PaddingD");
    QTest::newRow("PaddingI") << QByteArray("PaddingI");
}

void tst_TimeLED::negativeMarginsIgnored()
{
    QFETCH(QByteArray, property);
    TimeLED t;
    const double width = extender::width(&t);
    // setProperty reports that the property exists and took the call, not that the value was kept,
    // so it returns true although -1 is ignored.
    QVERIFY(t.setProperty(property.constData(), -1));
    QCOMPARE(t.property(property.constData()).toInt(), 90);
    QCOMPARE(t.group(0)->paddingI(), 90);
    QCOMPARE(extender::width(&t), width);
    // Zero is accepted, and the control is arranged anew.
    t.setProperty(property.constData(), 0);
    QCOMPARE(t.property(property.constData()).toInt(), 0);
    // Without a vertical margin the control is exactly as high as its groups. The other three
    // margins all act on the width.
    if (property == "PaddingV")
        QCOMPARE(extender::height(&t), extender::height(t.group(0)));
    else
        QVERIFY(extender::width(&t) < width);
}

// With one group there is no gap to separate, so pair 0 is passed over by caption, colour,
// visibility and margin writes alike. It keeps its white colour and its old place.
void tst_TimeLED::singleGroupLeavesPairAlone()
{
    TimeLED t;
    t.setCaption(65);
    const double left = extender::left(t.separatorTop(0));
    t.setGroupLengths(QStringLiteral("4"));
    t.setGroupDividers(QStringLiteral("1"));
    t.setBackColor(Back);
    t.setShowSeparators(false);
    t.setCaption(7);
    t.setPaddingH(300);
    QCOMPARE(t.group(0)->caption(), 7);
    QCOMPARE(TimeLED::dotColor(t.separatorTop(0)), 0xFFFFFF);
    QCOMPARE(extender::left(t.separatorTop(0)), left);
    // Width: the group between two margins of 300, to the whole twip.
    QVERIFY(qAbs(extender::width(&t) - (extender::width(t.group(0)) + 600)) <= 0.5);
}

// A failing length write is not undone. The text is stored and the groups before the bad part are
// changed, while removal and arrangement, which come afterwards, do not happen. A later valid
// write brings the control back in order.
void tst_TimeLED::lengthsOverflow()
{
    TimeLED t;
    t.setGroupLengths(QStringLiteral("2,2,2"));
    const double width = extender::width(&t);
    QCOMPARE(t.writeGroupLengths(QStringLiteral("1,99999")), TimeLED::Status::Overflow);
    QCOMPARE(t.groupLengths(), QStringLiteral("1,99999"));
    QCOMPARE(t.group(0)->max(), 9);   // set before the failing part
    QCOMPARE(t.group(1)->max(), 99);  // the failing part's group is untouched
    QCOMPARE(t.groupCount(), 3);      // no removal
    QCOMPARE(t.separatorCount(), 2);
    QCOMPARE(extender::width(&t), width); // no arrangement

    QCOMPARE(t.writeGroupLengths(QStringLiteral("5")), TimeLED::Status::Overflow);
    QCOMPARE(t.setProperty("GroupLengths", QStringLiteral("2,2")), true);
    QCOMPARE(t.groupCount(), 2);
    QCOMPARE(maxima(t), (QList<int>{99, 99}));
}

void tst_TimeLED::captionOverflow()
{
    TimeLED t;
    t.setSeparatorColor(Dot);
    t.setCaption(30);
    t.group(1)->setNumberMode(NumberLED::WholeNumber);
    // Group 0 gets its new value; group 1 (30 / .0001) overflows.
    t.setGroupDividers(QStringLiteral("60,.0001"));
    // 100 / 60 gives 1 and leaves 40; 40 / .0001 is 400000, far beyond the largest group value of
    // 32767.
    QCOMPARE(t.writeCaption(100), TimeLED::Status::Overflow);
    QCOMPARE(t.caption(), 100.0f);
    QCOMPARE(captions(t), (QList<int>{1, 30}));
    // A fractional divider would have set mode 0, so the 1 shows that the write stopped before the
    // mode was touched. The dots come after all groups and therefore stay hidden too.
    QCOMPARE(t.group(1)->numberMode(), 1);
    QCOMPARE(separatorState(t, 0), Hidden);

    t.setGroupDividers(QStringLiteral("1,1"));
    // The limit is exact: 40000 fails in the first group and changes nothing, while 32767 still
    // fits.
    QCOMPARE(t.writeCaption(40000), TimeLED::Status::Overflow);
    QCOMPARE(captions(t), (QList<int>{1, 30}));
    QCOMPARE(t.writeCaption(32767), TimeLED::Status::Ok);
    QCOMPARE(captions(t), (QList<int>{32767, 0}));
    // Writes that set Caption again report its failure.
    t.setGroupDividers(QStringLiteral("60,1"));
    // 3000000 / 60 is 50000, which does not fit. The caption is kept nevertheless, so later writes
    // that apply it again fail the same way, although their own value has been stored.
    QCOMPARE(t.writeCaption(3e6f), TimeLED::Status::Overflow);
    QCOMPARE(t.writeSeparatorColor(Back), TimeLED::Status::Overflow);
    QCOMPARE(t.separatorColor(), Back);
    QCOMPARE(t.writeShowSeparators(false), TimeLED::Status::Overflow);
}

void tst_TimeLED::negativeDivider()
{
    TimeLED t;
    t.setSeparatorColor(Dot);
    t.setCaption(65);
    t.setGroupDividers(QStringLiteral("1,-.1"));
    // The first group takes 9. For the second, mode and leading zeros are already written when the
    // decimal places are worked out from the divider, and a negative number has no logarithm. Its
    // old 5 from caption 65 therefore remains beside the new flags.
    QCOMPARE(t.writeCaption(9.5f), TimeLED::Status::InvalidArgument);
    QCOMPARE(t.group(0)->caption(), 9);
    QCOMPARE(t.group(1)->caption(), 5);         // not set
    QCOMPARE(t.group(1)->numberMode(), 0);      // set before the logarithm
    QCOMPARE(t.group(1)->leadingZeros(), false);
    QCOMPARE(separatorState(t, 0), Colon);      // separators keep their state
}

void tst_TimeLED::dividersOverflow()
{
    TimeLED t;
    // 1e39 exceeds the float range of about 3.4e38. The list already has its full length by then,
    // so the failing part and the one after it stay 0.
    QCOMPARE(t.writeGroupDividers(QStringLiteral("60,1e39,1")), TimeLED::Status::Overflow);
    QCOMPARE(t.groupDividers(), QStringLiteral("60,1e39,1"));
    QCOMPARE(t.dividerValues(), (QList<float>{60.0f, 0.0f, 0.0f}));
    QCOMPARE(t.writeGroupDividers(QString()), TimeLED::Status::Ok);
    QCOMPARE(t.dividerValues(), (QList<float>{0.0f}));
}

// Parsing ignores blanks, reads as far as the text makes a number and gives 0 when there is none.
// The rows with hundreds of digits make sure that length alone does not cut or spoil a number.
void tst_TimeLED::partValue_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << "60" << 60.0;
    QTest::newRow("point fraction") << ".1" << 0.1;
    QTest::newRow("blanks ignored") << " 6 0 " << 60.0;
    QTest::newRow("stops at a letter") << "2x5" << 2.0;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("comma is no separator") << "1;5" << 1.0;
    QTest::newRow("exponent") << "1e2" << 100.0;
    QTest::newRow("exponent without digits") << "3e" << 3.0;
    QTest::newRow("negative") << "-.5" << -0.5;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("sign only") << "-" << 0.0;
    QTest::newRow("many leading zeros") << QString(70, u'0') + QStringLiteral("60") << 60.0;
    QTest::newRow("many digits, too large") << QStringLiteral("1") + QString(400, u'0') << qInf();
    QTest::newRow("many digits, negative, too large") << QStringLiteral("-1") + QString(400, u'0') << -qInf();
    QTest::newRow("long fraction, too small") << QStringLiteral("0.") + QString(400, u'0') + QStringLiteral("1") << 0.0;
    QTest::newRow("exponent, too large") << "1e999" << qInf();
    QTest::newRow("exponent, too small") << "1e-999" << 0.0;
    // Digits and exponent must be weighed together: 1e-401 times 1e800 is 1e399, too large for a
    // double. Judging the digits alone would give 0; the next row is the reverse case, 1e400 times
    // 1e-800.
    QTest::newRow("small digits, large exponent") << QStringLiteral("0.") + QString(400, u'0') + QStringLiteral("1e800") << qInf();
    QTest::newRow("large digits, small exponent") << QStringLiteral("1") + QString(400, u'0') + QStringLiteral("e-800") << 0.0;
}

void tst_TimeLED::partValue()
{
    QFETCH(QString, part);
    QFETCH(double, value);
    QCOMPARE(TimeLED::partValue(part), value);
}

void tst_TimeLED::keysArriveOnce()
{
    QWidget window;
    auto *other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    auto *t = new TimeLED(&window);
    // Moves the control below the other child, which has Qt's default child height of 30 pixels,
    // so the two do not overlap.
    t->move(0, 40);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The focus has to start elsewhere, or the click would cause no change and GotFocus would not
    // be raised.
    other->setFocus();
    QCOMPARE(QApplication::focusWidget(), other);
    QSignalSpy gotFocus(t, &TimeLED::GotFocus);
    // A click on a group gives the control the focus.
    QTest::mouseClick(t->group(1), Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(QApplication::focusWidget(), t);
    QCOMPARE(gotFocus.size(), 1);

    QSignalSpy down(t, &TimeLED::KeyDown);
    QSignalSpy up(t, &TimeLED::KeyUp);
    QSignalSpy press(t, &TimeLED::KeyPress);
    // Sent where the keyboard focus is, as typed keys are.
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_7);
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Return);
    QCOMPARE(down.size(), 2);
    QCOMPARE(up.size(), 2);
    QCOMPARE(down.at(0).at(0).toInt(), 55);
    QCOMPARE(down.at(1).at(0).toInt(), 13);
    QCOMPARE(up.at(1).at(0).toInt(), 13);
    QCOMPARE(press.at(0).at(0).toInt(), int('7'));
}

void tst_TimeLED::heldKeyReleasesOnce()
{
    TimeLED t;
    QSignalSpy down(&t, &TimeLED::KeyDown);
    QSignalSpy up(&t, &TimeLED::KeyUp);
    // A held key: presses and releases marked as repeats, then the real release.
    for (int i = 0; i < 3; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"), i > 0);
        QCoreApplication::sendEvent(&t, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"), i < 2);
        QCoreApplication::sendEvent(&t, &release);
    }
    QCOMPARE(down.size(), 3);
    QCOMPARE(up.size(), 1);
}

// A hovering mouse, no button held: over a group the group reports it, over the margins and
// the separator dots the control's own surface does; either way the control raises MouseMove.
void tst_TimeLED::movesWithoutButtonReported_data()
{
    QTest::addColumn<QString>("over");
    QTest::newRow("left margin") << "margin";
    QTest::newRow("separator dot") << "dot";
    QTest::newRow("gap beside a dot") << "gap";
    QTest::newRow("group") << "group";
}

void tst_TimeLED::movesWithoutButtonReported()
{
    QFETCH(QString, over);
    TimeLED t;
    t.setCaption(754); // 12:34, so the colon shows
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    const QRect dot = t.separatorTop(0)->geometry();
    QPoint at;
    if (over == QLatin1String("margin"))
        at = QPoint(2, t.height() / 2);
    else if (over == QLatin1String("dot"))
        at = dot.center();
    else if (over == QLatin1String("gap"))
        at = QPoint(dot.left() - 2, t.height() / 2);
    else
        at = t.group(0)->geometry().center();
    // Confirms the premise of the row before testing it: a dot does not count as a child under the
    // pointer, so the mouse event there belongs to the control itself.
    QVERIFY(t.childAt(at) == (over == QLatin1String("group") ? t.group(0) : nullptr));

    QSignalSpy move(&t, &TimeLED::MouseMove);
    // The move goes to the native window so that Qt itself chooses the receiving widget. Delivery
    // may take a turn of the event loop, hence the waiting comparison below.
    QTest::mouseMove(t.windowHandle(), at);
    QTRY_COMPARE(move.size(), 1);
    QCOMPARE(move.at(0).at(0).toInt(), 0); // no button
    if (over != QLatin1String("group")) {
        // Positions are reported in twips, 15 to a pixel. The group row is left out because a
        // group passes on coordinates measured from its own corner.
        QCOMPARE(move.at(0).at(2).toFloat(), float(at.x() * 15));
        QCOMPARE(move.at(0).at(3).toFloat(), float(at.y() * 15));
    }
}

void tst_TimeLED::groupEventsPassedOn()
{
    TimeLED t;
    QSignalSpy click(&t, &TimeLED::Click);
    QSignalSpy dblClick(&t, &TimeLED::DblClick);
    QSignalSpy mouseDown(&t, &TimeLED::MouseDown);
    QSignalSpy mouseUp(&t, &TimeLED::MouseUp);
    QSignalSpy keyDown(&t, &TimeLED::KeyDown);
    QSignalSpy gotFocus(&t, &TimeLED::GotFocus);
    NumberLED *g = t.group(1);
    // Signals are raised directly on the group, which tests the forwarding alone, without relying
    // on how a group detects the events.
    emit g->DblClick();
    emit g->KeyDown(65, 2);
    emit g->GotFocus();
    QTest::mouseClick(g, Qt::RightButton, Qt::ShiftModifier, QPoint(3, 1));
    QCOMPARE(click.size(), 1);
    QCOMPARE(dblClick.size(), 1);
    QCOMPARE(gotFocus.size(), 1);
    QCOMPARE(keyDown.size(), 1);
    QCOMPARE(keyDown.at(0), (QList<QVariant>{65, 2}));
    QCOMPARE(mouseDown.size(), 1);
    QCOMPARE(mouseUp.size(), 1);
    // The group's own arguments, without its index.
    QCOMPARE(mouseDown.at(0).at(0).toInt(), 2);
    QCOMPARE(mouseDown.at(0).at(1).toInt(), 1);
    QCOMPARE(mouseDown.at(0).at(2).toFloat(), 45.0f);
    QCOMPARE(mouseDown.at(0).at(3).toFloat(), 15.0f);

    // Removed groups no longer speak for the control.
    t.setGroupLengths(QStringLiteral("2"));
    // The pointer is used after the group has been dropped, so removal must disconnect the group
    // at once but may not delete it within the call.
    emit g->Click();
    QCOMPARE(click.size(), 1);
}

void tst_TimeLED::repaintsOnlyWhatChanged()
{
    QWidget window;
    auto *t = new TimeLED(&window);
    t->setGroupDividers(QStringLiteral("60,1"));
    t->setCaption(65);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Clears the paints caused by showing the window before counting begins. Repaints are queued,
    // so events are processed again before each later count is read.
    QCoreApplication::processEvents();

    PaintCounter counter;
    const QList<QWidget *> watched{t, t->group(0), t->group(1), t->separatorTop(0), t->separatorBottom(0)};
    for (QWidget *w : watched)
        counter.watch(w);

    // A tick that changes nothing shown paints nothing.
    t->setGroupDividers(QStringLiteral("60,1"));
    // 65.04 is a different caption but still splits into 1 and 5, so no widget has a reason to
    // repaint.
    t->setCaption(65.04f);
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints(t->group(0)), 0);
    QCOMPARE(counter.paints(t->group(1)), 0);
    QCOMPARE(counter.paints(t->separatorTop(0)), 0);

    // One more second: only the seconds group.
    t->setCaption(66);
    QCoreApplication::processEvents();
    QVERIFY(counter.paints(t->group(1)) > 0);
    // The counter is not reset between steps, so a zero here covers the unchanged tick as well.
    QCOMPARE(counter.paints(t->group(0)), 0);
    QCOMPARE(counter.paints(t->separatorTop(0)), 0);
    QCOMPARE(counter.paints(t->separatorBottom(0)), 0);

    // A separator colour change repaints the dots.
    t->setSeparatorColor(Dot);
    QCoreApplication::processEvents();
    QVERIFY(counter.paints(t->separatorTop(0)) > 0);
}

// Supplies a main function with a QApplication, which widgets require. The moc output is included
// below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_TimeLED)
#include "tst_timeled.moc"
