#include "scoreboard/modgrabkeys.h"

#include "core/extender.h"
#include "forms/controls.h"
#include "platform/keyboardstate.h"

#include <QFileInfo>
#include <QImageReader>

namespace modGrabKeys {

namespace {

// The natural height is a 16-bit count of twips; anything taller is not shown. The same
// bound on the width keeps a hostile file from costing the board memory.
constexpr double MaxNaturalTwips = 32767;

QPixmap readPicture(const QString &path)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!size.isValid() || extender::toTwips(size.height()) > MaxNaturalTwips
        || extender::toTwips(size.width()) > MaxNaturalTwips)
        return {};
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    return QPixmap::fromImage(image);
}

} // namespace

void FitPicture(Image *image, QWidget *container, const QString &path)
{
    image->hide();
    image->setStretch(false);

    if (path.isEmpty()) {
        image->clearPicture();
    } else if (QFileInfo(path).isFile()) {
        const QPixmap picture = readPicture(path);
        image->setPicture(picture);
        if (!picture.isNull()) {
            const double w = extender::toTwips(picture.width());
            const double h = extender::toTwips(picture.height());
            const double cw = extender::width(container);
            const double ch = extender::height(container);
            double iw = cw;
            double ih = cw * h / w;
            if (h / ch > w / cw) {
                ih = ch;
                iw = ch * w / h;
            }
            extender::setGeometry(image, (cw - iw) / 2, (ch - ih) / 2, iw, ih);
        }
    }

    image->setStretch(true);
    image->show();
}

void ForceNumLock(KeyboardState &keyboard, bool on)
{
    // Where the keyboard state cannot be read (Wayland alone, no display) there is nothing
    // to hold NumLock to: the policy is left out, without a word.
    if (!keyboard.isAvailable())
        return;
    if (keyboard.numLockOn() == on)
        return;
    keyboard.pressNumLock();
}

} // namespace modGrabKeys
