#pragma once

// UTF-8: the one place that decodes and encodes it. Decoding is strict: no
// overlong forms, no surrogates (U+D800-U+DFFF), nothing above U+10FFFF, no
// stray or missing continuation bytes. GBK text has its own codec (Gbk.h).

#include <cstddef>
#include <string>
#include <string_view>

namespace wl {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

enum class Utf8Status {
    Ok,         // codePoint holds the character
    Invalid,    // the byte at the position begins no character; length 1
    Truncated,  // a character the end of the text cuts off; length up to the end
};

struct Utf8Char {
    Utf8Status status = Utf8Status::Ok;
    char32_t codePoint = 0;
    std::size_t length = 0;  // bytes taken

    bool Ok() const { return status == Utf8Status::Ok; }
};

// The character at text[at] (at < text.size()).
Utf8Char DecodeUtf8(std::string_view text, std::size_t at);

// Every byte stands in a well-formed character.
bool IsValidUtf8(std::string_view text);

// Appends cp as UTF-8; a surrogate or a value above U+10FFFF appends U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);

// Walks the characters of a text: for (Utf8Char c; reader.Next(c);) ...
class Utf8Reader {
  public:
    explicit Utf8Reader(std::string_view text) : text_(text) {}

    // The next character (or invalid byte, or cut-off rest); false at the end.
    bool Next(Utf8Char& c) {
        if (pos_ >= text_.size()) return false;
        c = DecodeUtf8(text_, pos_);
        pos_ += c.length;
        return true;
    }
    // The byte offset of the next character.
    std::size_t Position() const { return pos_; }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace wl
