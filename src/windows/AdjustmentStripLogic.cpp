/*
 * Holds the adjustment strip's rules: for each mode, its caption, its slider range and the texts
 * that describe a position. Open reads the current value from the target and sets the label texts,
 * then drives the slider. The slider in turn calls ApplyPosition, which works out the active mode
 * by comparing the stored caption with the mode captions, then writes the position back to the
 * target and rebuilds the value text. Round2 and FormatGeneral turn a scaled position into its
 * shortest two-decimal text.
 */
#include "windows/AdjustmentStripLogic.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "player/KnownWords.h"

namespace wl {
namespace {

constexpr const char* kOpacityCaption = "透明度:";
constexpr const char* kIntervalCaption = "播放间隔:";
constexpr const char* kSpeechCaption = "发音速度:";
constexpr const char* kProgressCaption = "播放进度:";

// The value is widened to 64 bits so that a uint32 play interval above INT_MAX is clamped before
// it is narrowed, not wrapped.
int ClampToInt(std::int64_t v, int lo, int hi) {
    return static_cast<int>(std::clamp<std::int64_t>(v, lo, hi));
}

}  // namespace

double Round2(double x) {
    // nearbyint rounds in the current mode; the program never leaves the
    // default (to nearest, a half to even), but make sure of it.
    const int old = std::fegetround();
    // The mode is switched only when it differs, and restored afterwards, so a caller's rounding
    // mode stays as it was.
    if (old != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(x * 100.0) / 100.0;
    if (old != FE_TONEAREST) std::fesetround(old);
    return r;
}

std::string FormatGeneral(double x) {
    if (x == 0.0) return "0";  // also folds -0
    char buf[64];
    // %.15G drops trailing zeros and binary noise: 49.68 prints "49.68" and 1.5 prints "1.5".
    // Exponent form appears only for exponents below -4 or at 15 and above.
    std::snprintf(buf, sizeof buf, "%.15G", x);
    return buf;
}

AdjustmentModeRow ModeRow(AdjustmentMode mode) {
    switch (mode) {
        case AdjustmentMode::Opacity:
            return {kOpacityCaption, 100, 255};
        case AdjustmentMode::PlayInterval:
            return {kIntervalCaption, 1500, 10000};
        case AdjustmentMode::SpeechRate:
            return {kSpeechCaption, 30, 200};
        case AdjustmentMode::Progress:
            // Progress shares its return with any value outside the enum. Its maximum is only a
            // placeholder, which Open replaces with WordTotal.
            break;
    }
    return {kProgressCaption, 1, std::numeric_limits<int>::max()};
}

std::string AdjustmentStripLogic::OpacityText(int p) {
    // Maps 100..255 onto 0..100%. For example, p = 177 gives 77/155*100 = 49.677…, which Round2
    // turns into "49.68%".
    return FormatGeneral(Round2((p - 100) / 155.0 * 100.0)) + "%";
}

std::string AdjustmentStripLogic::IntervalText(int p) {
    // Milliseconds to seconds, so p = 1500 gives "1.5秒".
    return FormatGeneral(Round2(p / 1000.0)) + "秒";
}

std::string AdjustmentStripLogic::SpeechRateText(int p) {
    // Maps 30..200 onto 0..100%. For example, p = 115 gives 85/170*100, which is "50%".
    return FormatGeneral(Round2((p - 30) / 170.0 * 100.0)) + "%";
}

std::string AdjustmentStripLogic::ProgressText(int p, std::int32_t wordTotal) {
    return std::to_string(p) + "/" + std::to_string(wordTotal) + "个";
}

void AdjustmentStripLogic::Open(AdjustmentMode mode, AdjustmentSlider& slider) {
    const AdjustmentModeRow row = ModeRow(mode);
    int minimum = row.minimum;
    int maximum = row.maximum;
    bool enabled = true;
    std::int64_t value = 0;
    std::string opening;
    switch (mode) {
        case AdjustmentMode::Opacity:
            value = target_.Opacity();
            opening = std::to_string(value);
            break;
        case AdjustmentMode::PlayInterval: {
            const std::uint32_t interval = target_.PlayInterval();
            value = interval;
            // The opening text is whole seconds, truncated, so 2500 gives "2秒". Opacity and speech
            // rate open with the raw number.
            opening = std::to_string(interval / 1000) + "秒";
            break;
        }
        case AdjustmentMode::SpeechRate:
            value = target_.SpeechRate();
            opening = std::to_string(value);
            break;
        case AdjustmentMode::Progress: {
            value = target_.WordIndex();
            opening = std::to_string(value);
            const std::int32_t total = target_.WordTotal();
            if (total < 1) {
                // No word to move to: a single position that writes nothing.
                minimum = maximum = 0;
                enabled = false;
            } else {
                maximum = total;
            }
            break;
        }
    }
    // The caption must be set before the slider calls below. SetRange and SetPosition can call
    // ApplyPosition, which picks the mode by this caption.
    nameCaption_ = row.caption;
    valueText_ = opening;
    slider.SetEnabled(enabled);
    slider.SetRange(minimum, maximum);
    // The value is clamped here as well, so the position passed to the slider is already inside
    // the range set just above.
    slider.SetPosition(ClampToInt(value, minimum, maximum));
}

void AdjustmentStripLogic::ApplyPosition(int position) {
    // std::string == const char* compares contents, so each caption works as the mode's tag.
    if (nameCaption_ == kOpacityCaption) {
        // The clamp keeps the uint8 cast from wrapping if a position falls outside 0..255.
        target_.SetOpacity(static_cast<std::uint8_t>(std::clamp(position, 0, 255)));
        valueText_ = OpacityText(position);
    } else if (nameCaption_ == kIntervalCaption) {
        target_.SetPlayInterval(static_cast<std::uint32_t>(std::max(position, 0)));
        valueText_ = IntervalText(position);
    } else if (nameCaption_ == kSpeechCaption) {
        target_.SetSpeechRate(position);
        valueText_ = SpeechRateText(position);
    } else if (nameCaption_ == kProgressCaption) {
        const std::int32_t total = target_.WordTotal();
        // With no words, the 0..0 slider still calls this handler with 0. The check keeps that
        // call from writing a word index.
        if (total >= 1) target_.SetWordIndex(position);
        valueText_ = ProgressText(position, total);
        const std::int32_t left = target_.UnknownLeft();
        if (left >= 0) valueText_ += " " + UnknownLeftText(left);
    }
    // Any other caption (the initial one): nothing happens.
}

}  // namespace wl
