/*
 * Integer arithmetic and string building for the word bar, with no Qt types. LayoutBarLabels
 * yields a width, and BarPlacement::Fit clips it to a screen through FitBarToScreen, recording the
 * drawn place while home stays. Drag starts from the drawn place and makes where the bar lands the
 * new home. PercentEncode feeds MailtoUrl.
 */
#include "app/BarLogic.h"

#include <algorithm>

namespace wl {

int LayoutBarLabels(BarLabels& l) {
    // The brackets and phonetic switch together, with phonetic.visible standing for all three;
    // they are flipped only when their state differs from the wanted one.
    if (!l.phoneticEmpty) {
        if (!l.phonetic.visible) {
            l.open.visible = true;
            l.close.visible = true;
            l.phonetic.visible = true;
        }
        // Example: word at 40 with width 50 and phonetic width 30 gives open at 100, phonetic at
        // 110, close at 145 and meaning at 160.
        l.open.left = l.word.left + l.word.width + 10;
        l.phonetic.left = l.open.left + 10;
        l.close.left = l.phonetic.left + l.phonetic.width + 5;
        l.meaning.left = l.close.left + 15;
    } else {
        if (l.phonetic.visible) {
            l.open.visible = false;
            l.close.visible = false;
            l.phonetic.visible = false;
        }
        if (!l.meaningEmpty) {
            l.meaning.left = l.word.left + l.word.width + 10;
        } else {
            // With no meaning, the meaning label takes the word's box, so the width below ends 15
            // past the word.
            l.meaning.left = l.word.left;
            l.meaning.width = l.word.width;
        }
    }
    const int w = l.meaning.left + l.meaning.width + 15;
    // Never narrower than the design panel: a meaning at 160 with width 80 gives 255, so 261 is
    // returned.
    return w > kPanelWidth ? w : kPanelWidth;
}

BarFit FitBarToScreen(int left, int width, int meaningWidth, int screenLeft, int screenWidth) {
    BarFit fit{left, width, meaningWidth};
    // Example: width 1200 on the screen [0, 1024) with meaning 300 becomes width 1024 and meaning
    // 124, and the left edge then goes to 0.
    if (width > screenWidth) {
        fit.width = screenWidth;
        fit.meaningWidth = std::max(0, meaningWidth - (width - screenWidth));
    }
    const int screenRight = screenLeft + screenWidth;
    if (fit.left + fit.width > screenRight)
        fit.left = std::max(screenLeft, screenRight - fit.width);
    return fit;
}

// Example: (1024 - 261 - 55) / 2 = 354.
int BarStartLeft(int screenWidth, int barWidth) { return (screenWidth - barWidth - 55) / 2; }

Point DragBarTo(Point barPos, Point pointer, Point drag) {
    // Bar at (300, 0), pointer at (15, 5) and press at (10, 5) give (305, 0).
    Point p{barPos.x + pointer.x - drag.x, barPos.y + pointer.y - drag.y};
    if (p.x < 20) p.x = 0;
    if (p.y < 20) p.y = 0;
    return p;
}

BarFit BarPlacement::Fit(int width, int meaningWidth, int screenLeft, int screenWidth) {
    const BarFit fit = screenWidth > 0
                           ? FitBarToScreen(home_.x, width, meaningWidth, screenLeft, screenWidth)
                           : BarFit{home_.x, width, meaningWidth};
    shown_ = Point{fit.left, home_.y};
    return fit;
}

Point BarPlacement::Drag(Point pointer, Point drag) {
    // MoveTo sets both places, so the home returned is the place the drag produced.
    MoveTo(DragBarTo(shown_, pointer, drag));
    return home_;
}

std::string BarHint(std::string_view nameUtf8, std::int32_t index) {
    return std::string(nameUtf8) + " 第" + std::to_string(index) + "个单词";
}

std::string PercentEncode(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string MailtoUrl(std::string_view address, std::string_view subjectUtf8,
                      std::string_view bodyUtf8) {
    return "mailto:" + std::string(address) + "?subject=" + PercentEncode(subjectUtf8) +
           "&body=" + PercentEncode(bodyUtf8);
}

}  // namespace wl
