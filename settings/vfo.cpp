#include "settings/vfo.h"

#include <algorithm>

#include "model/channel_codec.h"
#include "model/image_bytes.h"
#include "model/number_text.h"
#include "model/tone.h"
#include "settings/field_codec.h"

namespace rqm47 {
namespace {

constexpr int kPowerBit = 4;
constexpr int kBandwidthBit = 5;
constexpr int kShiftBit = 6;

const ImageField& TableField(VfoSide side, vfo::Field field) {
    return (side == VfoSide::kA ? vfo::kSideA : vfo::kSideB)[static_cast<std::size_t>(field)];
}

// The offset bytes read as the list reads them: the eight hexadecimal digits' leading decimal
// digits as a number of 10 Hz (FF FF FF FF reads as 0).
std::int64_t OffsetUnitsOf(const std::array<std::uint8_t, 4>& bytes) {
    std::int64_t units = 0;
    for (const std::uint8_t b : bytes) {
        for (const int nibble : {b >> 4, b & 0x0F}) {
            if (nibble > 9) {
                return units;
            }
            units = units * 10 + nibble;
        }
    }
    return units;
}

std::array<std::uint8_t, 4> OffsetBytes(const RadioImage& image, VfoSide side) {
    std::array<std::uint8_t, 4> bytes{};
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<std::size_t>(i)] = image.At(VfoStepRecord(side), kVfoOffsetByte + i);
    }
    return bytes;
}

// The exact value of a typed number, or nothing: with a point as typed, otherwise by the
// locale's separator.
std::optional<DecimalNumber> TypedNumber(std::string_view text, char separator) {
    if (text.find('.') != std::string_view::npos) {
        return ParseLocaleNumber(text, '.');
    }
    return ParseLocaleNumber(text, separator);
}

std::string ClampValue(const RadioModel& model, DecimalNumber f, int band) {
    const std::size_t i = 2 * static_cast<std::size_t>(band);
    const std::int64_t high = model.bands.high[i];
    const std::int64_t low = model.bands.low[i];
    if (f.huge || CompareDecimal(f, high) > 0) {
        f = DecimalNumber::FromScaled(high * kUnitsPerMHz - 500, 5);
    } else if (CompareDecimal(f, low) < 0) {
        f = DecimalNumber::FromScaled(low * kUnitsPerMHz, 5);
    }
    return NormalizeFrequencyValue(model.bands, f, BandLimits::kReceive, model.decimalSeparator).text;
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// A tone as the command line takes it: an entry of the tone list in either language (letter
// case ignored), or a CTCSS number of 60.0-259.9 Hz with at most one decimal.
std::optional<std::string> ParseTone(const RadioModel& model, std::string_view text) {
    RadioModel english = model;
    english.languageIndex = 0;
    RadioModel chinese = model;
    chinese.languageIndex = 1;
    const std::vector<std::string> lists[] = {ToneList(english), ToneList(chinese)};
    for (const auto& list : lists) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (SameIgnoringCase(list[i], text)) {
                return ToneList(model)[i];
            }
        }
    }
    const auto number = ParseLocaleNumber(text, '.');
    if (!number || number->negative || number->huge || number->tail ||
        number->units % (kDecimalUnit / 10) != 0 ||
        CompareDecimal(*number, 600, 1) < 0 || CompareDecimal(*number, 2599, 1) > 0) {
        return std::nullopt;
    }
    return NormalizeTone(model, text, ToneList(model).front());
}

}  // namespace

int VfoBand(const RadioImage& image, VfoSide side) {
    return ReadImageBits(image, kOptionsRecord, SideIndex(side), kVfoBandBit, 1);
}

void SetVfoBand(RadioImage& image, VfoSide side, int band) {
    WriteImageBits(image, kOptionsRecord, SideIndex(side), kVfoBandBit, 1, band);
}

std::string ClampToBand(const RadioModel& model, std::string_view text, int band) {
    const auto number = TypedNumber(text, model.decimalSeparator);
    const std::size_t i = 2 * static_cast<std::size_t>(band);
    if (!number) {
        return FormatFrequency(model.bands.low[i] * kUnitsPerMHz, model.decimalSeparator);
    }
    return ClampValue(model, *number, band);
}

std::string DerivedTxFrequency(const RadioModel& model, std::string_view rxFrequency, int duplex,
                               std::int64_t offsetUnits, int band) {
    if (rxFrequency.empty()) {
        return {};
    }
    auto rx = ParseFrequencyUnits(rxFrequency);
    if (!rx) {
        rx = ParseFrequencyUnits(ClampToBand(model, rxFrequency, band));
    }
    std::int64_t tx = *rx;
    if (duplex == 2) {
        tx += offsetUnits;
    } else if (duplex == 1) {
        tx -= offsetUnits;
    }
    return ClampValue(model, DecimalNumber::FromScaled(tx, 5), band);
}

std::int64_t PanelOffsetUnits(const VfoPanel& panel) {
    return panel.keptOffset ? OffsetUnitsOf(*panel.keptOffset) : panel.offset * kVfoOffsetStep;
}

VfoPanel DecodeVfoSide(const RadioModel& model, VfoSide side, int band) {
    const RadioImage& image = model.radioImage;
    const int r = VfoRecord(side, band);
    const int s = VfoStepRecord(side);
    VfoPanel p;
    p.band = band;
    p.frequency = DecodeFrequency(image, r, kRxFrequencyByte, model.bands, BandLimits::kReceive,
                                  model.decimalSeparator)
                      .text;
    p.power = ReadImageBits(image, r, kFlagsByte, kPowerBit, 1);
    p.rxTone = DecodeTone(image, r, kDecodeToneByte, model.languageIndex, model.decimalSeparator);
    p.txTone = DecodeTone(image, r, kEncodeToneByte, model.languageIndex, model.decimalSeparator);
    p.bandwidth = ReadImageBits(image, r, kFlagsByte, kBandwidthBit, 1);
    const int step = image.At(s, kVfoStepByte);
    p.step = step < kVfoStepCount ? step : 0;
    const int shift = ReadImageBits(image, r, kFlagsByte, kShiftBit, 2);
    p.duplex = shift == 3 ? 0 : shift;
    const auto bytes = OffsetBytes(image, side);
    const std::int64_t units = OffsetUnitsOf(bytes);
    p.offset = static_cast<int>(std::min<std::int64_t>(units / kVfoOffsetStep, kVfoOffsetCount - 1));
    if (ReadBcd(image, s, kVfoOffsetByte, 4) != p.offset * kVfoOffsetStep) {
        p.keptOffset = bytes;
    }
    const int code = image.At(r, kSignalCodeByte);
    p.signalCode = code > 14 ? 0 : code;
    return p;
}

VfoPanels DecodeVfoSides(const RadioModel& model, std::array<int, 2> bands) {
    return {DecodeVfoSide(model, VfoSide::kA, bands[0]), DecodeVfoSide(model, VfoSide::kB, bands[1])};
}

void EncodeVfoSide(RadioModel& model, VfoSide side, const VfoPanel& panel) {
    RadioImage& image = model.radioImage;
    const int r = VfoRecord(side, panel.band);
    const int s = VfoStepRecord(side);
    // The box holds a normalised text once left; a text that never was (set from outside) is
    // limited to the band first.
    std::string rx = panel.frequency;
    if (!rx.empty() && !ParseFrequencyUnits(rx)) {
        rx = ClampToBand(model, rx, panel.band);
    }
    EncodeFrequency(model, r, kRxFrequencyByte, rx);
    WriteImageBits(image, r, kFlagsByte, kPowerBit, 1, panel.power);
    const std::string off = ToneList(model).front();
    EncodeTone(model, r, kDecodeToneByte, NormalizeTone(model, panel.rxTone, off));
    EncodeTone(model, r, kEncodeToneByte, NormalizeTone(model, panel.txTone, off));
    WriteImageBits(image, r, kFlagsByte, kBandwidthBit, 1, panel.bandwidth);
    image.Set(s, kVfoStepByte, static_cast<std::uint8_t>(panel.step));
    WriteImageBits(image, r, kFlagsByte, kShiftBit, 2, panel.duplex);
    if (panel.keptOffset) {
        for (int i = 0; i < 4; ++i) {
            image.Set(s, kVfoOffsetByte + i, (*panel.keptOffset)[static_cast<std::size_t>(i)]);
        }
    } else {
        WriteBcd(image, s, kVfoOffsetByte, 4, panel.offset * kVfoOffsetStep);
    }
    image.Set(r, kSignalCodeByte, static_cast<std::uint8_t>(panel.signalCode));
    EncodeFrequency(model, r, kTxFrequencyByte,
                    DerivedTxFrequency(model, rx, panel.duplex, PanelOffsetUnits(panel), panel.band));
}

VfoPanels OpenVfoSides(const RadioModel& model) {
    return DecodeVfoSides(model, {VfoBand(model.radioImage, VfoSide::kA),
                                  VfoBand(model.radioImage, VfoSide::kB)});
}

void SwitchVfoBand(RadioModel& model, VfoPanels& panels, VfoSide side, int band) {
    if (panels[static_cast<std::size_t>(SideIndex(side))].band == band) {
        return;
    }
    EncodeVfoSide(model, VfoSide::kA, panels[0]);
    EncodeVfoSide(model, VfoSide::kB, panels[1]);
    panels[static_cast<std::size_t>(SideIndex(side))].band = band;
    panels = DecodeVfoSides(model, {panels[0].band, panels[1].band});
}

void CloseVfoSides(RadioModel& model, const VfoPanels& panels) {
    SetVfoBand(model.radioImage, VfoSide::kA, panels[0].band);
    SetVfoBand(model.radioImage, VfoSide::kB, panels[1].band);
    EncodeVfoSide(model, VfoSide::kA, panels[0]);
    EncodeVfoSide(model, VfoSide::kB, panels[1]);
}

void ApplyVfoDefaults(RadioModel& model, VfoPanels& panels) {
    const auto defaults = [&model](VfoPanel& p, VfoSide side) {
        p.power = 0;
        p.rxTone = p.txTone = ToneList(model).front();
        p.bandwidth = 0;
        p.step = 0;
        p.duplex = 0;
        p.SetOffset(static_cast<int>(TableField(side, vfo::kOffset).defaultNumber / kVfoOffsetStep));
        p.signalCode = 0;
    };
    SwitchVfoBand(model, panels, VfoSide::kA, kVhf);
    defaults(panels[0], VfoSide::kA);
    SwitchVfoBand(model, panels, VfoSide::kB, kUhf);
    defaults(panels[1], VfoSide::kB);
}

namespace vfo {

std::string OffsetText(int position, char separator) {
    return FormatFixed(position * (kVfoOffsetStep / 1000), 2, separator);
}

std::optional<KeyOf> FindKey(std::string_view key) {
    for (const VfoSide side : {VfoSide::kA, VfoSide::kB}) {
        for (int f = 0; f < kFieldCount; ++f) {
            if (TableField(side, static_cast<Field>(f)).key == key) {
                return KeyOf{side, static_cast<Field>(f)};
            }
        }
    }
    return std::nullopt;
}

std::string FieldText(const VfoPanel& panel, Field field) {
    const ImageField& f = TableField(VfoSide::kA, field);
    switch (field) {
        case kBand:
            return EntryText(f, panel.band, 0);
        case kFrequency:
            return panel.frequency;
        case kPower:
            return EntryText(f, panel.power, 0);
        case kRxTone:
            return panel.rxTone;
        case kTxTone:
            return panel.txTone;
        case kBandwidth:
            return EntryText(f, panel.bandwidth, 0);
        case kStep:
            return EntryText(f, panel.step, 0);
        case kDuplex:
            return EntryText(f, panel.duplex, 0);
        case kOffset:
            return OffsetText(panel.offset, '.');
        case kSignalCode:
            return std::to_string(panel.signalCode + 1);
        case kFieldCount:
            break;
    }
    return {};
}

}  // namespace vfo

std::string VfoAcceptedValues(vfo::Field field) {
    switch (field) {
        case vfo::kFrequency:
            return "a frequency in MHz (limited to the side's band)";
        case vfo::kRxTone:
        case vfo::kTxTone:
            return "None, a CTCSS tone 60.0-259.9 or a DCS code such as D023N or D023I";
        case vfo::kOffset:
            return "0.00-99.95 (MHz, in steps of 0.05)";
        default:
            return AcceptedValues(TableField(VfoSide::kA, field));
    }
}

std::optional<std::string> SetVfoSide(RadioModel& model, VfoSide side,
                                      std::span<const VfoChange> changes) {
    RadioModel changed = model;
    bool given[vfo::kFieldCount] = {};
    int band = VfoBand(model.radioImage, side);
    for (const VfoChange& c : changes) {
        const ImageField& field = TableField(side, c.field);
        if (given[c.field]) {
            return std::string(field.key) + " is given twice";
        }
        given[c.field] = true;
        if (c.field == vfo::kBand) {
            const auto value = ParseValue(field, c.value);
            if (!value) {
                return std::string(field.key) + ": '" + c.value + "' is not accepted; it takes " +
                       VfoAcceptedValues(c.field);
            }
            band = static_cast<int>(value->number);
        }
    }
    // Only the record of the band set is read and written: the other band's stays as stored.
    VfoPanel p = DecodeVfoSide(changed, side, band);
    for (const VfoChange& c : changes) {
        const ImageField& field = TableField(side, c.field);
        const auto refuse = [&field, &c]() -> std::optional<std::string> {
            return std::string(field.key) + ": '" + c.value + "' is not accepted; it takes " +
                   VfoAcceptedValues(c.field);
        };
        if (c.field == vfo::kRxTone || c.field == vfo::kTxTone) {
            const auto tone = ParseTone(changed, c.value);
            if (!tone) {
                return refuse();
            }
            (c.field == vfo::kRxTone ? p.rxTone : p.txTone) = *tone;
            continue;
        }
        const auto value = ParseValue(field, c.value);
        if (!value || value->number == kNoNumber) {
            return refuse();
        }
        const int n = static_cast<int>(value->number);
        switch (c.field) {
            case vfo::kFrequency:
                p.frequency = ClampToBand(changed, FormatFrequency(value->number, '.'), band);
                break;
            case vfo::kPower:
                p.power = n;
                break;
            case vfo::kBandwidth:
                p.bandwidth = n;
                break;
            case vfo::kStep:
                p.step = n;
                break;
            case vfo::kDuplex:
                p.duplex = n;
                break;
            case vfo::kOffset:
                if (value->number % kVfoOffsetStep != 0) {
                    return refuse();
                }
                p.SetOffset(static_cast<int>(value->number / kVfoOffsetStep));
                break;
            case vfo::kSignalCode:
                p.signalCode = n;
                break;
            default:
                break;
        }
    }
    SetVfoBand(changed.radioImage, side, band);
    EncodeVfoSide(changed, side, p);
    model = std::move(changed);
    return std::nullopt;
}

}  // namespace rqm47
