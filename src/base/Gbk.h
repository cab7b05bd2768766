#pragma once

// Conversion between the GBK bytes the program keeps and UTF-8 (Qt, the X
// server, the speech engine). Decoding uses GB18030, which decodes every
// valid GBK text identically and can encode every typed character.

#include <string>
#include <string_view>
#include <utility>

namespace wl {

// GBK (GB18030) bytes as a type of their own, for the edges where GBK text
// meets UTF-8: the type says which encoding the bytes are in, and the only
// ways to and from UTF-8 are the functions below.
class GbkText {
  public:
    GbkText() = default;
    // Bytes known to be GBK (a word book's text, a caption read as GBK).
    explicit GbkText(std::string bytes) : bytes_(std::move(bytes)) {}

    const std::string& Bytes() const { return bytes_; }
    bool Empty() const { return bytes_.empty(); }

    friend bool operator==(const GbkText&, const GbkText&) = default;

  private:
    std::string bytes_;
};

// Invalid or truncated sequences become U+FFFD; never throws.
std::string GbkToUtf8(std::string_view gbk);
inline std::string GbkToUtf8(const GbkText& gbk) { return GbkToUtf8(gbk.Bytes()); }

// Invalid UTF-8 becomes "?"; never throws.
std::string Utf8ToGbk(std::string_view utf8);
inline GbkText GbkTextFromUtf8(std::string_view utf8) { return GbkText(Utf8ToGbk(utf8)); }

}  // namespace wl
