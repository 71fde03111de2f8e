/*
 * Reads and writes a channel's option-signal type in the high nibble of its signal-code byte, and
 * lists the types each model variant offers. The kOptionSignals table links each enum value to its
 * bit. Decoding searches the table by bits, but BitsOf indexes it by the enum's number, so its
 * rows must stay in enum order.
 */
#include "model/option_signal.h"

#include <array>

#include "model/catalogue.h"
#include "model/channel_codec.h"

namespace rqm47 {
namespace {

constexpr int kPanelByte = 15;
constexpr std::uint8_t kTypeMask = 0xF0;

struct OptionSignalInfo {
    OptionSignal type;
    std::uint8_t bits;
};

constexpr std::array<OptionSignalInfo, 5> kOptionSignals{{
    {OptionSignal::kNone, 0x00},
    {OptionSignal::kMsk, 0x10},
    {OptionSignal::kDtmf, 0x20},
    {OptionSignal::kTwoTone, 0x40},
    {OptionSignal::kFiveTone, 0x80},
}};

std::uint8_t BitsOf(OptionSignal type) {
    return kOptionSignals.at(static_cast<std::size_t>(type)).bits;
}

}  // namespace

std::vector<OptionSignal> OptionSignalsFor(char modelVariant) {
    std::vector<OptionSignal> types{OptionSignal::kNone, OptionSignal::kMsk};
    if (modelVariant == '1') {
        types.push_back(OptionSignal::kDtmf);
    } else if (modelVariant == '2') {
        types.push_back(OptionSignal::kTwoTone);
        types.push_back(OptionSignal::kFiveTone);
    }
    return types;
}

std::string OptionSignalText(OptionSignal type, int languageIndex) {
    switch (type) {
        case OptionSignal::kNone:
            return std::string(CatalogueText(TextId::kNone, languageIndex));
        case OptionSignal::kMsk:
            return "MSK";
        case OptionSignal::kDtmf:
            return "DTMF";
        case OptionSignal::kTwoTone:
            return std::string(CatalogueText(TextId::kTwoTone, languageIndex));
        case OptionSignal::kFiveTone:
            return std::string(CatalogueText(TextId::kFiveTone, languageIndex));
    }
    // Reached only for a value outside the enumerators, and it gives an empty text.
    return {};
}

OptionSignal DecodeOptionSignal(const RadioImage& image, int channel) {
    // Only an exact match of the high nibble counts. An erased byte masks to 0xF0, which matches
    // no row and so reads as None.
    const std::uint8_t bits = image.At(channel, kSignalCodeByte) & kTypeMask;
    for (const OptionSignalInfo& info : kOptionSignals) {
        if (info.bits == bits) {
            return info.type;
        }
    }
    return OptionSignal::kNone;
}

bool CommitOptionSignal(RadioModel& model, ChannelRows& rows, int channel, OptionSignal type) {
    ChannelRow& row = RowOf(rows, channel);
    // An empty channel is left untouched in both the image and the row.
    if (!row.used) {
        return false;
    }
    RadioImage& image = model.radioImage;
    // The low nibble holds the signal code itself and is kept, so only the type bits are replaced.
    const auto code = static_cast<std::uint8_t>(image.At(channel, kSignalCodeByte) & ~kTypeMask);
    image.Set(channel, kSignalCodeByte, static_cast<std::uint8_t>(code | BitsOf(type)));
    image.Set(channel, kPanelByte, 0);
    // The row's text is read back from the image, so it shows what was actually stored.
    row[GridColumn::kSignalCode] = DecodeSignalCode(image, channel);
    return true;
}

}  // namespace rqm47
