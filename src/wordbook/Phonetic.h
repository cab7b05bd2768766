#pragma once

// How a decoded phonetic (the letters DecodePhonetic produces) is shown: the one
// table that turns those letters into IPA symbols, used by every view.

#include <optional>
#include <string>
#include <string_view>

namespace wl {

// R E Q W T F V B A N -> ʌ ə ɔ ɜ θ ʃ ʒ ð æ ŋ; every other byte as itself.
// Input: decoded phonetic bytes (GBK); output: UTF-8.
std::string PhoneticToIpa(std::string_view decoded);

// The way back, for phonetics written in IPA (UTF-8): the phonetic code
// that shows as ipa, or nothing when the code cannot express it. The symbols
// of the table above become their digits (and N); the marks ˈ ˌ ː
// become ' , :; ɪ ʊ ɛ ɑ ɡ ɹ ɚ ɝ become i u e a g r 2 4
// (the code writes the short and long vowels alike); other ASCII stays as
// it is, except the digits and the capitals that stand for symbols.
std::optional<std::string> IpaToPhoneticCode(std::string_view ipa);

}  // namespace wl
