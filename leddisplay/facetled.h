#pragma once

#include "leddisplay/leddisplay_export.h"

#include <QTransform>
#include <QWidget>

#include <memory>

class DigitCache;

// One LED digit, as the options dialog previews the digit style.
class LEDDISPLAY_EXPORT FacetLED : public QWidget
{
    Q_OBJECT
    // The digit shown, 0-9; any other value shows an unlit digit.
    Q_PROPERTY(int Caption READ caption WRITE setCaption)
    // 0 seven-segment ("Lines"), 1 dot-matrix ("Dots").
    Q_PROPERTY(int LedType READ ledType WRITE setLedType)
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
    int ledType() const { return m_ledType; }
    void setLedType(int type);
    int size() const { return m_size; }
    void setSize(int size);
    int litColor() const { return m_litColor; }
    void setLitColor(int color);
    int backColor() const { return m_backColor; }
    void setBackColor(int color);

    QSize sizeHint() const override;
    // Maps the digit cell, in twips from its top-left corner, to widget pixels.
    QTransform digitTransform() const;

signals:
    void Click();
    void KeyDown(int keyCode, int shift);
    void KeyUp(int keyCode, int shift);
    void GotFocus();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void resizeToContent();
    void lookChanged();
    double twipsWidth() const;
    double twipsHeight() const;

    int m_caption = 8;
    int m_ledType = 0;
    int m_size = 65;
    int m_litColor = 0x0000FF;
    int m_backColor = 0;
    std::unique_ptr<DigitCache> m_cache;
};
