#pragma once

// The word bar's arithmetic, kept apart from any window: the label layout,
// the start position, the drag rule with its edge snap, the hint text and
// the mailto URL of the error report.

#include <cstdint>
#include <string>
#include <string_view>

namespace wl {

// Design sizes of the bar's panel.
inline constexpr int kPanelWidth = 261;
inline constexpr int kPanelHeight = 26;
inline constexpr int kWordLeft = 40;

// One label of the bar: left edge, width and whether it is shown.
struct LabelGeom {
    int left = 0;
    int width = 0;
    bool visible = true;
};

// The five labels as LayoutBar sees them. A label's width is the width of
// its caption in its font (0 for an empty caption).
struct BarLabels {
    LabelGeom word;
    LabelGeom open;  // "["
    LabelGeom phonetic;
    LabelGeom close;  // "]"
    LabelGeom meaning;
    bool phoneticEmpty = true;
    bool meaningEmpty = true;
};

// Places the labels (brackets and phonetic shown exactly when the phonetic
// is not empty) and returns the width of bar and panel, at least 261.
int LayoutBarLabels(BarLabels& labels);

// The laid-out bar on its screen: its left edge and width, and the width
// left to the meaning.
struct BarFit {
    int left = 0;
    int width = 0;
    int meaningWidth = 0;
    bool operator==(const BarFit&) const = default;
};

// Fits a bar of width whose home is at left onto the screen [screenLeft,
// screenLeft + screenWidth): one that would pass the right edge is drawn
// left just enough, never past the left edge; one wider than the screen
// starts at the left edge, is as wide as the screen, and its meaning loses
// the excess (never below 0). A bar that fits is drawn at home.
BarFit FitBarToScreen(int left, int width, int meaningWidth, int screenLeft, int screenWidth);

// Left edge of the bar at start-up: (screen width - bar width - 55) / 2,
// truncated toward zero.
int BarStartLeft(int screenWidth, int barWidth);

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// The bar's new top-left corner for a drag: the pressed point (dragX, dragY)
// stays under the pointer (x, y), both in the icon's coordinates; a left or
// top edge below 20 snaps to 0.
Point DragBarTo(Point barPos, Point pointer, Point drag);

// Where the bar is. Home is where it was put (the start position, the end
// of a drag); shown is where it is drawn: home, or home shifted left while
// a word too wide for the screen is on show. The next word that fits is
// drawn at home again.
class BarPlacement {
  public:
    Point Home() const { return home_; }
    Point Shown() const { return shown_; }

    // Puts the bar at p: its new home, drawn there.
    void MoveTo(Point p) { home_ = shown_ = p; }
    // Lays out a bar of width for the next word on the screen [screenLeft,
    // screenLeft + screenWidth) (FitBarToScreen from home); screenWidth <= 0
    // (no screen known) draws it at home uncut. Home stays.
    BarFit Fit(int width, int meaningWidth, int screenLeft, int screenWidth);
    // A drag of the bar as drawn (DragBarTo from the shown place): where it
    // lands becomes home.
    Point Drag(Point pointer, Point drag);

  private:
    Point home_;
    Point shown_;
};

// The panel's hint: name + " 第" + index + "个单词" (UTF-8 in, UTF-8 out).
std::string BarHint(std::string_view nameUtf8, std::int32_t index);

// Percent-encodes every byte except the unreserved ASCII characters.
std::string PercentEncode(std::string_view bytes);

// "mailto:" + address + "?subject=" + subject + "&body=" + body, subject and
// body percent-encoded (UTF-8) so that "&", "#", blanks and line breaks in an
// error message reach the mail unchanged.
std::string MailtoUrl(std::string_view address, std::string_view subjectUtf8,
                      std::string_view bodyUtf8);

}  // namespace wl
