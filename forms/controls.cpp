#include "forms/controls.h"

#include "core/controlevents.h"
#include "core/olecolor.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

// Whether text, drawn in font, stays within width pixels: neither its advance nor its ink
// (a glyph may reach past its advance) is wider.
bool fits(const QFont &font, const QString &text, int width)
{
    const QFontMetrics fm(font);
    return fm.horizontalAdvance(text) <= width && fm.boundingRect(text).width() <= width;
}

QFont withPixelSize(QFont font, int pixels)
{
    font.setPixelSize(pixels);
    return font;
}

} // namespace

Label::Label(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Operators type the captions: "<b>" is shown as typed, never taken for markup.
    setTextFormat(Qt::PlainText);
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

void Label::setShrinkToFit(bool on)
{
    if (m_shrinkToFit == on)
        return;
    m_shrinkToFit = on;
    update();
}

int Label::fittingPixelSize(const QFont &font, const QString &text, int width)
{
    const int largest = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    if (fits(font, text, width))
        return largest;
    // Text widths grow nearly in proportion with the size: start there, then step to the
    // exact size, since hinting makes the proportion inexact.
    const int advance = std::max(1, QFontMetrics(font).horizontalAdvance(text));
    int size = std::clamp(int(double(largest) * width / advance), 1, largest);
    while (size > 1 && !fits(withPixelSize(font, size), text, width))
        --size;
    while (size < largest && fits(withPixelSize(font, size + 1), text, width))
        ++size;
    return size;
}

QFont Label::usedFont() const
{
    const QFont f = font();
    if (!m_shrinkToFit)
        return f;
    const int size = fittingPixelSize(f, text(), contentsRect().width());
    return size == f.pixelSize() ? f : withPixelSize(f, size);
}

void Label::paintEvent(QPaintEvent *event)
{
    const QFont used = usedFont();
    if (used == font()) {
        QLabel::paintEvent(event);
        return;
    }
    // A shrunk caption keeps the middle of the line it would have had, so that it stays as
    // close to its display as a caption that fits.
    const int lift = (QFontMetrics(font()).height() - QFontMetrics(used).height()) / 2;
    QPainter p(this);
    p.setFont(used);
    style()->drawItemText(&p, contentsRect().adjusted(0, lift, 0, 0),
                          QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(),
                          text(), foregroundRole());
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
