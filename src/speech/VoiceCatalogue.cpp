/*
 * Turns a voice token's language attribute into language ids and orders installed voices by how
 * well they read English. ParseVoiceLanguages splits on ';', trims blanks and reads each short hex
 * item; EnglishVoicesInOrder ranks each voice by its best language through Rank, moves voices that
 * also list a non-English language behind every English-only voice, and stable-sorts;
 * ChooseEnglishVoice takes the first of that order.
 */
#include "speech/VoiceCatalogue.h"

#include <algorithm>
#include <utility>

namespace wl {

namespace {

constexpr std::uint16_t kUsEnglish = 0x409;
constexpr std::uint16_t kBritishEnglish = 0x809;
// The low ten bits hold the primary language: 0x0C09 & 0x3FF = 0x09, so 0x0C09 ranks 2.
constexpr std::uint16_t kPrimaryLanguageMask = 0x3FF;
constexpr std::uint16_t kEnglish = 0x09;
// Both the cut-off for non-English and the offset for mixed voices: ranks 0..2 become 3..5.
constexpr int kNotEnglish = 3;

// 0 for US English, 1 for British, 2 for other English, kNotEnglish else.
int Rank(std::uint16_t lcid) {
    if (lcid == kUsEnglish) return 0;
    if (lcid == kBritishEnglish) return 1;
    if ((lcid & kPrimaryLanguageMask) == kEnglish) return 2;
    return kNotEnglish;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::vector<std::uint16_t> ParseVoiceLanguages(const std::string& attribute) {
    std::vector<std::uint16_t> lcids;
    std::size_t start = 0;
    // The <= also reads the empty item after a trailing ';' ("409;" gives "409" and ""); the
    // length check skips it.
    while (start <= attribute.size()) {
        std::size_t end = attribute.find(';', start);
        if (end == std::string::npos) end = attribute.size();
        std::size_t b = start;
        std::size_t e = end;
        while (b < e && (attribute[b] == ' ' || attribute[b] == '\t')) ++b;
        while (e > b && (attribute[e - 1] == ' ' || attribute[e - 1] == '\t')) --e;
        // At most four hex digits fit in 16 bits: "409" is 4*256 + 0*16 + 9 = 0x409; "12345" is
        // left out.
        if (e > b && e - b <= 4) {
            unsigned value = 0;
            bool ok = true;
            for (std::size_t i = b; i < e && ok; ++i) {
                const int d = HexDigit(attribute[i]);
                ok = d >= 0;
                // A bad digit ends the loop and the value is discarded.
                value = value * 16 + static_cast<unsigned>(std::max(d, 0));
            }
            if (ok) lcids.push_back(static_cast<std::uint16_t>(value));
        }
        start = end + 1;
    }
    return lcids;
}

std::vector<InstalledVoice> EnglishVoicesInOrder(const std::vector<InstalledVoice>& voices) {
    std::vector<std::pair<int, const InstalledVoice*>> ranked;
    for (const InstalledVoice& voice : voices) {
        int rank = kNotEnglish;
        bool otherLanguage = false;
        for (const std::uint16_t lcid : voice.languages) {
            const int r = Rank(lcid);
            rank = std::min(rank, r);
            otherLanguage = otherLanguage || r == kNotEnglish;
        }
        // A voice listing no languages keeps rank kNotEnglish and is left out too.
        if (rank == kNotEnglish) continue;
        // A voice of another language that also reads English (a Chinese
        // voice listing "804;409") comes after every English voice.
        if (otherLanguage) rank += kNotEnglish;
        ranked.emplace_back(rank, &voice);
    }
    // Stable, so voices of equal rank keep the catalogue's order.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<InstalledVoice> ordered;
    ordered.reserve(ranked.size());
    for (const auto& entry : ranked) ordered.push_back(*entry.second);
    return ordered;
}

std::optional<InstalledVoice> ChooseEnglishVoice(const std::vector<InstalledVoice>& voices) {
    std::vector<InstalledVoice> ordered = EnglishVoicesInOrder(voices);
    if (ordered.empty()) return std::nullopt;
    return std::move(ordered.front());
}

}  // namespace wl
