#pragma once

#include <QString>

class Image;
class KeyboardState;
class QWidget;

// Helpers shared by the board and the options dialog.
namespace modGrabKeys {

// Loads the picture at path into image and fits it, undistorted and centred, into its
// frame container. An empty path clears the picture; a missing file keeps the old one;
// an unreadable or oversized file shows no picture.
void FitPicture(Image *image, QWidget *container, const QString &path);

// Synthesizes one NumLock press and release when NumLock is not already as wanted; does
// nothing where the keyboard state is not available.
void ForceNumLock(KeyboardState &keyboard, bool on);

} // namespace modGrabKeys
