#pragma once

// Helpers shared by the capture tests: a recording display and a writer for
// hand-made dictionary files.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Gbk.h"
#include "capture/CaptureDict.h"
#include "capture/CaptureService.h"
#include "support/TempDir.h"

namespace wl::test {

inline std::string G(const std::string& utf8) { return Utf8ToGbk(utf8); }

class RecordingDisplay : public CaptureDisplay {
  public:
    void SetWordCaption(const std::string& gbk) override {
        word = gbk;
        ++wordSets;
    }
    void SetMeaningCaption(const std::string& gbk) override { meaning = gbk; }
    int WordLabelWidth() const override { return width; }
    void SetWordLabelWidth(int w) override { width = w; }
    void LayoutBar() override { ++layouts; }

    std::string word = "played";
    std::string meaning = "played meaning";
    int width = 50;
    int layouts = 0;
    int wordSets = 0;
};

struct RawEntry {
    std::string word;
    std::uint8_t firstPartOfSpeech = 0;
    std::uint8_t secondPartOfSpeech = 0;
    std::string text;        // GBK, without its "#"; ignored when offset is set
    bool rawOffset = false;  // use offset as given instead of the text's
    std::int32_t offset = 0;
};

// english.dat and chinese.dat from entries, in the given order.
inline void WriteDictionary(const TempDir& dir, const std::vector<RawEntry>& entries,
                            std::string chineseTail = {}) {
    std::string english, chinese;
    for (const auto& e : entries) {
        CaptureEntry t;
        std::copy(
            e.word.begin(),
            e.word.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(e.word.size(), 20)),
            t.word.begin());
        t.firstPartOfSpeech = e.firstPartOfSpeech;
        t.secondPartOfSpeech = e.secondPartOfSpeech;
        t.meaningOffset = e.rawOffset ? e.offset : static_cast<std::int32_t>(chinese.size());
        if (!e.rawOffset) chinese += e.text + "#";
        unsigned char rec[CaptureEntry::kRecordSize];
        t.Encode(rec);
        english.append(reinterpret_cast<const char*>(rec), sizeof rec);
    }
    WriteBytes(dir.File("english.dat"), english);
    WriteBytes(dir.File("chinese.dat"), chinese + chineseTail);
}

}  // namespace wl::test
