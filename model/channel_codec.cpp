#include "model/channel_codec.h"

#include "model/frequency.h"
#include "model/text_util.h"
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

constexpr std::uint8_t kShiftMask = 0xC0;
constexpr std::uint8_t kShiftMinus = 0x40;
constexpr std::uint8_t kShiftPlus = 0x80;
constexpr std::uint8_t kNarrowBit = 0x20;
constexpr std::uint8_t kLowPowerBit = 0x10;
constexpr std::uint8_t kScanAddBit = 0x04;
constexpr std::uint8_t kPttIdMask = 0x03;

std::string_view InLanguage(const FieldText& t, std::uint8_t languageIndex) {
    return languageIndex == 0 ? t.english : t.chinese;
}

bool Means(std::string_view text, const FieldText& t) {
    return text == t.english || text == t.chinese;
}

std::uint8_t Flags(const RadioModel& model, int record) {
    return model.radioImage.At(record, kFlagsByte);
}

// Sets or clears `bit` of byte 12; every other bit stays.
void WriteFlag(RadioModel& model, int record, std::uint8_t bit, bool set) {
    const std::uint8_t flags = Flags(model, record);
    model.radioImage.Set(record, kFlagsByte,
                         static_cast<std::uint8_t>(set ? flags | bit : flags & ~bit));
}

std::string DecodeFlag(const RadioModel& model, int record, std::uint8_t bit,
                       const FieldText (&texts)[2]) {
    return std::string(InLanguage(texts[(Flags(model, record) & bit) != 0 ? 1 : 0],
                                  model.languageIndex));
}

std::vector<FieldText> ToVector(std::span<const FieldText> texts) {
    return {texts.begin(), texts.end()};
}

// Single-byte code page of the radio's names: ASCII, the Windows Western range 0x80-0x9F, and
// Latin-1 above. Undefined positions map to the control character of the same value.
constexpr char16_t kHighCodePage[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t ByteToCodePoint(std::uint8_t b) {
    return b >= 0x80 && b < 0xA0 ? kHighCodePage[b - 0x80] : b;
}

int CodePointToByte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<int>(c);
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighCodePage[i] == c) {
            return 0x80 + i;
        }
    }
    return -1;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code point of one UTF-8 character, or nothing when it is not well formed.
std::optional<char32_t> DecodeUtf8Character(std::string_view ch) {
    const auto b = [&ch](std::size_t i) { return static_cast<unsigned char>(ch[i]); };
    switch (ch.size()) {
        case 1:
            return b(0) < 0x80 ? std::optional<char32_t>(b(0)) : std::nullopt;
        case 2:
            return static_cast<char32_t>(((b(0) & 0x1F) << 6) | (b(1) & 0x3F));
        case 3:
            return static_cast<char32_t>(((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) |
                                         (b(2) & 0x3F));
        case 4:
            return static_cast<char32_t>(((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) |
                                         ((b(2) & 0x3F) << 6) | (b(3) & 0x3F));
        default:
            return std::nullopt;
    }
}

}  // namespace

std::vector<FieldText> PowerTexts() { return ToVector(kPowerTexts); }
std::vector<FieldText> ScanAddTexts() { return ToVector(kScanAddTexts); }
std::vector<FieldText> BandwidthTexts() { return ToVector(kBandwidthTexts); }
std::vector<FieldText> PttIdTexts() { return ToVector(kPttIdTexts); }

bool EncodeFrequency(RadioModel& model, int record, int firstByte, std::string_view text) {
    if (text.empty()) {
        for (int i = 0; i < 4; ++i) {
            model.radioImage.Set(record, firstByte + i, kErased);
        }
        return true;
    }
    const auto units = ParseFrequencyUnits(text);
    if (!units) {
        return false;
    }
    // Eight BCD digits, most significant pair first.
    std::int64_t rest = *units;
    for (int i = 3; i >= 0; --i) {
        const int pair = static_cast<int>(rest % 100);
        rest /= 100;
        model.radioImage.Set(record, firstByte + i, static_cast<std::uint8_t>((pair / 10) * 16 + pair % 10));
    }
    return true;
}

std::string DecodeFrequency(RadioModel& model, int record, int firstByte) {
    std::int64_t units = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t b = model.radioImage.At(record, firstByte + i);
        if ((b >> 4) > 9 || (b & 0x0F) > 9) {
            return {};
        }
        units = units * 100 + (b >> 4) * 10 + (b & 0x0F);
    }
    return NormalizeFrequencyValue(model, DecimalNumber::FromScaled(units, 5));
}

void EncodeShift(RadioModel& model, int record, std::string_view text) {
    std::uint8_t flags = Flags(model, record) & ~kShiftMask;
    if (text == "-") {
        flags |= kShiftMinus;
    } else if (text == "+") {
        flags |= kShiftPlus;
    }
    model.radioImage.Set(record, kFlagsByte, flags);
}

std::string DecodeShift(const RadioModel& model, int record) {
    switch (Flags(model, record) & kShiftMask) {
        case kShiftMinus:
            return "-";
        case kShiftPlus:
            return "+";
        default:
            return std::string(InLanguage(kShiftOff, model.languageIndex));
    }
}

void EncodeBandwidth(RadioModel& model, int record, std::string_view text) {
    WriteFlag(model, record, kNarrowBit, !Means(text, kBandwidthTexts[0]));
}

std::string DecodeBandwidth(const RadioModel& model, int record) {
    return DecodeFlag(model, record, kNarrowBit, kBandwidthTexts);
}

void EncodePower(RadioModel& model, int record, std::string_view text) {
    WriteFlag(model, record, kLowPowerBit, !Means(text, kPowerTexts[0]));
}

std::string DecodePower(const RadioModel& model, int record) {
    return DecodeFlag(model, record, kLowPowerBit, kPowerTexts);
}

void EncodeScanAdd(RadioModel& model, int record, std::string_view text) {
    WriteFlag(model, record, kScanAddBit, !Means(text, kScanAddTexts[0]));
}

std::string DecodeScanAdd(const RadioModel& model, int record) {
    return DecodeFlag(model, record, kScanAddBit, kScanAddTexts);
}

void EncodePttId(RadioModel& model, int record, std::string_view text) {
    std::uint8_t value = 3;
    for (std::uint8_t i = 0; i < 3; ++i) {
        if (Means(text, kPttIdTexts[i])) {
            value = i;
            break;
        }
    }
    model.radioImage.Set(record, kFlagsByte,
                         static_cast<std::uint8_t>((Flags(model, record) & ~kPttIdMask) | value));
}

std::string DecodePttId(const RadioModel& model, int record) {
    return std::string(InLanguage(kPttIdTexts[Flags(model, record) & kPttIdMask], model.languageIndex));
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
    std::array<std::uint8_t, kNameLength> buffer;
    buffer.fill(kErased);
    const auto chars = SplitCharacters(text);
    if (chars.size() > kNameLength) {
        return false;
    }
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const auto c = DecodeUtf8Character(chars[i]);
        const int code = c ? CodePointToByte(*c) : -1;
        if (code < 0) {
            return false;
        }
        buffer[i] = static_cast<std::uint8_t>(code);
    }
    for (int i = 0; i < kNameLength; ++i) {
        model.radioImage.SetAddress(NameAddress(channel, i), buffer[static_cast<std::size_t>(i)]);
    }
    return true;
}

std::string DecodeChannelName(const RadioModel& model, int channel) {
    std::string name;
    for (int i = 0; i < kNameLength; ++i) {
        const std::uint8_t b = model.radioImage.AtAddress(NameAddress(channel, i));
        if (b != kErased) {
            AppendUtf8(name, ByteToCodePoint(b));
        }
    }
    return name;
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
