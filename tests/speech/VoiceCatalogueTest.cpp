/*
 * Checks how a voice's language attribute is read into LCIDs, and how an English voice is picked
 * and ranked from those a machine has installed. Parsing splits on semicolons and keeps each item
 * that reads as hex of at most four digits. The choice returns an optional and the ordering
 * returns a list, both fed the same InstalledVoice values of id, name and LCIDs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "speech/VoiceCatalogue.h"

namespace wl {
namespace {

TEST(ParseVoiceLanguages, ReadsHexLcidsSeparatedBySemicolons) {
    const struct {
        std::string attribute;
        std::vector<std::uint16_t> lcids;
    } cases[] = {
        {"409", {0x409}},
        {"804;409", {0x804, 0x409}},
        {" 809 ;\tc09 ", {0x809, 0xC09}},
        {"", {}},
        {";;", {}},
        {"zz;409", {0x409}},     // an item that is not hex is left out
        {"12345;809", {0x809}},  // more than four digits is no LCID
        {"0x409", {}},
    };
    // Spaces and tabs around an item are trimmed and lower-case digits are read ("c09" gives
    // 0xC09); empty items and a "0x" prefix give nothing.
    for (const auto& c : cases) EXPECT_EQ(ParseVoiceLanguages(c.attribute), c.lcids) << c.attribute;
}

// What a machine has installed, and the voice the bar must speak with.
TEST(ChooseEnglishVoice, PrefersUsThenBritishThenAnyEnglishNeverAnotherLanguage) {
    // Windows LCIDs: 0x409 US English, 0x809 British, 0xC09 Australian, 0x804 Chinese, 0x411
    // Japanese.
    const InstalledVoice huihui{"zh-huihui", "Microsoft Huihui Desktop", {0x804}};
    const InstalledVoice haruka{"ja-haruka", "Microsoft Haruka Desktop", {0x411}};
    const InstalledVoice zira{"en-zira", "Microsoft Zira Desktop", {0x409}};
    const InstalledVoice david{"en-david", "Microsoft David Desktop", {0x409}};
    const InstalledVoice hazel{"en-hazel", "Microsoft Hazel Desktop", {0x809}};
    const InstalledVoice catherine{"en-catherine", "Microsoft Catherine", {0xC09}};
    // Chinese comes first in its list: the cases below pick it only when no voice lists English
    // first, although it also lists US English.
    const InstalledVoice bilingual{"zh-en", "Bilingual", {0x804, 0x409}};
    const struct {
        const char* machine;
        std::vector<InstalledVoice> voices;
        std::string chosen;  // empty: none
    } cases[] = {
        {"Chinese default plus English", {huihui, zira}, "en-zira"},
        {"English only", {david}, "en-david"},
        {"first of two US voices", {huihui, david, zira}, "en-david"},
        {"British only", {huihui, hazel}, "en-hazel"},
        {"US after British", {hazel, huihui, zira}, "en-zira"},
        {"Australian only", {huihui, catherine}, "en-catherine"},
        {"British over Australian", {catherine, hazel}, "en-hazel"},
        {"a Chinese voice that also lists US English after a British one", {hazel, bilingual},
         "en-hazel"},
        {"a Chinese voice that also reads English, no other", {huihui, bilingual}, "zh-en"},
        {"several English LCIDs", {hazel, {"en-multi", "Multi", {0xC09, 0x409}}}, "en-multi"},
        {"no English voice", {huihui, haruka}, ""},
        {"no voice at all", {}, ""},
        {"a voice without languages", {{"x", "Unknown", {}}}, ""},
    };
    for (const auto& c : cases) {
        const auto chosen = ChooseEnglishVoice(c.voices);
        EXPECT_EQ(chosen ? chosen->id : std::string(), c.chosen) << c.machine;
    }

    // The order in which the server tries them when a voice cannot speak.
    std::vector<std::string> order;
    for (const InstalledVoice& v :
         EnglishVoicesInOrder({huihui, catherine, hazel, bilingual, haruka, zira}))
        order.push_back(v.id);
    // The Chinese-first voice ranks after the Australian one, and voices with no English LCID are
    // left out; zira leads though it is passed last.
    EXPECT_EQ(order, (std::vector<std::string>{"en-zira", "en-hazel", "en-catherine", "zh-en"}));
}

}  // namespace
}  // namespace wl
