#pragma once

#include "tempiva/tempiva_export.h"

#include "leddisplay/leddigitwidget.h"
#include "tempiva/status.h"

#include <QList>
#include <QWidget>

namespace tempiva {

class NumberLED;
class PropertyBag;
class SeparatorDot;

// A time in seconds shown as LED digit groups (NumberLED children "pledNumber<i>") with
// separator dot pairs ("shpTop<k>" above "shpBottom<k>") between groups k and k + 1.
// GroupLengths gives the digits of each group, GroupDividers the seconds per unit of each
// group. The control sizes itself to its content. Lengths are twips; colours 0x00BBGGRR.
// A new control is in the state InitProperties gives: minutes and seconds, orange on black.
class TEMPIVA_EXPORT TimeLED : public QWidget
{
    Q_OBJECT
    // Gap on each side of a separator.
    Q_PROPERTY(int PaddingD READ paddingD WRITE setPaddingD)
    // Digit size of every group (below 9 ignored); dots are 2.5 x Size twips across.
    Q_PROPERTY(int Size READ size WRITE setSize)
    Q_PROPERTY(int PaddingH READ paddingH WRITE setPaddingH)
    Q_PROPERTY(int PaddingV READ paddingV WRITE setPaddingV)
    // Gap between digits inside every group.
    Q_PROPERTY(int PaddingI READ paddingI WRITE setPaddingI)
    Q_PROPERTY(int BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(int LitColor READ litColor WRITE setLitColor)
    // Seconds, a 32-bit float.
    Q_PROPERTY(float Caption READ caption WRITE setCaption)
    // Any other 32-bit value is kept too; the groups draw it as FacetLED.
    Q_PROPERTY(LEDType LEDType READ ledType WRITE setLedType)
    // Any other 32-bit value is kept too; the groups size it as Size_H7_W4.
    Q_PROPERTY(tempiva::LedDigitWidget::DigitRatioEnum DigitRatio READ digitRatio WRITE setDigitRatio)
    // Comma list of digits per group, e.g. "2,2".
    Q_PROPERTY(QString GroupLengths READ groupLengths WRITE setGroupLengths)
    // Comma list of seconds per unit of each group: "60,1" minutes and seconds, "1,.1" tenths.
    Q_PROPERTY(QString GroupDividers READ groupDividers WRITE setGroupDividers)
    Q_PROPERTY(bool ShowSeparators READ showSeparators WRITE setShowSeparators)
    // Colour of a shown dot; a hidden dot is filled with BackColor.
    Q_PROPERTY(int SeparatorColor READ separatorColor WRITE setSeparatorColor)

public:
    using Status = tempiva::Status;

    // Segments or round dots.
    enum LEDType : int { FacetLED = 0, CircleLED = 1 };
    Q_ENUM(LEDType)
    // Digit height to width, as every group display takes it: Size_H7_W4 is 7 high and 4 wide.
    using DigitRatioEnum = LedDigitWidget::DigitRatioEnum;
    using enum LedDigitWidget::DigitRatioEnum;

    explicit TimeLED(QWidget *parent = nullptr);
    ~TimeLED() override;

    // The property setters below drop the status of the writes that can fail; use the
    // write* functions to see it. 16-bit properties ignore values beyond 16 bits.
    int paddingD() const { return m_paddingD; }
    void setPaddingD(int twips);
    int size() const { return m_size; }
    void setSize(int size);
    int paddingH() const { return m_paddingH; }
    void setPaddingH(int twips);
    int paddingV() const { return m_paddingV; }
    void setPaddingV(int twips);
    int paddingI() const { return m_paddingI; }
    void setPaddingI(int twips);
    int backColor() const { return m_backColor; }
    void setBackColor(int color);
    int litColor() const { return m_litColor; }
    void setLitColor(int color);
    float caption() const { return m_caption; }
    void setCaption(float seconds) { writeCaption(seconds); }
    LEDType ledType() const { return m_ledType; }
    void setLedType(LEDType type);
    DigitRatioEnum digitRatio() const { return m_digitRatio; }
    void setDigitRatio(DigitRatioEnum ratio);
    QString groupLengths() const { return m_groupLengths; }
    void setGroupLengths(const QString &lengths) { writeGroupLengths(lengths); }
    QString groupDividers() const { return m_groupDividers; }
    void setGroupDividers(const QString &dividers) { writeGroupDividers(dividers); }
    bool showSeparators() const { return m_showSeparators; }
    void setShowSeparators(bool on) { writeShowSeparators(on); }
    int separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(int color) { writeSeparatorColor(color); }

    // Overflow: a group value beyond 16 bits; groups before it have their new values,
    // later groups and the separators keep their old state. InvalidArgument: a negative
    // divider, at its group.
    Status writeCaption(float seconds);
    // Overflow: a part of 5 or more digits; the text is stored and the groups set before
    // that part keep their changes, but nothing is removed or arranged.
    Status writeGroupLengths(const QString &lengths);
    // Overflow: a part beyond the Single range; the text is stored and that part and the
    // ones after it read 0.
    Status writeGroupDividers(const QString &dividers);
    // These set Caption again, and so report its failures.
    Status writeShowSeparators(bool on);
    Status writeSeparatorColor(int color);

    // Places groups and dots from the margins and the groups' sizes, then sizes the control.
    void ArrangeGroups();

    // Persistence hooks: keys "P" + property name ("PDotColor" for SeparatorColor),
    // matched without regard to case. A bag error ends the hook and is returned; the keys
    // before it stay applied.
    void InitProperties();
    Status ReadProperties(const PropertyBag &bag);
    Status WriteProperties(PropertyBag &bag) const;

    // GroupDividers read as numbers, one per part.
    QList<float> dividerValues() const { return m_dividerValues; }
    int groupCount() const { return int(m_groups.size()); }
    NumberLED *group(int index) const { return m_groups.value(index); }
    int separatorCount() const { return int(m_tops.size()); }
    QWidget *separatorTop(int index) const;
    QWidget *separatorBottom(int index) const;
    // The fill colour of a dot (0x00BBGGRR).
    static int dotColor(const QWidget *dot);

    // Reads the leading number of a comma-list part: point as decimal separator, blanks
    // ignored, stops at the first character that cannot continue it; none reads 0.
    static double partValue(QStringView part);

signals:
    void Click();
    void DblClick();
    void KeyDown(int keyCode, int shift);
    void KeyPress(int keyAscii);
    void KeyUp(int keyCode, int shift);
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    // The control or one of its groups got the keyboard focus.
    void GotFocus();

private:
    NumberLED *createGroup(int index);
    void removeGroup(NumberLED *group);
    SeparatorDot *createDot(const QString &name, int index);
    void applyBackground();

    QList<NumberLED *> m_groups;
    QList<SeparatorDot *> m_tops;
    QList<SeparatorDot *> m_bottoms;

    bool m_showSeparators = true;
    QString m_groupLengths;
    QString m_groupDividers;
    qint16 m_paddingH = 0;
    qint16 m_paddingV = 0;
    qint16 m_paddingD = 0;
    qint16 m_paddingI = 0;
    DigitRatioEnum m_digitRatio = Size_H7_W4;
    LEDType m_ledType = FacetLED;
    qint16 m_size = 0;
    qint32 m_litColor = 0;
    qint32 m_backColor = 0;
    qint32 m_separatorColor = 0;
    float m_caption = 0;
    QList<float> m_dividerValues;
};

} // namespace tempiva
