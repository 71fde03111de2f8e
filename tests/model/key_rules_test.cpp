#include "model/key_rules.h"

#include <gtest/gtest.h>

namespace rqm47 {
namespace {

// What a rule does with one typed character: 0 refused, else the character put in.
struct KeyCase {
    KeyRule rule;
    const char* text;
    bool selection;
    char32_t typed;
    char32_t result;
};

std::string Describe(const KeyCase& c) {
    return std::string("text \"") + c.text + "\" selection " + (c.selection ? "yes" : "no") +
           " typed " + std::to_string(static_cast<unsigned>(c.typed));
}

TEST(KeyRulesTest, EachEditorsCharactersAndLengths) {
    const KeyCase cases[] = {
        // Frequencies: digits, both separators, nine characters unless typing over a selection.
        {FrequencyKey, "", false, U'4', U'4'},
        {FrequencyKey, "145", false, U',', U','},
        {FrequencyKey, "145", false, U'x', 0},
        {FrequencyKey, "145.50000", false, U'9', 0},
        {FrequencyKey, "145.50000", true, U'9', U'9'},
        // Names: codes 32-122, seven characters, and typing over a selection replaces it.
        {ChannelNameKey, "", false, U' ', U' '},
        {ChannelNameKey, "ABC", false, U'z', U'z'},
        {ChannelNameKey, "ABC", false, U'{', 0},
        {ChannelNameKey, "ABC", false, U'\x1F', 0},
        {ChannelNameKey, "ABCDEFG", true, U'X', U'X'},
        {ChannelNameKey, "ABCDEFG", false, U'X', 0},
        // Tones: CTCSS digits and the point; a DCS code only has its digits and polarity edited.
        {ToneKey, "", false, U'6', U'6'},
        {ToneKey, "67", false, U'.', U'.'},
        {ToneKey, "67.0", false, U'D', 0},
        {ToneKey, "67.0", false, U'd', 0},
        {ToneKey, "D02", false, U'3', U'3'},
        {ToneKey, "D023", false, U'3', 0},
        {ToneKey, "D02", false, U'.', 0},
        {ToneKey, "D023", false, U'n', U'N'},
        {ToneKey, "D023", false, U'I', U'I'},
        {ToneKey, "D023N", false, U'I', 0},
        {ToneKey, "67.0", false, U'N', 0},
        {ToneKey, "无", false, U'x', 0},
        // DTMF code memories.
        {DtmfCodeKey, "", false, U'*', U'*'},
        {DtmfCodeKey, "12", false, U'#', U'#'},
        {DtmfCodeKey, "12", false, U'b', U'B'},
        {DtmfCodeKey, "12", false, U'E', 0},
        {DtmfCodeKey, "12345", false, U'1', 0},
        {DtmfCodeKey, "12345", true, U'1', U'1'},
        // Hexadecimal bytes.
        {HexByteKey, "", false, U'a', U'A'},
        {HexByteKey, "A", false, U'F', U'F'},
        {HexByteKey, "A", false, U'g', 0},
        {HexByteKey, "AB", false, U'1', 0},
        {HexByteKey, "AB", true, U'1', U'1'},
        {DigitKey, "255", false, U'0', U'0'},
        {DigitKey, "", false, U'-', 0},
    };
    for (const KeyCase& c : cases) {
        const auto result = c.rule({c.text, c.selection}, c.typed);
        EXPECT_EQ(result.value_or(0), c.result) << Describe(c);
    }
}

TEST(KeyRulesTest, LengthsCountCharactersNotBytes) {
    // Six Chinese characters are six characters, so a seventh still fits a name.
    EXPECT_TRUE(ChannelNameKey({"信道信道信道", false}, U'A').has_value());
    EXPECT_FALSE(ChannelNameKey({"信道信道信道A", false}, U'A').has_value());
}

TEST(KeyRulesTest, FrequencyEditsStartWithADigitOrThePoint) {
    EXPECT_TRUE(StartsFrequencyEdit(U'0'));
    EXPECT_TRUE(StartsFrequencyEdit(U'.'));
    EXPECT_FALSE(StartsFrequencyEdit(U','));
    EXPECT_FALSE(StartsFrequencyEdit(U'A'));
}

}  // namespace
}  // namespace rqm47
