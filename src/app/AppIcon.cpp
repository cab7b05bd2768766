/*
 * Draws the application icon in a 32 by 32 design space scaled to any requested size, and gathers
 * several sizes into one QIcon.
 */
#include "app/AppIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace wl {

QPixmap AppIconPixmap(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // All coordinates below are design units: at size 16 each is halved, so the tile's 31-unit
    // side becomes 15.5 pixels.
    p.scale(size / 32.0, size / 32.0);

    // Blue tile.
    QLinearGradient tile(0, 0, 0, 32);
    tile.setColorAt(0, QColor(70, 140, 230));
    tile.setColorAt(1, QColor(20, 80, 180));
    p.setPen(QPen(QColor(10, 50, 130), 1));
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 6, 6);

    // Word card, slightly turned.
    p.save();
    // Save and restore confine the translation and rotation to the card, which turns by 8 degrees
    // about its centre at (15, 17).
    p.translate(15, 17);
    p.rotate(-8);
    p.setPen(QPen(QColor(150, 170, 200), 0.8));
    p.setBrush(QColor(255, 255, 250));
    p.drawRoundedRect(QRectF(-10, -7, 20, 14), 1.5, 1.5);
    p.setPen(QPen(QColor(120, 140, 170), 1.2));
    p.drawLine(QPointF(-7, -2), QPointF(4, -2));
    p.drawLine(QPointF(-7, 2), QPointF(1, 2));
    p.restore();

    // Feather: a curved vane with its shaft, over the card's corner.
    QPainterPath vane;
    vane.moveTo(29, 3);
    vane.cubicTo(21, 4, 16, 11, 17, 20);
    vane.cubicTo(24, 18, 29, 11, 29, 3);
    p.setPen(QPen(QColor(200, 60, 40), 0.8));
    p.setBrush(QColor(250, 120, 60));
    p.drawPath(vane);
    p.setPen(QPen(QColor(120, 30, 20), 1.2, Qt::SolidLine, Qt::RoundCap));
    // The shaft is drawn after the vane, so it lies on top of it.
    p.drawLine(QPointF(28, 4), QPointF(14, 25));
    return pm;
}

QIcon AppIcon() {
    QIcon icon;
    // QIcon chooses the closest of these pixmaps for each size it is asked for.
    for (const int size : {16, 20, 24, 32, 48, 64}) icon.addPixmap(AppIconPixmap(size));
    return icon;
}

}  // namespace wl
