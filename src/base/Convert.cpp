/*
 * Converts text to 32-bit integers and truth values and integers back to decimal text. TryStrToInt
 * does the parsing; StrToInt and StrToBool build on it and throw ConvertError quoting the text
 * converted from GBK to UTF-8.
 */
#include "base/Convert.h"

#include <cstdint>

#include "base/ByteString.h"
#include "base/Errors.h"
#include "base/Gbk.h"

namespace wl {

namespace {

// -1 for any byte that is not a hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsDecimalNumber(std::string_view t) {
    // Optional blanks and sign, digits with at most one decimal point, at
    // least one digit, optional exponent.
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool digits = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') {
            digits = true;
        } else if (t[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return false;
    // An exponent needs at least one digit: "1e" is refused and "1e5" accepted.
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        bool expDigits = false;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            expDigits = true;
            ++i;
        }
        if (!expDigits) return false;
    }
    // Anything left over, trailing blanks included, rejects the text.
    return i == t.size();
}

// Called only on text IsDecimalNumber accepted. Only the digits before the exponent count, so
// "0.00e5" is zero and "0.01" is not.
bool IsZeroNumber(std::string_view t) {
    for (char c : t) {
        if (c >= '1' && c <= '9') return false;
        if (c == 'e' || c == 'E') break;
    }
    return true;
}

}  // namespace

// Only blanks are skipped in front, never tabs. An empty text, or one that is only a sign, gives
// nullopt.
std::optional<std::int32_t> TryStrToInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // "$" is tested before "0x"/"0X"; both fall through to the hexadecimal loop after the
    // if-chain.
    if (i < text.size() && text[i] == '$') {
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        i += 2;
    } else {
        // Decimal.
        if (i >= text.size()) return std::nullopt;
        std::int64_t v = 0;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (c < '0' || c > '9') return std::nullopt;
            v = v * 10 + (c - '0');
            // The bound 2147483648 stops the value from growing without limit and still lets
            // "-2147483648" through; "2147483648" is refused just below.
            if (v > 2147483648LL) return std::nullopt;
        }
        if (negative) v = -v;
        if (v > INT32_MAX || v < INT32_MIN) return std::nullopt;
        return static_cast<std::int32_t>(v);
    }
    // Hexadecimal: up to 32 bits, wrapping to the two's-complement value.
    if (i >= text.size()) return std::nullopt;
    std::uint64_t v = 0;
    for (; i < text.size(); ++i) {
        const int d = HexDigit(text[i]);
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<std::uint64_t>(d);
        // "0xFFFFFFFF" passes and "0x100000000" fails here.
        if (v > 0xFFFFFFFFULL) return std::nullopt;
    }
    auto u = static_cast<std::uint32_t>(v);
    // The unsigned negation wraps: "-$1" gives 0xFFFFFFFF, which is -1, and "$FFFFFFFF" is -1 as
    // well.
    if (negative) u = 0U - u;
    return static_cast<std::int32_t>(u);
}

std::int32_t StrToInt(std::string_view text) {
    if (auto v = TryStrToInt(text)) return *v;
    throw ConvertError("'" + GbkToUtf8(text) + "' is not a valid integer value");
}

// Checked in this order: the two words, then integers (hex included), then decimals. "0x0" is
// false, "2.5" is true and "0e3" is false.
bool StrToBool(std::string_view text) {
    const std::string lower = AsciiLower(text);
    if (lower == "true") return true;
    if (lower == "false") return false;
    if (auto v = TryStrToInt(text)) return *v != 0;
    if (IsDecimalNumber(text)) return !IsZeroNumber(text);
    throw ConvertError("'" + GbkToUtf8(text) + "' is not a valid boolean value");
}

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

}  // namespace wl
