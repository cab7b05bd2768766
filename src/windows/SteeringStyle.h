#pragma once

// Looks and placement shared by the bar's tool windows.

#include <QColor>
#include <QFont>
#include <QPoint>

class QWidget;

namespace wl {

class BarHost;

// The bar's colour.
inline const QColor kSkyBlue{0xA6, 0xCA, 0xF0};

// 宋体 at the given pixel size, falling back to a CJK font of this system.
QFont SongFont(int pixelSize);

// (bar left, bar top + bar height), outer edges; (0, 0) without a bar window.
QPoint BelowBar(BarHost& bar);

}  // namespace wl
