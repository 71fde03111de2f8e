/*
 * Converts channel tones between display text and the two bytes the radio image stores for each
 * tone. ToneList builds the selectable texts. EncodeTone packs a text as a low byte at (record,
 * byte) and a high byte after it, with the kind in the high byte's top two bits. DecodeTone
 * unpacks those bytes and runs the result through the same normalisation NormalizeTone gives typed
 * text. The language index picks the off text, and the separator character sets the decimal mark.
 */
#include "model/tone.h"

#include "model/catalogue.h"
#include "model/number_text.h"
#include "model/text_util.h"

namespace rqm47 {
namespace {

// EncodeTone recognises the off text of either language by its first character alone, so any text
// starting with one of these is written as erased.
constexpr std::string_view kOffEnglishInitial = "N";
constexpr std::string_view kOffChineseInitial = "无";
// Clamp range for typed CTCSS values, in tenths of a hertz: 60.0 to 259.9.
constexpr std::int64_t kMinCtcssTenths = 600;
constexpr std::int64_t kMaxCtcssTenths = 2599;

std::string_view OffText(std::uint8_t languageIndex) {
    return CatalogueText(TextId::kNone, languageIndex);
}

// The numeric value of a single character as typed: its digit, or 0.
int DigitValue(std::string_view character) {
    // Any other character, such as the separator or a polarity letter, counts as 0.
    return character.size() == 1 && character[0] >= '0' && character[0] <= '9'
               ? character[0] - '0'
               : 0;
}

// Maps 0-9 to '0'-'9'; nibbles 10-15 give the non-digit characters that follow '9' in ASCII.
char NibbleCharacter(int nibble) { return static_cast<char>(0x30 + nibble); }

std::string NormalizeToneText(std::string_view text, std::string_view fallback,
                              std::uint8_t languageIndex, char separator) {
    const std::vector<std::string_view> chars = SplitCharacters(text);
    if (chars.empty() || chars.front() != "D") {
        const std::string_view off = OffText(languageIndex);
        if (text.empty() || text == off) {
            return std::string(off);
        }
        DecimalNumber x;
        if (text.find(',') != std::string_view::npos) {
            // A text with a comma is read with the model's separator; one that fails to parse
            // falls back to a default DecimalNumber.
            x = ParseLocaleNumber(text, separator).value_or(DecimalNumber{});
        } else {
            x = ParseLeadingNumber(text);
        }
        std::int64_t tenths;
        // CompareDecimal with scale 1 treats the bound as tenths: "88.46" rounds to 885 and shows
        // as "88.5", while "30" clamps to 600 and shows as "60.0".
        if (CompareDecimal(x, kMinCtcssTenths, 1) < 0) {
            tenths = kMinCtcssTenths;
        } else if (CompareDecimal(x, kMaxCtcssTenths, 1) > 0) {
            tenths = kMaxCtcssTenths;
        } else {
            tenths = RoundDecimal(x, 1);
        }
        return FormatFixed(tenths, 1, separator);
    }
    // Only chars[1..3] and the last character are used, so anything between them is dropped, e.g.
    // "D0231N" gives "D023N".
    if (chars.size() < 5) {
        return std::string(fallback);
    }
    const std::string codeText = std::string(chars[1]) + std::string(chars[2]) + std::string(chars[3]);
    DecimalNumber code = ParseLeadingNumber(codeText);
    // Codes above 777 are capped and short values are zero-padded to three digits, e.g. "D999N"
    // gives "D777N".
    if (CompareDecimal(code, 777) > 0) {
        code = DecimalNumber::FromScaled(777, 0);
    }
    const std::int64_t value = RoundDecimal(code, 0);
    std::string digits = std::to_string(value);
    if (digits.size() < 3) {
        digits.insert(0, 3 - digits.size(), '0');
    }
    return std::string(chars.front()) + digits + std::string(chars.back());
}

}  // namespace

std::vector<std::string> ToneList(const RadioModel& model) {
    std::vector<std::string> list;
    // 1 off text + 50 CTCSS + 2 × 105 DCS = 261 entries.
    list.reserve(kToneListSize);
    list.emplace_back(OffText(model.languageIndex));
    for (int tenths : kCtcssTones) {
        list.push_back(FormatFixed(tenths, 1, model.decimalSeparator));
    }
    for (const char polarity : {'N', 'I'}) {
        for (std::string_view code : kDcsCodes) {
            list.push_back("D" + std::string(code) + polarity);
        }
    }
    return list;
}

void EncodeTone(RadioModel& model, int record, int byte, std::string_view text) {
    RadioImage& image = model.radioImage;
    const std::string_view first = FirstCharacter(text);
    // Both bytes erased mean no tone; DecodeTone reads a 0xFF high byte as off.
    if (first == kOffEnglishInitial || first == kOffChineseInitial) {
        image.Set(record, byte, kErased);
        image.Set(record, byte + 1, kErased);
        return;
    }
    std::vector<std::string_view> chars = SplitCharacters(text);
    // Positions past the end read as 0, so a short text still yields both bytes.
    const auto digit = [&chars](std::size_t i) { return i < chars.size() ? DigitValue(chars[i]) : 0; };
    int high;
    int low;
    if (first == "D") {
        const bool normal = chars.back() == "N";
        // The high byte holds the kind in its top bits (0x80 normal, 0xC0 inverted) plus the first
        // code digit, and the low byte holds the other two as nibbles; "D754I" gives high 0xC7,
        // low 0x54.
        high = (normal ? 0x80 : 0xC0) + digit(1);
        low = digit(2) * 16 + digit(3);
    } else {
        // A CTCSS text below 100 Hz is one character shorter. Padding it puts the separator at
        // index 3, which is skipped, so the four digits pack as BCD tenths: "88.5" becomes
        // "088.5", giving high 0x08 and low 0x85.
        if (chars.size() == 4) {
            chars.insert(chars.begin(), "0");
        }
        high = digit(0) * 16 + digit(1);
        low = digit(2) * 16 + digit(4);
    }
    image.Set(record, byte, static_cast<std::uint8_t>(low));
    image.Set(record, byte + 1, static_cast<std::uint8_t>(high));
}

std::string DecodeTone(const RadioImage& image, int record, int byte, std::uint8_t languageIndex,
                       char separator) {
    const std::uint8_t low = image.At(record, byte);
    const std::uint8_t high = image.At(record, byte + 1);
    // The top two bits give the kind: 0 CTCSS, 1 off, 2 DCS normal, 3 DCS inverted.
    const int type = high >> 6;
    if (high == 0xFF || type == 1) {
        return std::string(OffText(languageIndex));
    }
    std::string text;
    if (type == 0) {
        // The four nibbles as characters, e.g. high 0x08 and low 0x85 give "0885", which is 885
        // tenths and shows as "88.5".
        const std::string digits{NibbleCharacter(high >> 4), NibbleCharacter(high & 0x0F),
                                 NibbleCharacter(low >> 4), NibbleCharacter(low & 0x0F)};
        // The leading decimal digits are the tone in tenths of a hertz.
        const DecimalNumber tenths = ParseLeadingNumber(digits);
        text = FormatFixed(RoundDecimal(tenths, 0), 1, separator);
    } else {
        // The high byte's low nibble and both nibbles of the low byte are the three code digits.
        text = {'D', NibbleCharacter(high & 0x0F), NibbleCharacter(low >> 4),
                NibbleCharacter(low & 0x0F), type == 2 ? 'N' : 'I'};
    }
    // Normalising clamps stored CTCSS values into 60.0-259.9 and caps DCS codes at 777, so decoded
    // text takes the same form as typed text.
    return NormalizeToneText(text, OffText(languageIndex), languageIndex, separator);
}

std::string NormalizeTone(const RadioModel& model, std::string_view text, std::string_view fallback) {
    return NormalizeToneText(text, fallback, model.languageIndex, model.decimalSeparator);
}

}  // namespace rqm47
