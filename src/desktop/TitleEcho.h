#pragma once

// The active-window title echo: writes the played word in front of the
// caption of the window the user works in, and gives a window its own
// caption back when another window becomes active.

#include <string>

#include "base/Gbk.h"
#include "platform/WindowSystem.h"

namespace wl {

class TitleEcho {
  public:
    explicit TitleEcho(WindowSystem& windows) : windows_(windows) {}

    // Called once per played word with the word and meaning (GBK). The
    // active window's caption becomes text + "-----" + its own caption; with
    // no active window the last one gets its own caption back.
    void EchoTitle(const GbkText& text) { EchoTitle(text.Bytes()); }
    // The same for GBK bytes held in a std::string.
    void EchoTitle(const std::string& text);

    // The window carrying the echo (0 while none does) and its own caption
    // as saved when it became that window.
    WindowId EchoWindow() const { return echoWindow_; }
    const std::string& EchoCaption() const { return echoCaption_; }

  private:
    // Captions are read with room for 254 bytes: at most 253 are kept.
    static constexpr int kCaptionCount = 254;

    WindowSystem& windows_;
    WindowId echoWindow_ = 0;
    std::string echoCaption_;
};

}  // namespace wl
