#pragma once

// The rules of the adjustment strip: the four modes, their ranges, the value
// texts, opening a mode and applying a slider position. Works on a slider model
// and on the values it adjusts, so it runs without a window.

#include <cstdint>
#include <string>

#include "windows/ToolWindowKinds.h"

namespace wl {

// x rounded to two decimals (x * 100 to the nearest integer, a half to the
// even neighbour, divided by 100).
double Round2(double x);

// Shortest general form: up to 15 significant digits, no trailing zeros, no
// decimal point for a whole number, "." as separator.
std::string FormatGeneral(double x);

// The slider the strip drives. Like the platform's slider, a range or
// position change that moves the position notifies the change handler
// (AdjustmentStripLogic::ApplyPosition) before returning.
class AdjustmentSlider {
  public:
    virtual ~AdjustmentSlider() = default;
    // A maximum below the minimum becomes the minimum; the position moves to
    // the nearest bound when it lies outside.
    virtual void SetRange(int minimum, int maximum) = 0;
    // Moved to the nearest bound when outside the range.
    virtual void SetPosition(int position) = 0;
    virtual void SetEnabled(bool enabled) = 0;
};

// The values the strip adjusts (the bar, its play timer, its speech).
class AdjustmentTarget {
  public:
    virtual ~AdjustmentTarget() = default;
    virtual std::uint8_t Opacity() const = 0;
    virtual void SetOpacity(std::uint8_t alpha) = 0;
    virtual std::uint32_t PlayInterval() const = 0;
    virtual void SetPlayInterval(std::uint32_t ms) = 0;
    // Only called while speech exists.
    virtual std::int32_t SpeechRate() = 0;
    virtual void SetSpeechRate(std::int32_t rate) = 0;
    virtual std::int32_t WordIndex() const = 0;
    virtual void SetWordIndex(std::int32_t index) = 0;
    virtual std::int32_t WordTotal() const = 0;
    // Words of the book not marked as known; below 0 while the book has no
    // marks (the progress text then says nothing of them).
    virtual std::int32_t UnknownLeft() const { return -1; }
};

struct AdjustmentModeRow {
    const char* caption;  // the name label's text, UTF-8
    int minimum;
    int maximum;  // progress: WordTotal (see Open)
};
AdjustmentModeRow ModeRow(AdjustmentMode mode);

// One strip's state: the texts of its name and value labels and what the
// slider position means. Texts are UTF-8.
class AdjustmentStripLogic {
  public:
    // The slider of a new strip, before any mode is opened.
    static constexpr int kInitialMinimum = 100;
    static constexpr int kInitialMaximum = 255;
    static constexpr int kInitialPosition = 100;

    explicit AdjustmentStripLogic(AdjustmentTarget& target) : target_(target) {}

    // Opens mode: reads the value, sets both label texts, sets the range,
    // then the position. A book without words (WordTotal < 1)
    // gets the range 0..0 and a disabled slider in the progress mode; the
    // play position is then left alone.
    void Open(AdjustmentMode mode, AdjustmentSlider& slider);

    // The change handler: writes the value that position stands for to the
    // target and sets the value text. Does nothing before a mode is opened.
    void ApplyPosition(int position);

    const std::string& NameCaption() const { return nameCaption_; }
    const std::string& ValueText() const { return valueText_; }

    // The value texts of the four modes for position p.
    static std::string OpacityText(int p);
    static std::string IntervalText(int p);
    static std::string SpeechRateText(int p);
    static std::string ProgressText(int p, std::int32_t wordTotal);

  private:
    AdjustmentTarget& target_;
    std::string nameCaption_ = "提示符:";
    std::string valueText_ = "value";
};

}  // namespace wl
