#pragma once

// The bar's handling of CaptureDone: fetch the captured text, cut out the
// first word and, when it differs from the last one, show its translation.

#include <string>

namespace wl {

class CaptureDict;
class CaptureDisplay;
class CaptureDriver;

class CaptureLookup {
  public:
    void OnCaptureDone(CaptureDriver& driver, CaptureDict& dict, CaptureDisplay& display);

    // The last word handed to LookUp; never cleared.
    const std::string& LastCaptured() const { return lastCaptured_; }

  private:
    std::string lastCaptured_;
};

}  // namespace wl
