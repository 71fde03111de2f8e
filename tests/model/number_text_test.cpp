/*
 * Checks the decimal text helpers: reading a leading number out of free text, parsing with a given
 * separator, exact comparison against integers, and fixed-point formatting.
 */
#include "model/number_text.h"

#include <gtest/gtest.h>

namespace rqm47 {
namespace {

TEST(NumberTextTest, LeadingNumberStopsAtTheFirstOtherCharacter) {
    const struct {
        const char* text;
        std::int64_t scaled5;  // value * 10^5, rounded
    } cases[] = {
        {"145.5", 14550000}, {"  145.50625xyz", 14550625}, {"abc", 0}, {"", 0},
        {"-3.5", -350000},   {"12,5", 1200000},            {".5", 50000},
    };
    // Leading spaces are skipped and reading stops at the first character that cannot continue the
    // number, so "12,5" gives 12 and text with no number gives 0.
    for (const auto& c : cases) {
        EXPECT_EQ(RoundDecimal(ParseLeadingNumber(c.text), 5), c.scaled5) << c.text;
    }
}

// Unlike the leading parse, the whole text after trimming spaces must be a number that uses only
// the given separator, at most once; otherwise the result is empty.
TEST(NumberTextTest, LocaleNumberUsesTheGivenSeparator) {
    EXPECT_EQ(RoundDecimal(*ParseLocaleNumber("145,5", ','), 1), 1455);
    EXPECT_EQ(RoundDecimal(*ParseLocaleNumber(" 146 ", ','), 0), 146);
    EXPECT_EQ(RoundDecimal(*ParseLocaleNumber("145.5", '.'), 1), 1455);
    EXPECT_FALSE(ParseLocaleNumber("145,5", '.'));
    EXPECT_FALSE(ParseLocaleNumber("abc", ','));
    EXPECT_FALSE(ParseLocaleNumber("", '.'));
    EXPECT_FALSE(ParseLocaleNumber("1,2,3", ','));
}

TEST(NumberTextTest, ComparesExactlyIncludingDroppedDigits) {
    EXPECT_EQ(CompareDecimal(ParseLeadingNumber("175"), 175), 0);
    EXPECT_EQ(CompareDecimal(ParseLeadingNumber("174.99999999999999999"), 175), -1);
    EXPECT_EQ(CompareDecimal(ParseLeadingNumber("175.000000000000000001"), 175), 1);
    EXPECT_EQ(CompareDecimal(ParseLeadingNumber("99999999"), 480), 1);
    EXPECT_EQ(CompareDecimal(ParseLeadingNumber("-1"), 0), -1);
    // The third argument counts decimals of the integer: 2599 with 1 stands for 259.9, which
    // 259.95 exceeds.
    EXPECT_EQ(CompareDecimal(ParseLeadingNumber("259.95"), 2599, 1), 1);
}

TEST(NumberTextTest, FormatsFixedDecimalsWithTheSeparator) {
    EXPECT_EQ(FormatFixed(14550000, 5, '.'), "145.50000");
    EXPECT_EQ(FormatFixed(885, 1, ','), "88,5");
    EXPECT_EQ(FormatFixed(5, 1, '.'), "0.5");
    EXPECT_EQ(FormatFixed(-5, 2, '.'), "-0.05");
    EXPECT_EQ(FormatFixed(7, 0, '.'), "7");
}

}  // namespace
}  // namespace rqm47
