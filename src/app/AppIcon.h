#pragma once

// The application icon: a white word card with a feather on a blue tile,
// painted at each size so it stays sharp from 16 to 64 pixels.

#include <QIcon>
#include <QPixmap>

namespace wl {

QPixmap AppIconPixmap(int size);
QIcon AppIcon();

}  // namespace wl
