#pragma once

// Looks and placement shared by the bar's tool windows.

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <Qt>
#include <functional>

class QWidget;

namespace wl {

class BarHost;

// The bar's colour.
inline const QColor kSkyBlue{0xA6, 0xCA, 0xF0};

// A white cross on a red disc, size x size pixels: the stop button's icon
// and the error report's picture.
QPixmap StopDiscPixmap(int size);

// 宋体 at the given pixel size, falling back to a CJK font of this system.
QFont SongFont(int pixelSize);

// (bar left, bar top + bar height), outer edges; (0, 0) without a bar window.
QPoint BelowBar(BarHost& bar);

// A title bar with a close button only, as tool windows and fixed dialogs
// have (no minimise or maximise button).
Qt::WindowFlags CloseOnlyTitle();

// Gives the top-level w the outer size (frame included). The window manager
// frames a window only after it is shown, so w first gets that size itself
// and, once the frame is known after its first show, the size less the frame.
// where gives the outer top-left the window belongs at (it is kept there
// across the resize).
void SetOuterSize(QWidget* w, QSize outer, std::function<QPoint()> where);

}  // namespace wl
