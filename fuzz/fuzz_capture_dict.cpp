// The capture dictionary over arbitrary english.dat and chinese.dat contents.
// The lookup either shows a result or throws IoError, and it agrees with the
// record-by-record reading in CaptureReference.h: same captions, same width
// change, same layout, and an error exactly where that reading meets one.
//
// Input: two bytes (little-endian) give the size of english.dat, one byte the
// size of the looked-up word; then english.dat, the word, and chinese.dat.
#include <string>
#include <vector>

#include "CaptureReference.h"
#include "FuzzSupport.h"
#include "base/ByteString.h"
#include "base/Errors.h"
#include "capture/CaptureDict.h"
#include "capture/CaptureService.h"

namespace {

class Display : public wl::CaptureDisplay {
  public:
    void SetWordCaption(const std::string& gbk) override { word = gbk; }
    void SetMeaningCaption(const std::string& gbk) override { meaning = gbk; }
    int WordLabelWidth() const override { return width; }
    void SetWordLabelWidth(int w) override { width = w; }
    void LayoutBar() override { ++layouts; }

    std::string word;
    std::string meaning;
    int width = 40;
    int layouts = 0;
};

std::string_view Take(std::string_view& rest, std::size_t n) {
    const std::string_view part = rest.substr(0, n);
    rest.remove_prefix(part.size());
    return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::size_t englishSize = data[0] | (static_cast<std::size_t>(data[1]) << 8);
    const std::size_t wordSize = data[2];
    std::string_view rest = fuzz::AsView(data + 3, size - 3);
    const std::string_view english = Take(rest, englishSize);
    const std::string word(Take(rest, wordSize));
    const std::string_view chinese = rest;

    fuzz::TempFile englishFile(english);
    fuzz::TempFile chineseFile(chinese);
    wl::CaptureDict dict;
    dict.Open(englishFile.Path(), chineseFile.Path());
    wlref::ReferenceDict ref(englishFile.Path(), chineseFile.Path());
    fuzz::Check(dict.RecordCount() == ref.RecordCount());

    // The given word, and beginnings of the first records' words in another
    // letter case, so that matches are common.
    std::vector<std::string> words{word};
    for (std::int64_t r = 0; r < std::min<std::int64_t>(ref.RecordCount(), 3); ++r) {
        const auto rec = reinterpret_cast<const unsigned char*>(english.data()) + r * 28;
        const std::string text = wl::CaptureEntry::Decode(rec).WordText();
        for (std::size_t n : {std::size_t{1}, std::size_t{3}, text.size()}) {
            std::string w = text.substr(0, n);
            for (char& ch : w)
                if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
            words.push_back(w);
        }
    }

    for (const std::string& w : words) {
        Display display;
        bool threw = false;
        try {
            dict.LookUp(w, display);
        } catch (const wl::IoError&) {
            threw = true;
        }
        wlref::LookupResult expected;
        bool refThrew = false;
        try {
            expected = ref.LookUp(w);
        } catch (const wl::IoError&) {
            refThrew = true;
        }
        fuzz::Check(threw == refThrew);
        if (threw) continue;
        fuzz::Check(display.word == expected.word);
        fuzz::Check(display.meaning == expected.meaning);
        fuzz::Check(display.width == (expected.doubledWidth ? 80 : 40));
        fuzz::Check(display.layouts == (expected.laidOut ? 1 : 0));
    }
    return 0;
}
