#pragma once

// What the tool windows need of the word bar. BarWindow implements it; widget
// tests implement it with a plain QWidget.

#include <cstdint>
#include <string>

#include "player/BarState.h"

class QWidget;

namespace wl {

class WordStore;
class SpeechClient;

class BarHost {
  public:
    virtual ~BarHost() = default;

    // The bar window: owner of the tool windows and the place they open below
    // (left edge = bar left, top = bar top + bar height).
    virtual QWidget* BarWidget() = 0;

    virtual BarState& State() = 0;
    virtual WordStore* Store() = 0;      // null when start-up could not create it
    virtual SpeechClient* Speech() = 0;  // null when speech is unavailable

    // Loads the named book into the word, phonetic and meaning lists;
    // nothing else.
    virtual void OpenBook(const std::string& name) = 0;

    virtual std::uint32_t PlayInterval() const = 0;
    // Restarts the period of a running timer; a stopped timer stays stopped.
    virtual void SetPlayInterval(std::uint32_t ms) = 0;
    virtual bool PlayTimerActive() const = 0;
    virtual void StartPlayTimer() = 0;

    virtual std::uint8_t Opacity() const = 0;
    virtual void SetOpacity(std::uint8_t alpha) = 0;

    virtual bool RangeEnabled() const = 0;  // the bookmark range menu item is checked
    virtual void LoadBookmarks() = 0;
    virtual std::string BookmarkPath() const = 0;  // the data folder + "/wordlark.bm"
};

}  // namespace wl
