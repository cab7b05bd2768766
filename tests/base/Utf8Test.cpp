/*
 * Checks the UTF-8 routines. DecodeUtf8 reports the status, code point and length of one character
 * at a position, Utf8Reader walks a text with it, AppendUtf8 encodes, and IsValidUtf8 judges a
 * whole text. Decoding is strict: overlong forms, surrogates, values above U+10FFFF, stray
 * continuations and the lead bytes C0, C1, F5 and FF are Invalid. A well-formed start cut off by
 * the end of the text is Truncated.
 */
#include <gtest/gtest.h>

#include "base/Utf8.h"

namespace wl {
namespace {

// One table over the decoder: what each byte sequence at position 0 decodes
// to, and whether the whole text is valid UTF-8.
TEST(Utf8, DecodesStrictlyAndSaysWhy) {
    // length is the number of bytes consumed: the whole sequence for Ok, 1 for Invalid, and for
    // Truncated every byte left in the text.
    struct Case {
        const char* name;
        std::string bytes;
        Utf8Status status;
        char32_t codePoint;  // for Ok
        std::size_t length;
    };
    // Every Invalid case consumes a single byte, so decoding restarts at the next byte. "lead then
    // ascii" shows that the A after E6 is not swallowed.
    const Case cases[] = {
        {"ascii", "a", Utf8Status::Ok, U'a', 1},
        {"two bytes", "\xC3\xA9", Utf8Status::Ok, U'é', 2},
        {"three bytes", "\xE6\xB1\x89", Utf8Status::Ok, U'汉', 3},
        {"four bytes", "\xF0\xA0\x80\x80", Utf8Status::Ok, U'\U00020000', 4},
        {"highest", "\xF4\x8F\xBF\xBF", Utf8Status::Ok, U'\U0010FFFF', 4},
        {"last before surrogates", "\xED\x9F\xBF", Utf8Status::Ok, U'\uD7FF', 3},
        {"overlong two", "\xC0\xAF", Utf8Status::Invalid, 0, 1},
        {"overlong two, C1", "\xC1\xBF", Utf8Status::Invalid, 0, 1},
        {"overlong three", "\xE0\x80\xAF", Utf8Status::Invalid, 0, 1},
        {"overlong four", "\xF0\x8F\xBF\xBF", Utf8Status::Invalid, 0, 1},
        {"surrogate low end", "\xED\xA0\x80", Utf8Status::Invalid, 0, 1},
        {"surrogate high end", "\xED\xBF\xBF", Utf8Status::Invalid, 0, 1},
        {"above U+10FFFF", "\xF4\x90\x80\x80", Utf8Status::Invalid, 0, 1},
        {"F5 lead", "\xF5\x80\x80\x80", Utf8Status::Invalid, 0, 1},
        {"stray continuation", "\x80", Utf8Status::Invalid, 0, 1},
        {"lead then ascii", "\xE6\x41\x89", Utf8Status::Invalid, 0, 1},
        {"third byte bad", "\xE6\xB1\x41", Utf8Status::Invalid, 0, 1},
        {"truncated two", "\xC3", Utf8Status::Truncated, 0, 1},
        {"truncated three", "\xE6\xB1", Utf8Status::Truncated, 0, 2},
        {"truncated four", "\xF0\xA0\x80", Utf8Status::Truncated, 0, 3},
        {"FF", "\xFF", Utf8Status::Invalid, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Utf8Char got = DecodeUtf8(c.bytes, 0);
        EXPECT_EQ(got.status, c.status);
        EXPECT_EQ(got.length, c.length);
        if (c.status == Utf8Status::Ok) {
            EXPECT_EQ(got.codePoint, c.codePoint);
        }
        EXPECT_EQ(IsValidUtf8(c.bytes), c.status == Utf8Status::Ok);
        // Between the surrounding ASCII, a cut-off sequence is followed by a space rather than by
        // a continuation byte, and the text must still be rejected.
        EXPECT_EQ(IsValidUtf8("ok " + c.bytes + " ok"), c.status == Utf8Status::Ok)
            << "inside a text";
    }
    EXPECT_TRUE(IsValidUtf8(""));
}

TEST(Utf8, ReaderWalksCharactersAndResumesAfterABadByte) {
    // The bytes are: a, 汉 in three bytes, a stray FF, é in two bytes, then E6 B1 cut off at the
    // end, 9 bytes in all.
    Utf8Reader reader("a\xE6\xB1\x89\xFF\xC3\xA9\xE6\xB1");
    std::u32string seen;
    std::vector<Utf8Status> statuses;
    // Next yields one Utf8Char per step, bad ones included, and returns false at the end of the
    // text.
    for (Utf8Char c; reader.Next(c);) {
        statuses.push_back(c.status);
        if (c.Ok()) seen += c.codePoint;
    }
    EXPECT_EQ(seen, U"a汉é");
    EXPECT_EQ(statuses,
              (std::vector<Utf8Status>{Utf8Status::Ok, Utf8Status::Ok, Utf8Status::Invalid,
                                       Utf8Status::Ok, Utf8Status::Truncated}));
    // The two leftover bytes were consumed in a single Truncated step.
    EXPECT_EQ(reader.Position(), 9u);  // the whole text
}

TEST(Utf8, EncodesEveryLengthAndRefusesWhatIsNoCharacter) {
    // Each pair brackets a change of length: 7F and 80 between one and two bytes, 7FF and 800
    // between two and three, FFFF and 10000 between three and four. 10FFFF is the highest code
    // point.
    const char32_t points[] = {U'\0',     U'\x7F',   U'\x80',       U'\u07FF',
                               U'\u0800', U'\uFFFF', U'\U00010000', U'\U0010FFFF'};
    for (char32_t cp : points) {
        std::string out;
        AppendUtf8(out, cp);
        const Utf8Char back = DecodeUtf8(out, 0);
        EXPECT_TRUE(back.Ok()) << static_cast<unsigned>(cp);
        EXPECT_EQ(back.codePoint, cp);
        EXPECT_EQ(back.length, out.size());
    }
    // Surrogates and values past U+10FFFF are written as U+FFFD (EF BF BD) instead of being
    // encoded.
    for (char32_t bad : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}}) {
        std::string out;
        AppendUtf8(out, bad);
        EXPECT_EQ(out, "\xEF\xBF\xBD") << static_cast<unsigned>(bad);
    }
}

// GBK text is never taken for UTF-8.
TEST(IsValidUtf8, AcceptsWellFormedTextOnly) {
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8("abc 松果 \xF0\x9F\x98\x80"));
    // CB C4 BC B6 is GBK text. The others are a cut-off sequence, an overlong form, a surrogate, a
    // value above U+10FFFF, and FF.
    for (const char* bad : {"\xCB\xC4\xBC\xB6",  // GBK
                            "\xE6\x9D", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"})
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
}

}  // namespace
}  // namespace wl
