// Invalid GBK on the bar: a book (with a name that is not valid GBK either)
// whose words, phonetics and meanings hold broken byte sequences plays
// without trouble; the labels show the replacement character where a
// sequence is broken, and the title echo gets the bytes unchanged.
#include <QLabel>

#include "../app/BarFixture.h"
#include "base/Gbk.h"

namespace wl {
namespace {

using BadText = BarFixture;

TEST_F(BadText, BrokenSequencesPlayAndShowReplacementCharacters) {
    const std::string name = "\xFF\x81";
    const std::vector<std::string> lines = {
        "\x81[\x80\xFF]\xFE",                   // lead bytes without trail bytes
        "ok\xB2[2]\xB2\xE2\xCA",                // a character cut in half at the end
        "\x84\x31\xA4[9]\x84\x31\xA4\x37\xFF",  // a four-byte sequence cut short
        std::string("nul\0byte[\x7F]\x1F\xA1", sizeof "nul\0byte[\x7F]\x1F\xA1" - 1),
    };
    std::string book;
    for (const std::string& l : lines) book += l + "\r\n";
    WriteData(name + ".dst", book);
    WriteData("config.ini", "[DictDB]\r\nDBName=" + name + "\r\nDBIndex=-1\r\n");

    BarWindow& bar = Start();
    EXPECT_TRUE(dialogs_.boxes.empty()) << BoxTexts().front();
    ASSERT_EQ(bar.Model().State().bookName, name);
    for (int step = 0; step < 8; ++step) {
        bar.PlayNextWord();
        const std::size_t i = static_cast<std::size_t>(bar.Model().State().wordIndex);
        ASSERT_LT(i, lines.size());
        EXPECT_FALSE(bar.WordLabel()->text().isEmpty() && !bar.Model().State().words[i].empty());
        EXPECT_FALSE(bar.MeaningLabel()->text().isEmpty());
        EXPECT_GT(bar.width(), 0);
    }
    EXPECT_TRUE(bar.WordLabel()->text().contains(QChar(0xFFFD)) ||
                bar.MeaningLabel()->text().contains(QChar(0xFFFD)));
    EXPECT_TRUE(bar.Panel()->toolTip().contains(QChar(0xFFFD)));
    ASSERT_FALSE(echoes_.empty());
    EXPECT_EQ(echoes_[0], bar.Model().State().words[0] + std::string(10, ' ') + bar.Model().State().meanings[0]);
}

}  // namespace
}  // namespace wl
