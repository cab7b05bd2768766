/*
 * Tests the text conversions. TryStrToInt gives nullopt where StrToInt throws ConvertError, whose
 * message quotes the text as UTF-8. StrToBool accepts numbers and the words true and false.
 * IntToStr is checked at the lowest 32-bit value.
 */
#include <gtest/gtest.h>

#include "base/Convert.h"
#include "base/Errors.h"

namespace wl {
namespace {

TEST(Convert, IntegerRules) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> want;
    };
    // Leading blanks are allowed but trailing ones are not. Hex comes with "$" or "0x".
    // "$FFFFFFFF" fits 32 bits and wraps to -1, while "$100000000" and 2147483648 do not fit and
    // fail.
    const Case cases[] = {
        {"0", 0},
        {"175", 175},
        {"  42", 42},
        {"-1", -1},
        {"+7", 7},
        {"$FF", 255},
        {"0x1f", 31},
        {"0X10", 16},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"$100000000", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"12 ", std::nullopt},
        {"1.5", std::nullopt},
        {"abc", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(TryStrToInt(c.text), c.want) << '"' << c.text << '"';
}

TEST(Convert, StrToIntThrowsConvertErrorNamingTheText) {
    EXPECT_EQ(StrToInt("120"), 120);
    try {
        StrToInt("");
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid integer value");
    }
    EXPECT_THROW(StrToInt("1-2"), ConvertError);
    // The settings' text is GBK; the message is UTF-8 ("阿" is B0 A2).
    try {
        StrToBool("\xB0\xA2");
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "'阿' is not a valid boolean value");
    }
}

TEST(Convert, TruthValues) {
    // Any nonzero number is true, including 2 and 0.5, and true and false match in any letter
    // case; other words throw.
    for (const char* t : {"-1", "1", "2", "true", "True", "TRUE", "tRuE", "0.5"})
        EXPECT_TRUE(StrToBool(t)) << t;
    for (const char* t : {"0", "false", "False", "FALSE", "0.0", "$0"})
        EXPECT_FALSE(StrToBool(t)) << t;
    for (const char* t : {"", "yes", "on", "truex", "1a", "."})
        EXPECT_THROW(StrToBool(t), ConvertError) << t;
    EXPECT_EQ(IntToStr(-2147483648LL), "-2147483648");
}

}  // namespace
}  // namespace wl
