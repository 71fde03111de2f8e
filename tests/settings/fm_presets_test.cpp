// The FM presets over the image, the typed-frequency rule and the grid's layout.
#include <gtest/gtest.h>

#include "area_values.h"
#include "settings/fm_presets.h"

namespace rqm47 {
namespace {

using test::AreaValues;
using test::BytesAt;
using test::FilledImage;
using test::PutBytes;
using Bytes = std::vector<std::uint8_t>;

// Presets are numbered from 1, so preset 1 is kFields[kFirstPresetIndex].
const ImageField& Preset(int n) {
    return fm_presets::kFields[static_cast<std::size_t>(fm_presets::kFirstPresetIndex + n - 1)];
}

TEST(FmPresetsTest, TypedFrequenciesAreRoundedTo5KhzAndClamped) {
    // Rounding is to the nearest 5 kHz with halves going up: 88.1225 becomes 88.125 and 107.977
    // becomes 107.975, both within range. 107.978 rounds to 107.980, which is above the top, so it
    // is clamped; 64.997 rounds to 64.995 and is clamped up to 65.
    const struct {
        const char* typed;
        const char* stored;  // nullptr: no number, the cell keeps its text
        bool clamped;
    } cases[] = {
        {"88.123", "88.12500", false},  {"88.122", "88.12000", false},
        {"88.1225", "88.12500", false}, {"98.5", "98.50000", false},
        {"64.9", "65.00000", true},     {"108", "107.97500", true},
        {"107.99", "107.97500", true},  {"107.977", "107.97500", false},
        {"107.978", "107.97500", true}, {"64.9975", "65.00000", false},
        {"64.997", "65.00000", true},   {"-1", "65.00000", true},  {"65", "65.00000", false},
        {"99999999", "107.97500", true}, {"", "", false},
        {".", nullptr, false},          {"8.8.1", nullptr, false},
        {"abc", nullptr, false},
    };
    for (const auto& c : cases) {
        const auto typed = ParseTypedValue(Preset(1), c.typed);
        // Only texts that are no number are refused; the empty text parses to an empty value.
        if (c.stored == nullptr) {
            EXPECT_FALSE(typed) << c.typed;
            continue;
        }
        ASSERT_TRUE(typed) << c.typed;
        EXPECT_EQ(ValueText(Preset(1), typed->value), c.stored) << c.typed;
        EXPECT_EQ(typed->clamped, c.clamped) << c.typed;
    }
}

TEST(FmPresetsTest, OpeningAndOk) {
    RadioImage image = FilledImage(0xFF);
    // Each preset takes 4 BCD bytes from 0x850, so preset 25 is at 0x850 + 24 * 4 = 0x8B0.
    PutBytes(image, 0x850, {0x09, 0x85, 0x00, 0x00});  // preset 1: 98.5
    PutBytes(image, 0x8B0, {0x10, 0x79, 0x75, 0x00});  // preset 25: 107.975
    PutBytes(image, 0x854, {0x00, 0x00, 0x00, 0x00});  // preset 2: zero reads as empty
    // 150 MHz lies outside the FM range, so the cell shows empty.
    PutBytes(image, 0x858, {0x15, 0x00, 0x00, 0x00});  // preset 3: 150 MHz is no FM preset
    AreaValues values = AreaValues::Decoded(image, kFmPresets);
    EXPECT_EQ(values.Shown("fm-preset"), "1");  // 0xFF is past the 25 presets
    EXPECT_EQ(values.Shown("fm-1"), "98.50000");
    EXPECT_EQ(values.Shown("fm-25"), "107.97500");
    EXPECT_EQ(values.Shown("fm-2"), "");
    EXPECT_EQ(values.Shown("fm-3"), "");

    values["fm-1"].number = kNoNumber;  // text deleted
    values["fm-24"] = ParseTypedValue(Preset(24), "88.123")->value;
    values["fm-preset"].number = 24;
    ASSERT_TRUE(values.EncodeInto(image));
    // The selected preset's number lands in byte 9 of the more-options record.
    EXPECT_EQ(image.At(kMoreOptionsRecord, 9), 24);
    // Presets 1 to 3 all come out 0xFF: preset 1 was deleted, and presets 2 and 3 were shown
    // empty.
    EXPECT_EQ(BytesAt(image, 0x850, 12), Bytes(12, 0xFF));
    // 0x8AC is preset 24, holding 88.125 MHz; preset 25 keeps its bytes.
    EXPECT_EQ(BytesAt(image, 0x8AC, 8), (Bytes{0x08, 0x81, 0x25, 0x00, 0x10, 0x79, 0x75, 0x00}));
    // The byte just past the 25th preset is left alone.
    EXPECT_EQ(image.AtAddress(0x8B4), 0xFF);

    // OK with every cell empty: all 25 presets erased.
    RadioImage zeros = FilledImage(0x00);
    AreaValues empty = AreaValues::Decoded(zeros, kFmPresets);
    ASSERT_TRUE(empty.EncodeInto(zeros));
    // 25 presets of 4 bytes make 100 erased bytes, while the zero bytes on either side stay.
    EXPECT_EQ(BytesAt(zeros, 0x850, 100), Bytes(100, 0xFF));
    EXPECT_EQ(zeros.AtAddress(0x84F), 0x00);
    EXPECT_EQ(zeros.AtAddress(0x8B4), 0x00);
}

TEST(FmPresetsTest, GridLayout) {
    using fm_presets::CellOfPreset;
    using fm_presets::PresetAt;
    // Presets run down 10 rows and then on to the next pair: PresetAt(9, 1) is 1 * 10 + 9 + 1 =
    // 20.
    EXPECT_EQ(PresetAt(0, 0), 1);
    EXPECT_EQ(PresetAt(9, 1), 20);
    EXPECT_EQ(PresetAt(4, 2), 25);
    // The third pair holds only presets 21 to 25, so its rows 5 to 9 are empty.
    for (int row = 5; row < 10; ++row) {
        EXPECT_EQ(PresetAt(row, 2), std::nullopt) << row;
    }
    for (int n = 1; n <= 25; ++n) {
        EXPECT_EQ(PresetAt(CellOfPreset(n).row, CellOfPreset(n).pair), n);
    }
    EXPECT_EQ(fm_presets::PresetAfter(10), 11);
    // 25 is the last preset, so nothing follows it.
    EXPECT_EQ(fm_presets::PresetAfter(25), std::nullopt);
}

}  // namespace
}  // namespace rqm47
