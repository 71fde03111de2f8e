/*
 * Converts between the texts shown in the channel grid and the bytes of channel records in the
 * radio image. Each field has an encoder, which writes into the model's image, and a decoder,
 * which reads an image and returns English or Chinese text. The flag fields share byte 12 and are
 * read and written by bit position. RefreshAllChannels runs the decoders over every channel to
 * build the grid, and EraseEmptyChannels then erases the bytes that the resulting rows leave
 * unused.
 */
#include "model/channel_codec.h"

#include "model/frequency.h"
#include "model/image_bytes.h"
#include "model/tone.h"

namespace rqm47 {
namespace {

// Value texts are kept in stored order, so an entry's index in its array is the bit value: power 0
// is High and 1 is Low, and PTT ID 0-3 is Off, BOT, EOT, Both.
constexpr FieldText kShiftOff{"OFF", "关"};
constexpr FieldText kPowerTexts[] = {{"High", "高"}, {"Low", "低"}};
constexpr FieldText kBandwidthTexts[] = {{"Wide", "宽带"}, {"Narrow", "窄带"}};
constexpr FieldText kScanAddTexts[] = {{"Del", "删除"}, {"Add", "添加"}};
constexpr FieldText kPttIdTexts[] = {
    {"Off", "关"}, {"BOT", "发射开始"}, {"EOT", "发射结束"}, {"Both", "两者"}};
constexpr std::string_view kMoreButton = ">>";

// Bits of byte 12.
constexpr int kShiftFirstBit = 6;  // two bits: 0 none, 1 minus, 2 plus
constexpr int kShiftMinus = 1;
constexpr int kShiftPlus = 2;
constexpr int kNarrowBit = 5;
constexpr int kLowPowerBit = 4;
constexpr int kScanAddBit = 2;
constexpr int kPttIdFirstBit = 0;  // two bits: position in kPttIdTexts

// Any languageIndex other than 0 selects the Chinese text.
std::string_view InLanguage(const FieldText& t, std::uint8_t languageIndex) {
    return languageIndex == 0 ? t.english : t.chinese;
}

// A match in either language counts, so a grid filled in Chinese still encodes.
bool Means(std::string_view text, const FieldText& t) {
    return text == t.english || text == t.chinese;
}

int FlagBits(const RadioImage& image, int record, int firstBit, int count) {
    return ReadImageBits(image, record, kFlagsByte, firstBit, count);
}

void WriteFlagBits(RadioModel& model, int record, int firstBit, int count, int value) {
    WriteImageBits(model.radioImage, record, kFlagsByte, firstBit, count, value);
}

std::string DecodeFlag(const RadioImage& image, int record, int bit, const FieldText (&texts)[2],
                       std::uint8_t languageIndex) {
    // The single bit picks the array entry: bandwidth bit 5 set gives Narrow.
    return std::string(InLanguage(texts[FlagBits(image, record, bit, 1)], languageIndex));
}

std::vector<FieldText> ToVector(std::span<const FieldText> texts) {
    return {texts.begin(), texts.end()};
}

}  // namespace

std::vector<FieldText> PowerTexts() { return ToVector(kPowerTexts); }
std::vector<FieldText> ScanAddTexts() { return ToVector(kScanAddTexts); }
std::vector<FieldText> BandwidthTexts() { return ToVector(kBandwidthTexts); }
std::vector<FieldText> PttIdTexts() { return ToVector(kPttIdTexts); }

// Empty text erases the four bytes, which decoders then read as no frequency. Any other text is
// parsed into 10 Hz units and stored as BCD, and a failed parse or write returns false.
bool EncodeFrequency(RadioModel& model, int record, int firstByte, std::string_view text) {
    if (text.empty()) {
        FillBytes(model.radioImage, record, firstByte, kFrequencyLength);
        return true;
    }
    const auto units = ParseFrequencyUnits(text);
    return units && WriteBcd(model.radioImage, record, firstByte, kFrequencyLength, *units);
}

NormalizedFrequency DecodeFrequency(const RadioImage& image, int record, int firstByte,
                                    const BandTable& bands, BandLimits which, char separator) {
    const auto units = ReadBcd(image, record, firstByte, kFrequencyLength);
    if (!units) {
        return {};
    }
    // ReadBcd yields 10 Hz units, so five decimal places give MHz: 14652000 becomes 146.52000
    // before band normalization.
    return NormalizeFrequencyValue(bands, DecimalNumber::FromScaled(*units, 5), which, separator);
}

void EncodeShift(RadioModel& model, int record, std::string_view text) {
    // Only "-" and "+" set a shift; any other text stores 0, including OFF in either language.
    const int shift = text == "-" ? kShiftMinus : text == "+" ? kShiftPlus : 0;
    WriteFlagBits(model, record, kShiftFirstBit, 2, shift);
}

std::string DecodeShift(const RadioImage& image, int record, std::uint8_t languageIndex) {
    switch (FlagBits(image, record, kShiftFirstBit, 2)) {
        case kShiftMinus:
            return "-";
        case kShiftPlus:
            return "+";
        // Both value 0 and value 3 show as OFF.
        default:
            return std::string(InLanguage(kShiftOff, languageIndex));
    }
}

void EncodeBandwidth(RadioModel& model, int record, std::string_view text) {
    // Only the first entry's text writes 0; Narrow, or any text not recognized, writes 1.
    WriteFlagBits(model, record, kNarrowBit, 1, !Means(text, kBandwidthTexts[0]));
}

std::string DecodeBandwidth(const RadioImage& image, int record, std::uint8_t languageIndex) {
    return DecodeFlag(image, record, kNarrowBit, kBandwidthTexts, languageIndex);
}

void EncodePower(RadioModel& model, int record, std::string_view text) {
    // High writes 0; Low, or any other text, sets the low-power bit.
    WriteFlagBits(model, record, kLowPowerBit, 1, !Means(text, kPowerTexts[0]));
}

std::string DecodePower(const RadioImage& image, int record, std::uint8_t languageIndex) {
    return DecodeFlag(image, record, kLowPowerBit, kPowerTexts, languageIndex);
}

void EncodeScanAdd(RadioModel& model, int record, std::string_view text) {
    // Del writes 0; Add, or any other text, sets the scan-add bit.
    WriteFlagBits(model, record, kScanAddBit, 1, !Means(text, kScanAddTexts[0]));
}

std::string DecodeScanAdd(const RadioImage& image, int record, std::uint8_t languageIndex) {
    return DecodeFlag(image, record, kScanAddBit, kScanAddTexts, languageIndex);
}

void EncodePttId(RadioModel& model, int record, std::string_view text) {
    // Off, BOT and EOT match values 0-2; Both, and any text that matches none of them, falls
    // through to 3.
    int value = 3;
    for (int i = 0; i < 3; ++i) {
        if (Means(text, kPttIdTexts[i])) {
            value = i;
            break;
        }
    }
    WriteFlagBits(model, record, kPttIdFirstBit, 2, value);
}

std::string DecodePttId(const RadioImage& image, int record, std::uint8_t languageIndex) {
    return std::string(
        InLanguage(kPttIdTexts[FlagBits(image, record, kPttIdFirstBit, 2)], languageIndex));
}

void EncodeSignalCode(RadioModel& model, int record, std::string_view text) {
    // The leading number is rounded to a whole number and stored one lower, so "15" writes 14 and
    // "1" writes 0.
    const std::int64_t value = RoundDecimal(ParseLeadingNumber(text), 0);
    model.radioImage.Set(record, kSignalCodeByte, static_cast<std::uint8_t>(value - 1));
}

std::string DecodeSignalCode(const RadioImage& image, int record) {
    int v = image.At(record, kSignalCodeByte);
    // Stored values above 14, such as an erased 0xFF, show as "1", so the text stays within
    // "1"-"15".
    if (v > 14) {
        v = 0;
    }
    return std::to_string(v + 1);
}

bool EncodeChannelName(RadioModel& model, int channel, std::string_view text) {
    // Names are packed seven bytes per channel in one table starting at (channel - 1) * 7; channel
    // 3's name starts at byte 14.
    return WritePaddedText(model.radioImage, kNameTableRecord, NameOffset(channel), kNameLength, text);
}

std::string DecodeChannelName(const RadioImage& image, int channel) {
    return ReadPaddedText(image, kNameTableRecord, NameOffset(channel), kNameLength);
}

ChannelRefresh RefreshAllChannels(const RadioImage& image, const BandTable& bands,
                                  std::uint8_t languageIndex, char separator) {
    ChannelRefresh refresh;
    // The rows are sized to 128 up front, so every channel has a row; a skipped channel keeps
    // empty cells and used stays false.
    refresh.rows.resize(kChannelCount);
    for (int n = 1; n <= kChannelCount; ++n) {
        ChannelRow& row = refresh.rows[static_cast<std::size_t>(n - 1)];
        row[GridColumn::kChannel] = std::to_string(n);
        const NormalizedFrequency rx =
            DecodeFrequency(image, n, kRxFrequencyByte, bands, BandLimits::kReceive, separator);
        // Each clamped frequency adds one, receive and transmit counted separately, so one channel
        // can add two.
        refresh.clampedCount += rx.clamped ? 1 : 0;
        // A channel counts as used only when its receive text is present and not numerically zero;
        // otherwise every cell except its number stays empty.
        if (rx.text.empty() || CompareDecimal(ParseLeadingNumber(rx.text), 0) == 0) {
            continue;
        }
        row.used = true;
        row[GridColumn::kRxFrequency] = rx.text;
        row[GridColumn::kDecode] = DecodeTone(image, n, kDecodeToneByte, languageIndex, separator);
        const NormalizedFrequency tx =
            DecodeFrequency(image, n, kTxFrequencyByte, bands, BandLimits::kReceive, separator);
        refresh.clampedCount += tx.clamped ? 1 : 0;
        // Without a transmit frequency, the TX Freq and Encode cells stay empty while the
        // remaining cells still fill.
        if (!tx.text.empty()) {
            row[GridColumn::kTxFrequency] = tx.text;
            row[GridColumn::kEncode] = DecodeTone(image, n, kEncodeToneByte, languageIndex, separator);
        }
        row[GridColumn::kTxPower] = DecodePower(image, n, languageIndex);
        row[GridColumn::kScanAdd] = DecodeScanAdd(image, n, languageIndex);
        row[GridColumn::kBandwidth] = DecodeBandwidth(image, n, languageIndex);
        row[GridColumn::kSignalCode] = DecodeSignalCode(image, n);
        row[GridColumn::kPttId] = DecodePttId(image, n, languageIndex);
        row[GridColumn::kName] = DecodeChannelName(image, n);
        row[GridColumn::kMore] = std::string(kMoreButton);
    }
    return refresh;
}

ChannelRefresh RefreshAllChannels(const RadioModel& model) {
    return RefreshAllChannels(model.radioImage, model.bands, model.languageIndex,
                              model.decimalSeparator);
}

void EraseEmptyChannels(RadioImage& image, const ChannelRows& rows) {
    // The loop stops at the shorter of 128 and rows.size(), so a short rows vector leaves the
    // higher channels untouched.
    for (int n = 1; n <= kChannelCount && n <= static_cast<int>(rows.size()); ++n) {
        const ChannelRow& row = rows[static_cast<std::size_t>(n - 1)];
        if (!row.used) {
            image.FillRecord(n, kErased);
        } else if (row[GridColumn::kTxFrequency].empty()) {
            FillBytes(image, n, kTxFrequencyByte, kFrequencyLength);
            // Bytes 10-11 hold the encode tone, which the grid shows blank together with TX Freq.
            FillBytes(image, n, kEncodeToneByte, 2);
        }
    }
}

}  // namespace rqm47
