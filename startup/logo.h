#pragma once

#include <QIcon>

class QPainter;
class QRectF;

// The program's own artwork: a basketball, drawn as vectors so it stays sharp at any size
// and screen scale.
namespace logo {

void paintBasketball(QPainter &painter, const QRectF &bounds);
// The window icon, rendered at the sizes window systems ask for.
QIcon windowIcon();

} // namespace logo
