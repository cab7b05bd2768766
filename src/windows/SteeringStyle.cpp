#include "windows/SteeringStyle.h"

#include <QStringList>
#include <QWidget>

#include "windows/BarHost.h"

namespace wl {

QFont SongFont(int pixelSize) {
    QFont font;
    font.setFamilies(
        {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(pixelSize);
    return font;
}

QPoint BelowBar(BarHost& bar) {
    QWidget* window = bar.BarWindow();
    if (window == nullptr) return {};
    const QRect frame = window->frameGeometry();
    return {frame.left(), frame.top() + frame.height()};
}

}  // namespace wl
