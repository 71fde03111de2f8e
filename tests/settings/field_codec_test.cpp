/*
 * Tests the generic settings codec and the field tables. Each field is found by key and its list
 * texts are checked in both languages, then its command-line texts are parsed and its accepted
 * values described. Decoding an image into one FieldValue per field, editing those values and
 * encoding them back must touch only the fields' own bits and skip read-only fields. ApplyChanges
 * must apply a list of changes completely or leave the image untouched, including for an area that
 * brings its own decode and encode functions.
 */
#include <gtest/gtest.h>

#include "model/image_bytes.h"
#include "settings/field_tables.h"
#include "settings/optional_features.h"
#include "support/sample_models.h"

namespace rqm47 {
namespace {

// Throws on an unknown key, so a mistyped key fails the test instead of dereferencing null.
const ImageField& Field(std::string_view key) {
    const ImageField* field = FindField(key);
    if (field == nullptr) {
        throw std::invalid_argument(std::string(key));
    }
    return *field;
}

TEST(FieldCodecTest, ListTextsInBothLanguagesAndAsTheCommandLineReadsThem) {
    // The second argument picks the language: 0 gives the English texts and 1 the Chinese ones.
    const auto timeOut = EntryTexts(Field("time-out-timer"), 0);
    ASSERT_EQ(timeOut.size(), 40u);
    EXPECT_EQ(timeOut.front(), "15");
    EXPECT_EQ(timeOut.back(), "600");
    EXPECT_EQ(EntryTexts(Field("wait-backlight"), 1),
              (std::vector<std::string>{"关", "色彩 1", "色彩 2", "色彩 3"}));
    EXPECT_EQ(EntryText(Field("battery-save"), 2, 1), "1:2");  // one text for both languages
    EXPECT_EQ(EntryText(Field("relay-tail-eliminate"), 10, 0), "1000");
    EXPECT_EQ(CaptionText(Field("relay-tail-detection").caption, 1), "过中继尾音检测[毫秒]");
    EXPECT_EQ(CaptionText(kOptionalFeatures.title, 0), "Optional Features");

    const struct {
        const char* key;
        const char* text;
        std::optional<FieldValue> value;
    } cases[] = {
        {"vox", "off", FieldValue{0, {}}},
        {"vox", "关", FieldValue{0, {}}},
        {"vox", "10", FieldValue{10, {}}},
        {"vox", "11", std::nullopt},
        {"cht", "128", FieldValue{127, {}}},
        {"cht", "0", std::nullopt},
        {"wait-backlight", "color 3", FieldValue{3, {}}},
        {"channel-display-a", "CHANNEL+NAME", FieldValue{1, {}}},
        {"key-lock", "On", FieldValue{1, {}}},
        {"key-lock", "1", std::nullopt},
        {"power-on-message", "", FieldValue{0, ""}},
        {"power-on-message", "HELLO 7", FieldValue{0, "HELLO 7"}},
        {"power-on-message", "TOOLONG!", std::nullopt},
        {"power-on-message", "{}", std::nullopt},  // beyond "z"
        {"power-on-message", "é", std::nullopt},
    };
    // Parsing accepts an entry's text in either language and matches words case-insensitively
    // ("On"). It maps "128" for cht to the value 127. A number written for an on/off field, a
    // message longer than 7 characters and characters outside codes 32-122 (such as '{' at 123 or
    // 'é') are refused.
    for (const auto& c : cases) {
        EXPECT_EQ(ParseValue(Field(c.key), c.text), c.value) << c.key << "=" << c.text;
    }

    EXPECT_EQ(AcceptedValues(Field("key-lock")), "on or off");
    EXPECT_EQ(AcceptedValues(Field("relay-tail-eliminate")), "OFF, 100-1000 in steps of 100");
    EXPECT_EQ(AcceptedValues(Field("battery-save")), "OFF, 1:1, 1:2, 1:3, 1:4");
    EXPECT_EQ(AcceptedValues(Field("power-on-message")), "up to 7 characters, codes 32-122");
}

// The factory image holds exactly the Optional Features defaults, so Default followed by Close
// on a new image changes nothing.
TEST(FieldCodecTest, TheDefaultImageHoldsTheOptionalFeatureDefaults) {
    RadioModel model = test::StartedModel();
    const RadioImage before = model.radioImage;
    // The factory image decodes to exactly the defaults, and encoding them back leaves it
    // unchanged.
    EXPECT_EQ(DecodeFields(before, kOptionalFeatures), DefaultValues(kOptionalFeatures));
    ASSERT_TRUE(EncodeFields(model.radioImage, kOptionalFeatures, DefaultValues(kOptionalFeatures)));
    EXPECT_EQ(model.radioImage, before);
}

TEST(FieldCodecTest, OptionalFeaturesWriteOnlyTheirBitsAndNeverTheReadOnlyOnes) {
    RadioImage image;
    image.FillRecord(kOptionsRecord, 0x00);
    image.Set(kOptionsRecord, 1, 0xC0);  // TX under dual watch at an out-of-range 3
    image.Set(kOptionsRecord, 4, 0xFA);  // VOX 15, squelch 10: both out of range
    std::vector<FieldValue> values = DecodeFields(image, kOptionalFeatures);
    const auto at = [&values](std::string_view key) -> FieldValue& {
        return values[static_cast<std::size_t>(FieldIndex(kOptionalFeatures.fields, key))];
    };
    // Raw values out of range decode to a fallback: squelch shows 5, VOX shows OFF and TX under
    // dual watch becomes 0.
    EXPECT_EQ(ValueText(Field("squelch-level"), at("squelch-level")), "5");
    EXPECT_EQ(ValueText(Field("vox"), at("vox")), "OFF");
    EXPECT_EQ(at("tx-under-dual-watch").number, 0);
    EXPECT_FALSE(PowerOnMessageEnabled(values));
    at("power-on-display").number = 1;
    EXPECT_TRUE(PowerOnMessageEnabled(values));
    at("auto-key-lock").number = 1;
    at("power-on-message").text = "HI";

    ASSERT_TRUE(EncodeFields(image, kOptionalFeatures, values));
    // The read-only field's bits keep their raw 3 even though the decoded value was 0.
    EXPECT_EQ(image.At(kOptionsRecord, 1) & 0xC0, 0xC0);  // never written
    EXPECT_EQ(image.At(kOptionsRecord, 0), 0x20);         // auto key lock, the rest as read
    // Squelch and VOX are written back as their decoded fallbacks (5 and 0), not as the raw
    // out-of-range bits.
    EXPECT_EQ(image.At(kOptionsRecord, 4), 0x05);
    EXPECT_EQ(image.At(kOptionsRecord, 7), 0x00);         // no field there
    EXPECT_EQ(ReadPaddedBytes(image, kPowerOnMessageRecord, 0, 16), "HI");

    values.pop_back();
    // One value short of the field count, so EncodeFields returns false.
    EXPECT_FALSE(EncodeFields(image, kOptionalFeatures, values));
}

TEST(FieldCodecTest, ApplyChangesWritesEveryChangeOrNothing) {
    const RadioImage before = test::StartedModel().radioImage;
    const auto index = [](std::string_view key) { return FieldIndex(kOptionalFeatures.fields, key); };
    const std::vector<FieldChange> refused[] = {
        {{index("squelch-level"), {9, {}}}, {index("reset"), {0, {}}}},  // kept: not editable
        {{index("squelch-level"), {9, {}}}, {index("tx-under-dual-watch"), {1, {}}}},
        {{index("squelch-level"), {9, {}}}, {index("squelch-level"), {8, {}}}},
        {{index("squelch-level"), {9, {}}}, {index("vox"), {11, {}}}},
        {{index("squelch-level"), {9, {}}}, {99, {}}},
    };
    // Each refused list pairs a valid squelch change with a bad one: a field that is not editable,
    // a read-only field, a second change to the same field, an out-of-range value, or an index
    // past the fields. The image must stay as it was, so the valid change is not applied either.
    for (const auto& changes : refused) {
        RadioImage image = before;
        EXPECT_FALSE(ApplyChanges(image, kOptionalFeatures, changes));
        EXPECT_EQ(image, before);
    }
    RadioImage image = before;
    const std::vector<FieldChange> changes = {{index("squelch-level"), {9, {}}},
                                              {index("power-on-message"), {0, "HI"}}};
    ASSERT_TRUE(ApplyChanges(image, kOptionalFeatures, changes));
    EXPECT_EQ(image.At(kOptionsRecord, 4), 0x09);
    EXPECT_EQ(ReadPaddedBytes(image, kPowerOnMessageRecord, 0, kPowerOnMessageLength), "HI");
    // Restoring the two changed fields makes the image equal the original, which shows nothing
    // else was written.
    image.Set(kOptionsRecord, 4, before.At(kOptionsRecord, 4));
    WritePaddedBytes(image, kPowerOnMessageRecord, 0, kPowerOnMessageLength, "WELCOME");
    EXPECT_EQ(image, before);
}

// An area with its own codec: the values come from it, and a change it refuses leaves the image
// as it was even when it wrote before refusing.
std::vector<FieldValue> FlagDecode(const RadioImage& image, const FieldSet&) {
    // Reads 0x55 as 1 and any other byte as 0.
    return {FieldValue{image.At(0xF0, 0) == 0x55 ? 1 : 0, {}}};
}
// Writes both bytes before deciding whether to refuse, so the test can check that a refusal also
// undoes writes the codec already made.
bool FlagEncode(RadioImage& image, const FieldSet&, std::span<const FieldChange> changes) {
    image.Set(0xF0, 0, changes[0].value.number == 1 ? 0x55 : 0x00);
    image.Set(0xF0, 1, 0x77);
    return changes[0].value.number == 1;
}
constexpr AreaCodec kFlagCodec{FlagDecode, FlagEncode};
constexpr ImageField kFlagFields[] = {Check("flag", {0xF0, 0, 0}, {"Flag", "Flag"}, false)};
constexpr Caption kFlagGroups[] = {{"", ""}};
constexpr FieldSet kFlagArea{"flag", {"Flag", "Flag"}, kFlagGroups, kFlagFields, &kFlagCodec};

TEST(FieldCodecTest, AnAreaWithItsOwnCodec) {
    RadioImage image;
    EXPECT_EQ(DecodeArea(image, kFlagArea), (std::vector<FieldValue>{{0, {}}}));
    const FieldChange off{0, {0, {}}};
    EXPECT_FALSE(ApplyChanges(image, kFlagArea, {&off, 1}));
    // Refused by the codec, so its write of 0x77 was undone and the image equals a default
    // RadioImage.
    EXPECT_EQ(image, RadioImage());
    const FieldChange on{0, {1, {}}};
    ASSERT_TRUE(ApplyChanges(image, kFlagArea, {&on, 1}));
    EXPECT_EQ(DecodeArea(image, kFlagArea), (std::vector<FieldValue>{{1, {}}}));
    // An accepted change keeps the codec's extra byte too.
    EXPECT_EQ(image.At(0xF0, 1), 0x77);
}

}  // namespace
}  // namespace rqm47
