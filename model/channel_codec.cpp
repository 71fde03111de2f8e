#include "model/channel_codec.h"

#include "model/frequency.h"
#include "model/image_bytes.h"
#include "model/tone.h"

namespace rqm47 {
namespace {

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

std::string_view InLanguage(const FieldText& t, std::uint8_t languageIndex) {
    return languageIndex == 0 ? t.english : t.chinese;
}

bool Means(std::string_view text, const FieldText& t) {
    return text == t.english || text == t.chinese;
}

int FlagBits(const RadioModel& model, int record, int firstBit, int count) {
    return ReadImageBits(model.radioImage, record, kFlagsByte, firstBit, count);
}

void WriteFlagBits(RadioModel& model, int record, int firstBit, int count, int value) {
    WriteImageBits(model.radioImage, record, kFlagsByte, firstBit, count, value);
}

std::string DecodeFlag(const RadioModel& model, int record, int bit, const FieldText (&texts)[2]) {
    return std::string(InLanguage(texts[FlagBits(model, record, bit, 1)], model.languageIndex));
}

std::vector<FieldText> ToVector(std::span<const FieldText> texts) {
    return {texts.begin(), texts.end()};
}

}  // namespace

std::vector<FieldText> PowerTexts() { return ToVector(kPowerTexts); }
std::vector<FieldText> ScanAddTexts() { return ToVector(kScanAddTexts); }
std::vector<FieldText> BandwidthTexts() { return ToVector(kBandwidthTexts); }
std::vector<FieldText> PttIdTexts() { return ToVector(kPttIdTexts); }

bool EncodeFrequency(RadioModel& model, int record, int firstByte, std::string_view text) {
    if (text.empty()) {
        FillBytes(model.radioImage, record, firstByte, kFrequencyLength);
        return true;
    }
    const auto units = ParseFrequencyUnits(text);
    return units && WriteBcd(model.radioImage, record, firstByte, kFrequencyLength, *units);
}

std::string DecodeFrequency(RadioModel& model, int record, int firstByte) {
    const auto units = ReadBcd(model.radioImage, record, firstByte, kFrequencyLength);
    if (!units) {
        return {};
    }
    return NormalizeFrequencyValue(model, DecimalNumber::FromScaled(*units, 5));
}

void EncodeShift(RadioModel& model, int record, std::string_view text) {
    const int shift = text == "-" ? kShiftMinus : text == "+" ? kShiftPlus : 0;
    WriteFlagBits(model, record, kShiftFirstBit, 2, shift);
}

std::string DecodeShift(const RadioModel& model, int record) {
    switch (FlagBits(model, record, kShiftFirstBit, 2)) {
        case kShiftMinus:
            return "-";
        case kShiftPlus:
            return "+";
        default:
            return std::string(InLanguage(kShiftOff, model.languageIndex));
    }
}

void EncodeBandwidth(RadioModel& model, int record, std::string_view text) {
    WriteFlagBits(model, record, kNarrowBit, 1, !Means(text, kBandwidthTexts[0]));
}

std::string DecodeBandwidth(const RadioModel& model, int record) {
    return DecodeFlag(model, record, kNarrowBit, kBandwidthTexts);
}

void EncodePower(RadioModel& model, int record, std::string_view text) {
    WriteFlagBits(model, record, kLowPowerBit, 1, !Means(text, kPowerTexts[0]));
}

std::string DecodePower(const RadioModel& model, int record) {
    return DecodeFlag(model, record, kLowPowerBit, kPowerTexts);
}

void EncodeScanAdd(RadioModel& model, int record, std::string_view text) {
    WriteFlagBits(model, record, kScanAddBit, 1, !Means(text, kScanAddTexts[0]));
}

std::string DecodeScanAdd(const RadioModel& model, int record) {
    return DecodeFlag(model, record, kScanAddBit, kScanAddTexts);
}

void EncodePttId(RadioModel& model, int record, std::string_view text) {
    int value = 3;
    for (int i = 0; i < 3; ++i) {
        if (Means(text, kPttIdTexts[i])) {
            value = i;
            break;
        }
    }
    WriteFlagBits(model, record, kPttIdFirstBit, 2, value);
}

std::string DecodePttId(const RadioModel& model, int record) {
    return std::string(
        InLanguage(kPttIdTexts[FlagBits(model, record, kPttIdFirstBit, 2)], model.languageIndex));
}

void EncodeSignalCode(RadioModel& model, int record, std::string_view text) {
    const std::int64_t value = RoundDecimal(ParseLeadingNumber(text), 0);
    model.radioImage.Set(record, kSignalCodeByte, static_cast<std::uint8_t>(value - 1));
}

std::string DecodeSignalCode(const RadioModel& model, int record) {
    int v = model.radioImage.At(record, kSignalCodeByte);
    if (v > 14) {
        v = 0;
    }
    return std::to_string(v + 1);
}

bool EncodeChannelName(RadioModel& model, int channel, std::string_view text) {
    return WritePaddedText(model.radioImage, kNameTableRecord, NameOffset(channel), kNameLength, text);
}

std::string DecodeChannelName(const RadioModel& model, int channel) {
    return ReadPaddedText(model.radioImage, kNameTableRecord, NameOffset(channel), kNameLength);
}

std::vector<ChannelRow> RefreshAllChannels(RadioModel& model) {
    std::vector<ChannelRow> rows(kChannelCount);
    for (int n = 1; n <= kChannelCount; ++n) {
        ChannelRow& row = rows[static_cast<std::size_t>(n - 1)];
        row[GridColumn::kChannel] = std::to_string(n);
        const std::string rx = DecodeFrequency(model, n, kRxFrequencyByte);
        if (rx.empty() || CompareDecimal(ParseLeadingNumber(rx), 0) == 0) {
            model.radioImage.FillRecord(n, kErased);
            continue;
        }
        row.used = true;
        row[GridColumn::kRxFrequency] = rx;
        row[GridColumn::kDecode] = DecodeTone(model, n, kDecodeToneByte);
        const std::string tx = DecodeFrequency(model, n, kTxFrequencyByte);
        if (tx.empty()) {
            for (int b : {4, 5, 6, 7, kEncodeToneByte, kEncodeToneByte + 1}) {
                model.radioImage.Set(n, b, kErased);
            }
        } else {
            row[GridColumn::kTxFrequency] = tx;
            row[GridColumn::kEncode] = DecodeTone(model, n, kEncodeToneByte);
        }
        row[GridColumn::kTxPower] = DecodePower(model, n);
        row[GridColumn::kScanAdd] = DecodeScanAdd(model, n);
        row[GridColumn::kBandwidth] = DecodeBandwidth(model, n);
        row[GridColumn::kSignalCode] = DecodeSignalCode(model, n);
        row[GridColumn::kPttId] = DecodePttId(model, n);
        row[GridColumn::kName] = DecodeChannelName(model, n);
        row[GridColumn::kMore] = std::string(kMoreButton);
    }
    return rows;
}

}  // namespace rqm47
