/*
 * Checks which controls on a form modColor recolours, from which setting each kind takes its
 * colour, and how it colours LED displays singly and in a group. NamesForm supplies controls with
 * overlapping names, three of them are passed as exceptions, and each row then looks at one
 * control by name. LedGroup stands in for a container of displays and is coloured through the same
 * call as a single one.
 */
#include "core/extender.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "leddisplay/numberled.h"
#include "scoreboard/modcolor.h"
#include "settings/boardsettings.h"

#include <QTest>

using tempiva::NumberLED;

// A group of LED displays as a container keeps one: a member count and numbered members.
class LedGroup : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Count READ count)

public:
    explicit LedGroup(int members, QWidget *parent = nullptr)
        : QWidget(parent)
    {
        // Set before the loop, because the members' names are built from it: a group of 3 gets
        // nledGroup0, nledGroup1 and nledGroup2, matching a Count of 3.
        setObjectName(QStringLiteral("nledGroup"));
        for (int i = 0; i < members; ++i) {
            auto *led = new NumberLED(this);
            led->setObjectName(objectName() + QString::number(i));
            m_members.append(led);
        }
    }
    int count() const { return int(m_members.size()); }
    // The list does not own the displays; they are children of the group and are deleted with it.
    QList<NumberLED *> m_members;
};

namespace {

// Controls whose names overlap: each is a part, or an extension, of another's name.
class NamesForm : public Form
{
public:
    NamesForm()
    {
        for (const char *name : {"lblHome1", "lblHome", "Home1", "lblHome10", "Shape1", "Shape", "picFrame",
                                 "picFrameX"}) {
            QWidget *w = nullptr;
            // The start of the name picks the kind of control: lbl and Home give a Label, Shape a
            // Shape, and what is left, the two pic names, a PictureBox. A new name in the list has
            // to fit this scheme.
            if (QByteArray(name).startsWith("lbl") || QByteArray(name).startsWith("Home"))
                w = new Label(this);
            else if (QByteArray(name).startsWith("Shape"))
                w = new Shape(this);
            else
                w = new PictureBox(this);
            addControl(w, name);
        }
        // Added to the form so that a test can see that ColorControls passes over LED displays.
        led = addControl(new NumberLED(this), "nledLeft");
    }
    QWidget *get(const QString &name) const { return findChild<QWidget *>(name); }
    NumberLED *led;
};

// The two colours differ, so a row's result shows which setting was used.
BoardSettings colours()
{
    BoardSettings s;
    s.BorderColor = 0x00AA11;
    s.LEDBack = 0x220033;
    return s;
}

} // namespace

class tst_modColor : public QObject
{
    Q_OBJECT

private slots:
    void colorControlsMatchesWholeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("property");
        QTest::addColumn<int>("expected");
        const BoardSettings s = colours();
        // The expected colour of an excepted control is read from a newly made one of the same
        // kind, so the rows stay right if a default colour changes.
        const int untouchedLabel = Label().foreColor();
        const int untouchedShape = Shape().borderColor();
        const int untouchedFrame = PictureBox().backColor();
        QTest::newRow("excepted label") << "lblHome1" << "ForeColor" << untouchedLabel;
        QTest::newRow("label named a prefix of an exception") << "lblHome" << "ForeColor" << s.BorderColor;
        QTest::newRow("label named a suffix of an exception") << "Home1" << "ForeColor" << s.BorderColor;
        QTest::newRow("label named an extension of an exception") << "lblHome10" << "ForeColor" << s.BorderColor;
        QTest::newRow("excepted shape") << "Shape1" << "BorderColor" << untouchedShape;
        QTest::newRow("shape takes the LED background") << "Shape" << "BorderColor" << s.LEDBack;
        QTest::newRow("excepted frame") << "picFrame" << "BackColor" << untouchedFrame;
        QTest::newRow("frame takes the LED background") << "picFrameX" << "BackColor" << s.LEDBack;
    }
    void colorControlsMatchesWholeNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, property);
        QFETCH(int, expected);
        NamesForm form;
        const BoardSettings s = colours();
        // The exceptions are given as widgets, not as name patterns. Excepting lblHome1 must
        // therefore still leave lblHome, Home1 and lblHome10 to be coloured.
        modColor::ColorControls(s, form, {form.get("lblHome1"), form.get("Shape1"), form.get("picFrame")});
        // Reading the property by name lets one test body serve labels, shapes and frames. The
        // array made by toLatin1 lives until the end of the full expression, so the pointer stays
        // valid during the call.
        QCOMPARE(extender::property(form.get(name), property.toLatin1().constData()).toInt(), expected);
        // LED displays are not the walk's business.
        QCOMPARE(form.led->backColor(), NumberLED().backColor());
        QCOMPARE(form.led->litColor(), NumberLED().litColor());
    }

    void colorLedSetsBackgroundAndLit()
    {
        const BoardSettings s = colours();
        NumberLED single;
        // The background comes from the settings while the lit colour is the caller's argument.
        modColor::ColorLED(s, &single, 0x0000FF);
        QCOMPARE(single.backColor(), s.LEDBack);
        QCOMPARE(single.litColor(), 0x0000FF);

        LedGroup group(3);
        // Passed as the container; each of its members has to get both colours.
        modColor::ColorLED(s, &group, 0x00C000);
        for (NumberLED *member : std::as_const(group.m_members)) {
            QCOMPARE(member->backColor(), s.LEDBack);
            QCOMPARE(member->litColor(), 0x00C000);
        }
    }
};

// Widgets need a QApplication, which this macro creates; the GUI-less variant would not do.
QTEST_MAIN(tst_modColor)
#include "tst_modcolor.moc"
