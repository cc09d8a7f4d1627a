#pragma once

#include "tempiva_export.h"

#include <QWidget>

class NumberLED;

// A time in seconds shown as LED digit groups (NumberLED) with separator dot pairs.
// GroupLengths gives the digits of each group, GroupDividers the seconds per unit of each
// group. The control sizes itself to its content; lengths are twips.
class TEMPIVA_EXPORT TimeLED : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int PaddingD READ paddingD WRITE setPaddingD)
    Q_PROPERTY(int Size READ size WRITE setSize)
    Q_PROPERTY(int PaddingH READ paddingH WRITE setPaddingH)
    Q_PROPERTY(int PaddingV READ paddingV WRITE setPaddingV)
    Q_PROPERTY(int PaddingI READ paddingI WRITE setPaddingI)
    Q_PROPERTY(int BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(int LitColor READ litColor WRITE setLitColor)
    Q_PROPERTY(float Caption READ caption WRITE setCaption)
    Q_PROPERTY(int LEDType READ ledType WRITE setLedType)
    Q_PROPERTY(int DigitRatio READ digitRatio WRITE setDigitRatio)
    Q_PROPERTY(QString GroupLengths READ groupLengths WRITE setGroupLengths)
    Q_PROPERTY(QString GroupDividers READ groupDividers WRITE setGroupDividers)
    Q_PROPERTY(bool ShowSeparators READ showSeparators WRITE setShowSeparators)
    Q_PROPERTY(int SeparatorColor READ separatorColor WRITE setSeparatorColor)

public:
    explicit TimeLED(QWidget *parent = nullptr);
    ~TimeLED() override;

    int paddingD() const;
    void setPaddingD(int twips);
    int size() const;
    void setSize(int size);
    int paddingH() const;
    void setPaddingH(int twips);
    int paddingV() const;
    void setPaddingV(int twips);
    int paddingI() const;
    void setPaddingI(int twips);
    int backColor() const;
    void setBackColor(int color);
    int litColor() const;
    void setLitColor(int color);
    float caption() const;
    void setCaption(float seconds);
    int ledType() const;
    void setLedType(int type);
    int digitRatio() const;
    void setDigitRatio(int ratio);
    QString groupLengths() const;
    void setGroupLengths(const QString &lengths);
    QString groupDividers() const;
    void setGroupDividers(const QString &dividers);
    bool showSeparators() const;
    void setShowSeparators(bool on);
    int separatorColor() const;
    void setSeparatorColor(int color);

signals:
    void Click();
    void DblClick();
    void KeyDown(int keyCode, int shift);
    void KeyPress(int keyAscii);
    void KeyUp(int keyCode, int shift);
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    void GotFocus();
};
