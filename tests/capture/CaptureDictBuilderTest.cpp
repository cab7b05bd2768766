/*
 * Checks CaptureDictBuilder, which reads GBK books of lines shaped word[phonetic]meaning and
 * writes english.dat and chinese.dat. The output is checked by opening it with CaptureDict and
 * looking words up. ParseCaptureMeaning is also checked on its own: up to two part-of-speech
 * labels become one-byte codes, '$' marks where the second group starts, and literal '$' and '#'
 * become their full-width forms.
 */
#include <gtest/gtest.h>

#include "CaptureDictBuilder.h"
#include "CaptureTestSupport.h"
#include "base/Errors.h"

namespace wl::test {
namespace {

TEST(CaptureDictBuilderTest, MeaningLabelsBecomeCodesAndGroups) {
    struct Case {
        std::string meaning;
        char firstPartOfSpeech, secondPartOfSpeech;
        std::string text;
    };
    // A known label at the very start gives the first code. A later label counts only right after
    // the '；' separator, so "n. 书(n. book)" keeps one group, and a third label stays in the text.
    const Case cases[] = {
        {"v. 减轻；n. 减少", 'v', 'n', "减轻；$减少"},
        {"adj. 抽象的", 'a', 0, "抽象的"},
        {"a. 好的", 'a', 0, "好的"},
        {"adv. 很", 'd', 0, "很"},
        {"prep. 在", 'j', 0, "在"},
        {"conj. 和", 'c', 0, "和"},
        {"art. 一个", 'g', 0, "一个"},
        {"n. 甲；v. 乙；adj. 丙", 'n', 'v', "甲；$乙；adj. 丙"},  // at most two groups
        {"pron. 我", 0, 0, "pron. 我"},                           // unknown label: code 0
        {"没有标记", 0, 0, "没有标记"},
        {"n. 书(n. book)", 'n', 0, "书(n. book)"},  // no separator before it
        {"n. 价格 $5#", 'n', 0, "价格 ＄5＃"},      // markers escaped
        {"", 0, 0, ""},
    };
    for (const auto& c : cases) {
        const CaptureMeaning m = ParseCaptureMeaning(G(c.meaning));
        EXPECT_EQ(m.firstPartOfSpeech, static_cast<std::uint8_t>(c.firstPartOfSpeech)) << c.meaning;
        EXPECT_EQ(m.secondPartOfSpeech, static_cast<std::uint8_t>(c.secondPartOfSpeech))
            << c.meaning;
        EXPECT_EQ(m.text, G(c.text)) << c.meaning;
    }
}

TEST(CaptureDictBuilderTest, OutputReadsBackThroughTheDictionary) {
    TempDir dir;
    WriteBytes(dir.File("one.dst"), G("zebra[zi:br2]n. 斑马\r\n"
                                      "Apple['9pl]n. 苹果\r\n"
                                      "abate[2'beit]v. 减轻；n. 减少\r\n"
                                      "\r\n"
                                      "123[x]数字\r\n"
                                      "incomprehensibilities[x]太长的词\r\n"
                                      "banana[b2'na:n2]n. 香蕉\r\n"
                                      "empty[x]\r\n"));
    WriteBytes(dir.File("two.dst"), G("apple['9pl]n. 第二个苹果\r\nCat[k9t]n. 猫\r\n"));

    CaptureDictBuilder builder;
    builder.AddBook(dir.File("one.dst"));
    builder.AddBook(dir.File("two.dst"));
    // Six of the ten lines are kept. The blank line, "123", the 21-byte word and the second book's
    // "apple" are dropped.
    EXPECT_EQ(builder.Count(), 6u);
    builder.Write(dir.Path());

    CaptureDict dict;
    dict.Open(dir.File("english.dat"), dir.File("chinese.dat"));
    EXPECT_EQ(dict.RecordCount(), 6);
    // Records come out sorted without regard to case (abate, Apple, banana, Cat, empty, zebra), so
    // 'b' starts at 2 and 'z' at 5.
    EXPECT_EQ(dict.LetterIndex('a'), 0);
    EXPECT_EQ(dict.LetterIndex('b'), 2);
    EXPECT_EQ(dict.LetterIndex('c'), 3);
    EXPECT_EQ(dict.LetterIndex('e'), 4);
    EXPECT_EQ(dict.LetterIndex('z'), 5);

    struct Case {
        std::string word, shown, meaning;
    };
    const Case cases[] = {
        {"abate", "abate", "v. 减轻；n. 减少"},
        {"APPLE", "Apple", "n. 苹果"},  // the first book wins on a duplicate
        {"cat", "Cat", "n. 猫"},
        {"empty", "empty", " "},  // empty meaning stored as one blank
        {"zeb", "zebra", "n. 斑马"},
    };
    for (const auto& c : cases) {
        RecordingDisplay d;
        dict.LookUp(c.word, d);
        EXPECT_EQ(d.word, c.shown) << c.word;
        EXPECT_EQ(d.meaning, G(c.meaning)) << c.word;
    }
    RecordingDisplay d;
    dict.LookUp("incomprehensibilitie", d);  // the 21-byte word was skipped
    // A width of 100 is how a lookup with no match shows on the display.
    EXPECT_EQ(d.width, 100);
}

TEST(CaptureDictBuilderTest, MissingBookThrows) {
    TempDir dir;
    CaptureDictBuilder builder;
    EXPECT_THROW(builder.AddBook(dir.File("none.dst")), IoError);
}

}  // namespace
}  // namespace wl::test
