#pragma once

#include <QLabel>
#include <QPixmap>
#include <QWidget>

// The plain controls a window holds besides the LED displays. Their class names are the
// type names the generic walks compare ("Label", "PictureBox", "Image", "Shape"); every
// property they walk is reachable by name. Geometry is the window's, in twips (extender.h).

// A caption drawn on the window's background: centred, plain text, no fill of its own.
class Label : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(double FontSize READ fontSize WRITE setFontSize)
    Q_PROPERTY(bool FontBold READ fontBold WRITE setFontBold)
    Q_PROPERTY(int ForeColor READ foreColor WRITE setForeColor)
    // A caption too wide for the label is drawn in the largest smaller font that fits, rather
    // than cut at both ends; one that fits keeps FontSize. Off by default.
    Q_PROPERTY(bool ShrinkToFit READ shrinkToFit WRITE setShrinkToFit)

public:
    explicit Label(QWidget *parent = nullptr);

    // Points; kept exactly so that a scaled size is not rounded twice.
    double fontSize() const { return m_fontSize; }
    void setFontSize(double points);
    bool fontBold() const { return font().bold(); }
    void setFontBold(bool bold);
    int foreColor() const { return m_foreColor; }
    void setForeColor(int color);
    bool shrinkToFit() const { return m_shrinkToFit; }
    void setShrinkToFit(bool on);

    // The font the caption is drawn in: font(), or with ShrinkToFit a smaller one that fits.
    QFont usedFont() const;
    // The largest pixel size, at most font's, at which text fits width pixels; 1 if none does.
    static int fittingPixelSize(const QFont &font, const QString &text, int width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_fontSize = 8.25;
    int m_foreColor = 0xFFFFFF;
    bool m_shrinkToFit = false;
};

// A frame with a background colour that holds an Image. It takes the focus when clicked.
class PictureBox : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int BackColor READ backColor WRITE setBackColor)

public:
    explicit PictureBox(QWidget *parent = nullptr);

    int backColor() const { return m_backColor; }
    void setBackColor(int color);

signals:
    void KeyDown(int keyCode, int shift);
    void KeyUp(int keyCode, int shift);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_backColor = 0x808080;
};

// A picture; with Stretch on it is drawn at the control's size, with Stretch off loading a
// picture gives the control the picture's natural size.
class Image : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool Stretch READ stretch WRITE setStretch)

public:
    explicit Image(QWidget *parent = nullptr);

    bool stretch() const { return m_stretch; }
    void setStretch(bool on);
    const QPixmap &picture() const { return m_picture; }
    // Sets the picture; with Stretch off the control takes its natural size.
    void setPicture(const QPixmap &picture);
    void clearPicture() { setPicture(QPixmap()); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
    bool m_stretch = false;
};

// A rectangle drawn on the window's background: an outline of BorderWidth pixels, a fill,
// or both. Shapes never take the focus and never take mouse clicks.
class Shape : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int BorderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(double BorderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(int FillColor READ fillColor WRITE setFillColor)
    Q_PROPERTY(bool Filled READ filled WRITE setFilled)
    Q_PROPERTY(bool Outlined READ outlined WRITE setOutlined)

public:
    explicit Shape(QWidget *parent = nullptr);

    int borderColor() const { return m_borderColor; }
    void setBorderColor(int color);
    double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double pixels);
    int fillColor() const { return m_fillColor; }
    void setFillColor(int color);
    bool filled() const { return m_filled; }
    void setFilled(bool on);
    bool outlined() const { return m_outlined; }
    void setOutlined(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_borderColor = 0xFFFFFF;
    double m_borderWidth = 1;
    int m_fillColor = 0;
    bool m_filled = false;
    bool m_outlined = true;
};
