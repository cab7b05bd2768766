#pragma once

// Message boxes for expected conditions. Logic code reports through this
// interface; the Qt program shows a QMessageBox, tests record the calls.
// Texts and captions are UTF-8.

#include <string>
#include <string_view>

namespace wl {

// NoIcon: a plain message, text and OK button only.
enum class MsgIcon { Information, Warning, NoIcon };

class Notifier {
  public:
    virtual ~Notifier() = default;
    virtual void Message(std::string_view text, std::string_view caption, MsgIcon icon) = 0;
};

}  // namespace wl
