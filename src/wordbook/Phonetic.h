#pragma once

// How a decoded phonetic (the letters DecodePhonetic produces) is shown: the one
// table that turns those letters into IPA symbols, used by every view.

#include <string>
#include <string_view>

namespace wl {

// R E Q W T F V B A N -> ʌ ə ɔ ɜ θ ʃ ʒ ð æ ŋ; every other byte as itself.
// Input: decoded phonetic bytes (GBK); output: UTF-8.
std::string PhoneticToIpa(std::string_view decoded);

}  // namespace wl
