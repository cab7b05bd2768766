#pragma once

// FakeBar with a plain frameless top-level window in the bar's place, shown
// at geometry: the owner the tool windows open below. The window goes before
// the player, so tool windows still owned by it never outlive the model.

#include <QRect>
#include <QWidget>

#include "support/FakeBar.h"

namespace wl::test {

class FakeBarWindow : public FakeBar {
  public:
    explicit FakeBarWindow(QRect geometry = QRect(120, 40, 400, 30),
                           Qt::WindowFlags extraFlags = {}) {
        window.setWindowFlags(Qt::FramelessWindowHint | extraFlags);
        window.setGeometry(geometry);
        window.show();
    }
    QWidget* BarWidget() override { return &window; }

    QWidget window;
};

}  // namespace wl::test
