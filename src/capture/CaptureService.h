#pragma once

// What start-up and the bar need of screen word capture: the capture
// dictionary files, the capture driver, and the lookup shown on the bar.

#include <cstdint>
#include <string>

namespace wl {

// The bar as the capture display sees it.
class CaptureDisplay {
public:
    virtual ~CaptureDisplay() = default;
    virtual void SetWordCaption(const std::string& gbk) = 0;     // the word label
    virtual void SetMeaningCaption(const std::string& gbk) = 0;  // the meaning label
    virtual int WordLabelWidth() const = 0;
    virtual void SetWordLabelWidth(int width) = 0;
    virtual void LayoutBar() = 0;
};

class CaptureService {
public:
    virtual ~CaptureService() = default;

    // Both english.dat and chinese.dat exist in the data folder.
    virtual bool DictionaryFilesExist() const = 0;
    // Opens english.dat then chinese.dat; throws IoError on failure.
    virtual void OpenDictionary() = 0;
    virtual void CloseDictionary() = 0;
    // Loads the capture library from the data folder and creates the capture
    // window; false on failure (after the library's own message boxes).
    virtual bool StartCapture() = 0;
    virtual void StopCapture() = 0;
    // Starts the capture trigger when switched on in the settings.
    virtual void StartTrigger() = 0;
};

}  // namespace wl
