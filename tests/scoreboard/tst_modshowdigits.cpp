/*
 * Checks how typed keys turn into a number shown on a scoreboard display. Each data row gives a
 * starting caption, the keys or text to feed in, and the caption that must result; the enterDigit
 * rows also name the text that must still wait in the digit buffer. The buffer and its target
 * display are static state of modShowDigits, shared by all displays and outliving a single test,
 * so init() resets them before new displays are built. Displays are looked up by object name,
 * which also selects the upper limit passed with each key.
 */
#include "leddisplay/numberled.h"
#include "scoreboard/modshowdigits.h"
#include "support/keyascii.h"

#include <QTest>

#include <memory>

using tempiva::NumberLED;

class tst_modShowDigits : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void enterDigit_data();
    void enterDigit();
    void applyEntry_data();
    void applyEntry();
    void nullDisplayIsIgnored();

private:
    // Returns null for a name that init() did not create, so a caller must test the result before
    // using a name taken from a data row.
    NumberLED *display(const QString &name) const;
    // The limits the board passes for typing into a display.
    static int high(const QString &name) { return name == QLatin1String("nledPeriod") ? 9 : 199; }

    // Parent of the displays and so their owner; m_displays holds plain pointers that must not be
    // used once the board is gone.
    std::unique_ptr<QWidget> m_board;
    QList<NumberLED *> m_displays;
};

void tst_modShowDigits::init()
{
    // Digits left waiting by the previous row would otherwise be joined to the first keys of this
    // one.
    modShowDigits::reset();
    m_board = std::make_unique<QWidget>();
    m_displays.clear();
    for (const char *name : {"nledHome1", "nledVisitor1", "nledHome2", "nledVisitor2", "nledPeriod"}) {
        auto *led = new NumberLED(m_board.get());
        led->setObjectName(QLatin1String(name));
        // The display's own maximum matches the limit passed to EnterDigit: 9 for nledPeriod, 199
        // for the four scores.
        led->setMax(high(led->objectName()));
        m_displays << led;
    }
}

void tst_modShowDigits::cleanup()
{
    // The pointers go first, because resetting the board deletes the displays they refer to.
    m_displays.clear();
    m_board.reset();
}

NumberLED *tst_modShowDigits::display(const QString &name) const
{
    for (NumberLED *led : m_displays) {
        if (led->objectName() == name)
            return led;
    }
    return nullptr;
}

void tst_modShowDigits::enterDigit_data()
{
    // Every display starts at `initial`; each step is "display:keys". Afterwards `checked`
    // shows `expected`, every other display still shows `initial`.
    QTest::addColumn<int>("initial");
    // In the key part, E is Enter and C the clear key; keyAscii() turns each character into the
    // code that EnterDigit takes. A row may list several steps to move between displays.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("buffer");

    const QString forty = QString(40, u'1');

    QTest::newRow("score digits then Enter") << -1 << QStringList{"nledHome1:12E"} << "nledHome1" << 12 << "";
    QTest::newRow("score digits wait for Enter") << 7 << QStringList{"nledHome1:12"} << "nledHome1" << 7 << "12";
    QTest::newRow("score above the limit is dropped") << 7 << QStringList{"nledHome1:250E"} << "nledHome1" << 7 << "";
    QTest::newRow("score highest value") << 7 << QStringList{"nledVisitor2:199E"} << "nledVisitor2" << 199 << "";
    QTest::newRow("Enter alone changes nothing") << 7 << QStringList{"nledHome1:E"} << "nledHome1" << 7 << "";
    QTest::newRow("plus and digit apply at once") << 10 << QStringList{"nledHome1:+3"} << "nledHome1" << 13 << "";
    // A sign followed by one digit applies at once: 10 and "+1" give 11, and the 2 that follows
    // starts a new absolute entry.
    QTest::newRow("plus 1 2 is +1, then 2 waits") << 10 << QStringList{"nledHome1:+12"} << "nledHome1" << 11 << "2";
    QTest::newRow("sign waits for its digit") << 10 << QStringList{"nledHome1:+"} << "nledHome1" << 10 << "+";
    // -1 is the blank caption and also the lowest value allowed, so 1 - 2 = -1 blanks the display,
    // while 0 - 2 = -2 in the next row is refused and leaves 0.
    QTest::newRow("minus 2 at 1 blanks") << 1 << QStringList{"nledHome1:-2"} << "nledHome1" << -1 << "";
    QTest::newRow("minus 2 at 0 is below the limit") << 0 << QStringList{"nledHome1:-2"} << "nledHome1" << 0 << "";
    QTest::newRow("blank counts as 0") << -1 << QStringList{"nledHome2:+5"} << "nledHome2" << 5 << "";
    // A second sign turns off the immediate apply, so the entry waits for Enter. The rest after
    // the plus is then read as a signed number: 10 + (-3) = 7.
    QTest::newRow("plus minus 3 subtracts") << 10 << QStringList{"nledHome1:+-3E"} << "nledHome1" << 7 << "";
    QTest::newRow("plus minus 3 waits for Enter") << 10 << QStringList{"nledHome1:+-3"} << "nledHome1" << 10 << "+-3";
    QTest::newRow("space cancels the entry") << 7 << QStringList{"nledHome1:12 E"} << "nledHome1" << 7 << "";
    QTest::newRow("point and other keys are not stored") << 7 << QStringList{"nledHome1:1.?2E"} << "nledHome1" << 12 << "";
    // Clearing changes the caption but not the buffer, so "12" is still there for a later Enter,
    // as the next row shows.
    QTest::newRow("clear key blanks mid-entry") << 30 << QStringList{"nledHome1:12C"} << "nledHome1" << -1 << "12";
    QTest::newRow("Enter after clear applies the digits") << 30 << QStringList{"nledHome1:12CE"} << "nledHome1" << 12 << "";

    QTest::newRow("period digit applies at once") << -1 << QStringList{"nledPeriod:3"} << "nledPeriod" << 3 << "";
    QTest::newRow("period 0") << 5 << QStringList{"nledPeriod:0"} << "nledPeriod" << 0 << "";
    // Nothing is collected for the period: 1 is applied and then 2 replaces it, leaving 2 and an
    // empty buffer.
    QTest::newRow("period each digit replaces") << -1 << QStringList{"nledPeriod:12"} << "nledPeriod" << 2 << "";
    QTest::newRow("period plus 1") << 8 << QStringList{"nledPeriod:+1"} << "nledPeriod" << 9 << "";
    QTest::newRow("period plus 1 at 9") << 9 << QStringList{"nledPeriod:+1"} << "nledPeriod" << 9 << "";
    QTest::newRow("period minus 1 at 0 blanks") << 0 << QStringList{"nledPeriod:-1"} << "nledPeriod" << -1 << "";
    QTest::newRow("period sign waits") << 4 << QStringList{"nledPeriod:+"} << "nledPeriod" << 4 << "+";
    QTest::newRow("period clear key") << 5 << QStringList{"nledPeriod:C"} << "nledPeriod" << -1 << "";

    QTest::newRow("entry moves to another display")
        << -1 << QStringList{"nledHome1:1", "nledVisitor1:5E"} << "nledVisitor1" << 5 << "";
    QTest::newRow("partial entry dropped on another display")
        << -1 << QStringList{"nledHome1:1", "nledVisitor1:5"} << "nledVisitor1" << -1 << "5";
    // The 5 typed on the visitor display has already discarded the 1, and going back discards the
    // 5 in turn, so Enter finds nothing to apply.
    QTest::newRow("returning does not resume the old entry")
        << -1 << QStringList{"nledHome1:1", "nledVisitor1:5", "nledHome1:E"} << "nledHome1" << -1 << "";
    QTest::newRow("period digit discards a score entry")
        << -1 << QStringList{"nledHome1:1", "nledPeriod:4", "nledHome1:E"} << "nledPeriod" << 4 << "";

    // Long digit runs must not wrap round into the allowed range.
    QTest::newRow("forty digits") << 7 << QStringList{"nledHome1:" + forty + "E"} << "nledHome1" << 7 << "";
    // Cut to 16 bits, 65541 would become 5 and pass the limit of 199. The next two rows do the
    // same for 32 and 64 bits.
    QTest::newRow("2^16 + 5") << 7 << QStringList{"nledHome1:65541E"} << "nledHome1" << 7 << "";
    QTest::newRow("2^32 + 5") << 7 << QStringList{"nledHome1:4294967301E"} << "nledHome1" << 7 << "";
    QTest::newRow("2^64 + 5") << 7 << QStringList{"nledHome1:18446744073709551621E"} << "nledHome1" << 7 << "";
    // Wrapped to 64 bits this would be 10 - 5 = 5, an allowed score; the caption must stay 10
    // instead.
    QTest::newRow("relative 2^64 + 5")
        << 10 << QStringList{"nledHome1:+-18446744073709551621E"} << "nledHome1" << 10 << "";
    QTest::newRow("leading zeros keep the value")
        << 7 << QStringList{"nledHome1:" + QString(40, u'0') + "12E"} << "nledHome1" << 12 << "";
}

void tst_modShowDigits::enterDigit()
{
    QFETCH(int, initial);
    QFETCH(QStringList, steps);
    QFETCH(QString, checked);
    QFETCH(int, expected);
    QFETCH(QString, buffer);

    for (NumberLED *led : m_displays)
        led->setCaption(initial);

    QString last;
    for (const QString &step : steps) {
        // "nledHome1:12E" splits at the colon into the display name and the keys "12E", which are
        // sent one at a time.
        const qsizetype colon = step.indexOf(u':');
        last = step.left(colon);
        NumberLED *led = display(last);
        QVERIFY(led);
        for (QChar key : step.mid(colon + 1))
            modShowDigits::EnterDigit(led, keyAscii(key), -1, high(last));
    }

    // All five displays are compared, so an entry that lands on the wrong one fails the row as
    // well.
    for (NumberLED *led : m_displays) {
        const int want = led->objectName() == checked ? expected : initial;
        QCOMPARE(led->caption(), want);
    }
    QCOMPARE(modShowDigits::DigitBuffer(), buffer);
    // The target stays the display of the last step even when its entry was applied or cancelled
    // and the buffer is empty.
    QCOMPARE(modShowDigits::DigitTarget(), last);
}

void tst_modShowDigits::applyEntry_data()
{
    QTest::addColumn<int>("initial");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("expected");

    // Built from a QChar because a "\0" literal would give an empty string, and empty text must
    // change nothing whereas character 0 must blank the display.
    const QString nul(QChar(0));

    QTest::newRow("quick +1 on blank") << -1 << "+1" << -1 << 99 << 1;
    QTest::newRow("quick +1 at 98") << 98 << "+1" << -1 << 99 << 99;
    QTest::newRow("quick +1 at 99") << 99 << "+1" << -1 << 99 << 99;
    // A caption already above the limit is not pulled down to it: 150 + 1 = 151 exceeds 99, so the
    // change is dropped and 150 stays.
    QTest::newRow("quick +1 at typed 150") << 150 << "+1" << -1 << 99 << 150;
    QTest::newRow("character 0 blanks") << 42 << nul << -1 << 199 << -1;
    QTest::newRow("character 0 ignores the rest") << 42 << nul + "5" << -1 << 199 << -1;
    QTest::newRow("digits up to another character") << 7 << "5-" << -1 << 199 << 5;
    QTest::newRow("signed rest after plus") << 10 << "+-3" << -1 << 199 << 7;
    // The minus applies to the signed rest "-3", so 10 - (-3) = 13.
    QTest::newRow("signed rest after minus") << 10 << "--3" << -1 << 199 << 13;
    QTest::newRow("empty rest adds 0 to a blank") << -1 << "+" << -1 << 199 << 0;
    QTest::newRow("not a number") << 7 << "x" << -1 << 199 << 7;
    QTest::newRow("empty text") << 7 << "" << -1 << 199 << 7;
    QTest::newRow("below the lowest") << 3 << "-5" << -1 << 199 << 3;
    QTest::newRow("highest is allowed") << 3 << "199" << -1 << 199 << 199;
    QTest::newRow("above the highest") << 3 << "200" << -1 << 199 << 3;
    // The limit passed in would admit 40000, but the caption must still keep its 3.
    QTest::newRow("limit beyond the caption's range") << 3 << "40000" << -1 << 50000 << 3;
    QTest::newRow("huge number") << 3 << "4294967301" << -1 << 199 << 3;
}

void tst_modShowDigits::applyEntry()
{
    QFETCH(int, initial);
    QFETCH(QString, text);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, expected);

    NumberLED *led = display("nledHome1");
    led->setCaption(initial);
    // Leaves a "4" waiting, so that the last check can show that ApplyEntry works on its text
    // argument and not on the buffer.
    modShowDigits::EnterDigit(led, '4', -1, 199);

    modShowDigits::ApplyEntry(led, text, low, high);

    QCOMPARE(led->caption(), expected);
    // Applying leaves a typed entry alone.
    QCOMPARE(modShowDigits::DigitBuffer(), QString("4"));
}

void tst_modShowDigits::nullDisplayIsIgnored()
{
    NumberLED *led = display("nledHome1");
    modShowDigits::EnterDigit(led, '4', -1, 199);

    modShowDigits::EnterDigit(nullptr, '5', -1, 199);
    // 13 is Enter. With no display it must neither apply nor drop the 4 waiting for nledHome1.
    modShowDigits::EnterDigit(nullptr, 13, -1, 199);
    modShowDigits::ApplyEntry(nullptr, "5", -1, 199);

    QCOMPARE(modShowDigits::DigitBuffer(), QString("4"));
    QCOMPARE(modShowDigits::DigitTarget(), QString("nledHome1"));
}

// The widgets need the application object that this main() creates before running the slots. The
// moc file has to be included after the class, since Q_OBJECT is used in a .cpp file.
QTEST_MAIN(tst_modShowDigits)
#include "tst_modshowdigits.moc"
