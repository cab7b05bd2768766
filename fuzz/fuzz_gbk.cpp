// The GB18030 codec: decoding arbitrary bytes gives valid UTF-8 that
// encodes back without loss, bytes that decode without a replacement
// character encode back to themselves, and any valid UTF-8 survives a round
// trip.
#include <string>

#include "FuzzSupport.h"
#include "base/Gbk.h"

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool ValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            n = 1;
            cp = c;
        } else if ((c >> 5) == 0x6) {
            n = 2;
            cp = c & 0x1F;
        } else if ((c >> 4) == 0xE) {
            n = 3;
            cp = c & 0x0F;
        } else if ((c >> 3) == 0x1E) {
            n = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (t & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsView(data, size);
    const std::string utf8 = wl::GbkToUtf8(bytes);
    fuzz::Check(ValidUtf8(utf8));
    fuzz::Check(wl::GbkToUtf8(wl::Utf8ToGbk(utf8)) == utf8);
    if (utf8.find("\xEF\xBF\xBD") == std::string::npos) fuzz::Check(wl::Utf8ToGbk(utf8) == bytes);
    if (ValidUtf8(bytes)) fuzz::Check(wl::GbkToUtf8(wl::Utf8ToGbk(bytes)) == bytes);
    return 0;
}
