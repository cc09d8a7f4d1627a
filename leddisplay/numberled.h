#pragma once

#include "leddisplay/leddisplay_export.h"

#include "leddisplay/leddigitwidget.h"

namespace tempiva {

// A whole number shown as LED digits, seven-segment ("Lines") or dot-matrix ("Dots").
// The control sizes itself from its digit count (the digits of Max), Size, DigitRatio and
// paddings; a container reads its width and height but never sets them.
// Lengths (Size aside) are in twips, 15 to a pixel. Colours are 0x00BBGGRR.
class LEDDISPLAY_EXPORT NumberLED : public LedDigitWidget
{
    Q_OBJECT
    // The value shown; any negative value shows no digits (-1 is the blank display). A value
    // with more digits than the display has shows a dash in every place.
    Q_PROPERTY(int Caption READ caption WRITE setCaption)
    // Largest value; the digit count is the number of digits of Max (default 9: one digit).
    Q_PROPERTY(int Max READ max WRITE setMax)
    Q_PROPERTY(int LitColor READ litColor WRITE setLitColor)
    Q_PROPERTY(int BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(tempiva::LedDigitWidget::LedType LedType READ ledType WRITE setLedType)
    Q_PROPERTY(tempiva::LedDigitWidget::DigitRatioEnum DigitRatio READ digitRatio WRITE setDigitRatio)
    // Digit height in pixels at the design scale (15 x Size twips).
    Q_PROPERTY(int Size READ size WRITE setSize)
    Q_PROPERTY(int PaddingH READ paddingH WRITE setPaddingH)
    Q_PROPERTY(int PaddingV READ paddingV WRITE setPaddingV)
    Q_PROPERTY(int PaddingI READ paddingI WRITE setPaddingI)
    Q_PROPERTY(bool LeadingZeros READ leadingZeros WRITE setLeadingZeros)
    // WholeNumber, or FractionDigits: a group whose digits follow a decimal point (drawn by
    // the container), zero-padded to DecimalPlaces when that is above 0.
    Q_PROPERTY(NumberMode NumberMode READ numberMode WRITE setNumberMode)
    Q_PROPERTY(int DecimalPlaces READ decimalPlaces WRITE setDecimalPlaces)

public:
    enum NumberMode : int {
        FractionDigits = 0,
        WholeNumber = 1,
    };
    Q_ENUM(NumberMode)

    explicit NumberLED(QWidget *parent = nullptr);
    ~NumberLED() override;

    int caption() const { return m_caption; }
    void setCaption(int value);
    int max() const { return m_max; }
    void setMax(int value);
    using LedDigitWidget::digitRatio;
    using LedDigitWidget::setDigitRatio;
    using LedDigitWidget::paddingH;
    using LedDigitWidget::setPaddingH;
    using LedDigitWidget::paddingV;
    using LedDigitWidget::setPaddingV;
    using LedDigitWidget::paddingI;
    using LedDigitWidget::setPaddingI;
    bool leadingZeros() const { return m_leadingZeros; }
    void setLeadingZeros(bool on);
    // Any number is kept; all but FractionDigits show a whole number.
    NumberMode numberMode() const { return m_numberMode; }
    void setNumberMode(NumberMode mode);
    int decimalPlaces() const { return m_decimalPlaces; }
    void setDecimalPlaces(int places);

    // Number of digit places: the digits of Max, at least one.
    int digitCount() const override;
    // What each place shows now (see ledgeometry::digitsFor), most significant first.
    QList<int> shownDigits() const override;
    using LedDigitWidget::digitTransform;
    using LedDigitWidget::twipsWidth;
    using LedDigitWidget::twipsHeight;

    QSize minimumSizeHint() const override;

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

private:
    int m_caption = 0;
    int m_max = 9;
    bool m_leadingZeros = false;
    NumberMode m_numberMode = WholeNumber;
    int m_decimalPlaces = 0;
};

} // namespace tempiva
