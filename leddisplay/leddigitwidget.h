#pragma once

#include "leddisplay/leddisplay_export.h"

#include <QList>
#include <QTransform>
#include <QWidget>

#include <memory>

namespace tempiva {

class DigitCache;

// What the LED digit controls share: a row of digit cells with paddings around and between
// them, sized from that content and drawn through a cache of rendered cells. A subclass says
// how many places there are and what each shows, and publishes the properties it has; this
// class declares none. Lengths (Size aside) are in twips, 15 to a pixel; colours 0x00BBGGRR.
class LEDDISPLAY_EXPORT LedDigitWidget : public QWidget
{
    Q_OBJECT

public:
    enum LedType : int {
        Lines = 0, // seven-segment digits
        Dots = 1,  // dot-matrix digits
    };
    Q_ENUM(LedType)
    // Ten times the digit's height units plus its width units.
    enum DigitRatioEnum : int {
        Size_H5_W3 = 53,
        Size_H7_W4 = 74,
        Size_H9_W5 = 95,
        Size_H11_W6 = 116,
        Size_H13_W7 = 137,
    };
    Q_ENUM(DigitRatioEnum)

    ~LedDigitWidget() override;

    int litColor() const { return m_litColor; }
    void setLitColor(int color);
    int backColor() const { return m_backColor; }
    void setBackColor(int color);
    // Any number is kept as written; all but Dots draw segments.
    LedType ledType() const { return m_ledType; }
    void setLedType(LedType type);
    // Digit height in pixels at the design scale (15 x Size twips), at least 1.
    int size() const { return m_size; }
    void setSize(int size);

    QSize sizeHint() const override;

protected:
    LedDigitWidget(int size, QWidget *parent);

    // Number of digit places, and what each shows (see ledgeometry::digitsFor), most
    // significant first.
    virtual int digitCount() const = 0;
    virtual QList<int> shownDigits() const = 0;

    // An unknown ratio is drawn as Size_H7_W4 but reads back as written.
    DigitRatioEnum digitRatio() const { return m_digitRatio; }
    void setDigitRatio(DigitRatioEnum ratio);
    int paddingH() const { return m_paddingH; }
    void setPaddingH(int twips);
    int paddingV() const { return m_paddingV; }
    void setPaddingV(int twips);
    int paddingI() const { return m_paddingI; }
    void setPaddingI(int twips);

    // Maps a place's digit cell, in twips from the cell's top-left corner, to widget pixels.
    // The cell is digitWidth x digitHeight twips; each cell starts on a whole pixel.
    QTransform digitTransform(int place) const;
    // The control's own size in twips, worked out from its content.
    double twipsWidth() const;
    double twipsHeight() const;
    // Gives the control the size of its content; a subclass calls it once it is built and
    // whenever its digit count may have changed.
    void resizeToContent();

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // A change of how a cell looks: the rendered cells go.
    void lookChanged();

    int m_litColor = 0x0000FF;
    int m_backColor = 0;
    LedType m_ledType = Lines;
    DigitRatioEnum m_digitRatio = Size_H7_W4;
    int m_size;
    int m_paddingH = 90;
    int m_paddingV = 90;
    int m_paddingI = 90;
    std::unique_ptr<DigitCache> m_cache;
};

} // namespace tempiva
