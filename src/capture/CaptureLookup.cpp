/*
 * Handles CaptureDone by fetching the captured text, cutting it at the first space and looking
 * that word up only when it differs from the previous one.
 */
#include "capture/CaptureLookup.h"

#include "capture/CaptureDict.h"
#include "capture/CaptureDriver.h"

namespace wl {

void CaptureLookup::OnCaptureDone(CaptureDriver& driver, CaptureDict& dict,
                                  CaptureDisplay& display) {
    if (!driver.Started()) return;
    if (driver.FetchText() == 0) return;
    const std::string text = driver.BufferText();
    if (text.empty()) return;
    const std::string word = text.substr(0, text.find(' '));
    if (word == lastCaptured_) return;
    lastCaptured_ = word;
    dict.LookUp(word, display);
}

}  // namespace wl
