#include "forms/controls.h"

#include "core/controlevents.h"
#include "core/olecolor.h"

#include <QPainter>

#include <cmath>

Label::Label(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    setFont(f);
    setFontSize(m_fontSize);
    setForeColor(m_foreColor);
}

void Label::setFontSize(double points)
{
    m_fontSize = points;
    QFont f = font();
    // A point is 20 twips and a pixel 15, so the size does not depend on the screen's DPI.
    f.setPixelSize(std::max(1, int(std::lround(points * 20.0 / 15.0))));
    setFont(f);
}

void Label::setFontBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

void Label::setForeColor(int color)
{
    m_foreColor = color;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, oleToQColor(color));
    setPalette(pal);
}

PictureBox::PictureBox(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    ControlEvents::install(this);
}

void PictureBox::setBackColor(int color)
{
    if (m_backColor == color)
        return;
    m_backColor = color;
    update();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), oleToQColor(m_backColor));
}

Image::Image(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Image::setStretch(bool on)
{
    if (m_stretch == on)
        return;
    m_stretch = on;
    update();
}

void Image::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    if (!m_stretch && !m_picture.isNull())
        resize(m_picture.deviceIndependentSize().toSize());
    update();
}

void Image::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_stretch)
        p.drawPixmap(rect(), m_picture);
    else
        p.drawPixmap(0, 0, m_picture);
}

Shape::Shape(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setBorderColor(int color)
{
    if (m_borderColor == color)
        return;
    m_borderColor = color;
    update();
}

void Shape::setBorderWidth(double pixels)
{
    if (m_borderWidth == pixels)
        return;
    m_borderWidth = pixels;
    update();
}

void Shape::setFillColor(int color)
{
    if (m_fillColor == color)
        return;
    m_fillColor = color;
    update();
}

void Shape::setFilled(bool on)
{
    if (m_filled == on)
        return;
    m_filled = on;
    update();
}

void Shape::setOutlined(bool on)
{
    if (m_outlined == on)
        return;
    m_outlined = on;
    update();
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_filled)
        p.fillRect(rect(), oleToQColor(m_fillColor));
    if (m_outlined && m_borderWidth > 0) {
        // The line lies inside the shape's rectangle, as a thick frame drawn inward.
        const double w = std::min<double>(m_borderWidth, std::min(width(), height()) / 2.0);
        const QColor c = oleToQColor(m_borderColor);
        const QRectF r = QRectF(rect());
        p.fillRect(QRectF(r.left(), r.top(), r.width(), w), c);
        p.fillRect(QRectF(r.left(), r.bottom() + 1 - w, r.width(), w), c);
        p.fillRect(QRectF(r.left(), r.top(), w, r.height()), c);
        p.fillRect(QRectF(r.right() + 1 - w, r.top(), w, r.height()), c);
    }
}
