// The GBK codec over the system's code pages (Windows). GB18030 is code page
// 54936; where the system lacks it (Wine 8 has no table for it) the codec
// falls back to 936, plain GBK: the two-byte characters convert the same, but
// GB18030's four-byte forms are not decoded, and characters outside GBK are
// encoded as "?".
#include <windows.h>

#include <cstdint>

#include "base/GbkCodec.h"
#include "base/GbkCut.h"
#include "base/Utf8.h"
#include "base/Win32Text.h"

namespace wl {

namespace {

constexpr UINT kGb18030 = 54936;
constexpr UINT kGbk = 936;
constexpr wchar_t kReplacement = 0xFFFD;

// 54936 when a four-byte form really converts (U+0080 is 81 30 81 30).
UINT ProbeCodePage() {
    wchar_t w[2] = {};
    const int n = MultiByteToWideChar(kGb18030, MB_ERR_INVALID_CHARS, "\x81\x30\x81\x30", 4, w, 2);
    return n == 1 && w[0] == 0x80 ? kGb18030 : kGbk;
}

UINT CodePage() {
    static const UINT codePage = ProbeCodePage();
    return codePage;
}

int Length(std::size_t n) { return static_cast<int>(n); }

bool InRange(unsigned char c, unsigned char lo, unsigned char hi) { return c >= lo && c <= hi; }

// A well-formed GB18030 four-byte form at the start of s (4 bytes long).
bool IsFourByteForm(std::string_view s) {
    const auto* b = reinterpret_cast<const unsigned char*>(s.data());
    return InRange(b[0], 0x81, 0xFE) && InRange(b[1], 0x30, 0x39) && InRange(b[2], 0x81, 0xFE) &&
           InRange(b[3], 0x30, 0x39);
}

void AppendUtf16(std::wstring& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<wchar_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
    }
}

// Invalid UTF-8 becomes "?" (one per byte), a character cut off at the end
// one "?" for all of it: what the GBK conversion shows for text it cannot
// hold.
std::wstring Utf8ToWideForGbk(std::string_view utf8) {
    std::wstring out;
    out.reserve(utf8.size());
    Utf8Reader reader(utf8);
    for (Utf8Char c; reader.Next(c);) {
        if (c.Ok()) {
            AppendUtf16(out, c.codePoint);
        } else {
            out.push_back(L'?');
            if (c.status == Utf8Status::Truncated) break;
        }
    }
    return out;
}

class Win32GbkCodec final : public GbkCodec {
  public:
    std::string ToUtf8(std::string_view gbk) const override { return WideToUtf8(GbkToWide(gbk)); }
    std::string FromUtf8(std::string_view utf8) const override {
        return WideToGbk(Utf8ToWideForGbk(utf8));
    }
    bool HasFourByteForms() const override { return CodePage() == kGb18030; }
};

}  // namespace

std::wstring GbkToWide(std::string_view gbk) {
    if (gbk.empty()) return {};
    const UINT cp = CodePage();
    // Valid text converts in one call; otherwise character by character.
    const int n =
        MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, gbk.data(), Length(gbk.size()), nullptr, 0);
    if (n > 0) {
        std::wstring out(static_cast<std::size_t>(n), L'\0');
        MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, gbk.data(), Length(gbk.size()), out.data(),
                            n);
        return out;
    }
    std::wstring out;
    out.reserve(gbk.size());
    std::size_t i = 0;
    while (i < gbk.size()) {
        if (static_cast<unsigned char>(gbk[i]) < 0x80) {
            out.push_back(static_cast<wchar_t>(gbk[i++]));
            continue;
        }
        const std::size_t len = GbkCharLength(gbk, i);
        if (i + len > gbk.size()) {  // cut off by the end
            out.push_back(kReplacement);
            break;
        }
        wchar_t w[4] = {};
        const int m =
            MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, gbk.data() + i, Length(len), w, 4);
        if (m > 0) {
            out.append(w, static_cast<std::size_t>(m));
            i += len;
        } else if (len == 4 && IsFourByteForm(gbk.substr(i, 4))) {
            // A four-byte form the fallback code page cannot decode: one
            // character, one replacement.
            out.push_back(kReplacement);
            i += 4;
        } else {
            out.push_back(kReplacement);
            ++i;
        }
    }
    return out;
}

std::string WideToGbk(std::wstring_view wide) {
    if (wide.empty()) return {};
    const UINT cp = CodePage();
    // 54936 takes no flags and no default character; it encodes everything.
    const DWORD flags = cp == kGb18030 ? 0 : WC_NO_BEST_FIT_CHARS;
    const char* fallback = cp == kGb18030 ? nullptr : "?";
    const int n = WideCharToMultiByte(cp, flags, wide.data(), Length(wide.size()), nullptr, 0,
                                      fallback, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(cp, flags, wide.data(), Length(wide.size()), out.data(), n, fallback,
                            nullptr);
    return out;
}

const GbkCodec& SystemGbkCodec() {
    static const Win32GbkCodec codec;
    return codec;
}

}  // namespace wl
