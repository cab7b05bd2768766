#include "platform/WindowSystem.h"

namespace wl {

namespace {

class NullWindowSystem final : public WindowSystem {
  public:
    WindowId ActiveWindow() override { return 0; }
    std::string GetCaption(WindowId, int) override { return {}; }
    void SetCaption(WindowId, const std::string&) override {}
    WindowId FindTopLevel(std::string_view) override { return 0; }
    WindowId FindChild(WindowId, std::string_view) override { return 0; }
    std::optional<WindowRect> ScreenRect(WindowId) override { return std::nullopt; }
    void PostClose(WindowId) override {}
};

// Length of the GB18030 character starting at text[i], cut to what is left.
std::size_t CharLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x81 || lead == 0xFF) return 1;
    if (i + 1 >= text.size()) return 2;  // a lead byte without its trail
    const auto second = static_cast<unsigned char>(text[i + 1]);
    return (second >= 0x30 && second <= 0x39) ? 4 : 2;
}

}  // namespace

std::unique_ptr<WindowSystem> CreateNullWindowSystem() {
    return std::make_unique<NullWindowSystem>();
}

std::string CutGbk(std::string_view gbk, std::size_t maxBytes) {
    if (gbk.size() <= maxBytes) return std::string(gbk);
    std::size_t end = 0;
    while (end < gbk.size()) {
        const std::size_t next = end + CharLength(gbk, end);
        if (next > maxBytes) break;
        end = next;
    }
    return std::string(gbk.substr(0, end));
}

}  // namespace wl
