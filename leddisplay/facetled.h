#pragma once

#include "leddisplay/leddisplay_export.h"

#include "leddisplay/leddigitwidget.h"

namespace tempiva {

// One LED digit, as the options dialog previews the digit style: the default proportions
// (Size_H7_W4) with a 90-twip margin all round.
class LEDDISPLAY_EXPORT FacetLED : public LedDigitWidget
{
    Q_OBJECT
    // The digit shown, 0-9; any other value shows an unlit digit.
    Q_PROPERTY(int Caption READ caption WRITE setCaption)
    Q_PROPERTY(tempiva::LedDigitWidget::LedType LedType READ ledType WRITE setLedType)
    // Digit height in pixels at the design scale (15 x Size twips, as NumberLED); the control
    // sizes itself from it.
    Q_PROPERTY(int Size READ size WRITE setSize)
    Q_PROPERTY(int LitColor READ litColor WRITE setLitColor)
    Q_PROPERTY(int BackColor READ backColor WRITE setBackColor)

public:
    explicit FacetLED(QWidget *parent = nullptr);
    ~FacetLED() override;

    int caption() const { return m_caption; }
    void setCaption(int digit);

    // Maps the digit cell, in twips from its top-left corner, to widget pixels.
    QTransform digitTransform() const { return LedDigitWidget::digitTransform(0); }

signals:
    void Click();
    void KeyDown(int keyCode, int shift);
    void KeyUp(int keyCode, int shift);
    void GotFocus();

protected:
    int digitCount() const override { return 1; }
    QList<int> shownDigits() const override;

private:
    int m_caption = 8;
};

} // namespace tempiva
