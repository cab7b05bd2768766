#pragma once

#include <cstdint>

class QByteArray;

namespace wl {

// Whether a native event (QWidget::nativeEvent) is the Windows window
// message id; false off Windows.
bool IsWin32Message(const QByteArray& eventType, const void* message, std::uint32_t id);

}  // namespace wl
