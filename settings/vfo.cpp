/*
 * Moves the two VFO sides between the image and editable panels, and serves them to the command
 * line as key values. Each side has a band bit in the options record, a record per band with its
 * frequency, tones, flags and signal code, and a step record that both bands share, holding the
 * step and the offset. DecodeVfoSide reads a panel from one band's record and EncodeVfoSide writes
 * it back, deriving the transmit frequency. SwitchVfoBand and CloseVfoSides order those calls so
 * edits survive a band change. SetVfoSide checks key-value changes first and only then writes them
 * through a panel.
 */
#include "settings/vfo.h"

#include <algorithm>

#include "model/channel_codec.h"
#include "model/image_bytes.h"
#include "model/number_text.h"
#include "model/tone.h"
#include "settings/field_codec.h"

namespace rqm47 {
namespace {

// Bit positions within kFlagsByte of a band record; the shift uses two bits, 6 and 7.
constexpr int kPowerBit = 4;
constexpr int kBandwidthBit = 5;
constexpr int kShiftBit = 6;

// Each side has its own table indexed by the Field enumeration, so a side's keys and byte places
// come from there.
const ImageField& TableField(VfoSide side, vfo::Field field) {
    return (side == VfoSide::kA ? vfo::kSideA : vfo::kSideB)[static_cast<std::size_t>(field)];
}

// The offset bytes read as the list reads them: the eight hexadecimal digits' leading decimal
// digits as a number of 10 Hz (FF FF FF FF reads as 0).
std::int64_t OffsetUnitsOf(const std::array<std::uint8_t, 4>& bytes) {
    // Example: bytes 12 3F FF FF give the digits 1, 2 and 3, then the F stops the reading, giving
    // 123.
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
    // So "145.5" reads even where the separator is ',', while "145,5" reads only where it is ','.
    if (text.find('.') != std::string_view::npos) {
        return ParseLocaleNumber(text, '.');
    }
    return ParseLocaleNumber(text, separator);
}

// Limits are the whole-MHz entries at 2 × band. An oversized value, or one above the upper limit,
// becomes that limit less 500 units at five decimals; for 174 that is 173.99500. A value below the
// lower limit becomes the limit itself. The result is then normalised against the receive limits.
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

// Folds ASCII letters only; other bytes, such as those of the Chinese entries, must match exactly.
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
    // Copies of the model that differ only in language give the list in each language. A match at
    // index i returns entry i of the model's own list, so the lists must line up entry for entry.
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
    // Otherwise the text must be a plain number read with '.', with at most one decimal: 88.5
    // passes and 88.55 fails. 60.0 and 259.9 are the inclusive ends, compared as 600 and 2599 at
    // one decimal.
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
    // One bit per side, at kVfoBandBit of the options record byte that SideIndex gives for the
    // side.
    return ReadImageBits(image, kOptionsRecord, SideIndex(side), kVfoBandBit, 1);
}

void SetVfoBand(RadioImage& image, VfoSide side, int band) {
    WriteImageBits(image, kOptionsRecord, SideIndex(side), kVfoBandBit, 1, band);
}

// An unreadable text falls back to the band's lower limit rather than failing; a readable one goes
// through ClampValue.
std::string ClampToBand(const RadioModel& model, std::string_view text, int band) {
    const auto number = TypedNumber(text, model.decimalSeparator);
    const std::size_t i = 2 * static_cast<std::size_t>(band);
    if (!number) {
        return FormatFrequency(model.bands.low[i] * kUnitsPerMHz, model.decimalSeparator);
    }
    return ClampValue(model, *number, band);
}

// Duplex 0 keeps the receive frequency, 1 subtracts the offset and 2 adds it, all in units of the
// fifth decimal. For example, 145.50000 with 60000 units and duplex 2 gives 146.10000, which
// ClampValue then holds inside the same band. An empty receive text gives an empty transmit text.
std::string DerivedTxFrequency(const RadioModel& model, std::string_view rxFrequency, int duplex,
                               std::int64_t offsetUnits, int band) {
    if (rxFrequency.empty()) {
        return {};
    }
    // A text that is not yet a frequency is limited to the band first, as EncodeVfoSide does, so
    // the offset applies to the frequency actually written.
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

// Kept raw bytes take precedence over the position, so an offset that matches no list step still
// shifts the transmit frequency by its stored amount.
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
    // A step byte beyond the list reads as the first step; a shift of 3 reads as duplex 0.
    p.step = step < kVfoStepCount ? step : 0;
    const int shift = ReadImageBits(image, r, kFlagsByte, kShiftBit, 2);
    p.duplex = shift == 3 ? 0 : shift;
    const auto bytes = OffsetBytes(image, side);
    const std::int64_t units = OffsetUnitsOf(bytes);
    // The position is the offset divided by the step, capped at the last position.
    p.offset = static_cast<int>(std::min<std::int64_t>(units / kVfoOffsetStep, kVfoOffsetCount - 1));
    // When the bytes are not exactly the BCD of that position, for example a value between steps
    // or above the last position, they are kept raw. EncodeVfoSide then writes them back as they
    // were.
    if (ReadBcd(image, s, kVfoOffsetByte, 4) != p.offset * kVfoOffsetStep) {
        p.keptOffset = bytes;
    }
    const int code = image.At(r, kSignalCodeByte);
    // Signal codes above 14 read as 0.
    p.signalCode = code > 14 ? 0 : code;
    return p;
}

VfoPanels DecodeVfoSides(const RadioModel& model, std::array<int, 2> bands) {
    return {DecodeVfoSide(model, VfoSide::kA, bands[0]), DecodeVfoSide(model, VfoSide::kB, bands[1])};
}

// Frequency, tones, flags and signal code go to the record of panel.band. Step and offset go to
// the side's step record, which both bands share. The transmit frequency is written last and is
// always derived from the receive text, duplex and offset, never taken from the panel.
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
    // The first tone list entry is the fallback passed to NormalizeTone for each tone text.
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
    // Does nothing when the band is unchanged, so the panels are not reloaded.
    if (panels[static_cast<std::size_t>(SideIndex(side))].band == band) {
        return;
    }
    // Both panels are written to their current band records first, so neither side loses its
    // edits. Both are then read again, which brings in the new band's record for the switched
    // side. The band bits stay as stored until CloseVfoSides writes them.
    EncodeVfoSide(model, VfoSide::kA, panels[0]);
    EncodeVfoSide(model, VfoSide::kB, panels[1]);
    panels[static_cast<std::size_t>(SideIndex(side))].band = band;
    panels = DecodeVfoSides(model, {panels[0].band, panels[1].band});
}

// Band bits first, then each panel into its band's record and its side's step record.
void CloseVfoSides(RadioModel& model, const VfoPanels& panels) {
    SetVfoBand(model.radioImage, VfoSide::kA, panels[0].band);
    SetVfoBand(model.radioImage, VfoSide::kB, panels[1].band);
    EncodeVfoSide(model, VfoSide::kA, panels[0]);
    EncodeVfoSide(model, VfoSide::kB, panels[1]);
}

// Frequencies are left as they are. A is switched to kVhf and B to kUhf before each gets its
// defaults. If B's band changes, that switch encodes both panels, so A's defaults are already in
// the image; B's defaults reach it only through a later encode.
void ApplyVfoDefaults(RadioModel& model, VfoPanels& panels) {
    const auto defaults = [&model](VfoPanel& p, VfoSide side) {
        p.power = 0;
        p.rxTone = p.txTone = ToneList(model).front();
        p.bandwidth = 0;
        p.step = 0;
        p.duplex = 0;
        // The offset default comes from the side's table field, turned from units into a list
        // position.
        p.SetOffset(static_cast<int>(TableField(side, vfo::kOffset).defaultNumber / kVfoOffsetStep));
        p.signalCode = 0;
    };
    SwitchVfoBand(model, panels, VfoSide::kA, kVhf);
    defaults(panels[0], VfoSide::kA);
    SwitchVfoBand(model, panels, VfoSide::kB, kUhf);
    defaults(panels[1], VfoSide::kB);
}

namespace vfo {
namespace {

// The value of a tone field for a tone text (its two bytes read as the field's word), and the
// text of such a value, each through the tone codec at the field's own place.
FieldValue ToneValue(const ImageField& field, std::string_view text) {
    RadioModel scratch;
    EncodeTone(scratch, field.record, field.byte, text);
    return DecodeField(scratch.radioImage, field);
}

std::string ToneText(const ImageField& field, const FieldValue& value, int languageIndex,
                     char separator) {
    RadioImage scratch;
    EncodeField(scratch, field, value);
    return DecodeTone(scratch, field.record, field.byte, static_cast<std::uint8_t>(languageIndex),
                      separator);
}

// A model over `image` for the codec: English, '.' as the decimal point, the band limits the
// image holds (the built-in ones where those are not plausible; the image itself stays).
RadioModel ModelOf(const RadioImage& image) {
    // The image is assigned again after LoadBandLimits, so the model carries it exactly as given.
    RadioModel model;
    model.radioImage = image;
    LoadBandLimits(model);
    model.radioImage = image;
    return model;
}

}  // namespace

// The position times kVfoOffsetStep / 1000, printed with two decimals and the given separator.
std::string OffsetText(int position, char separator) {
    return FormatFixed(position * (kVfoOffsetStep / 1000), 2, separator);
}

// With limits 136 and 174, the upper figure is 1739950 at four decimals, giving "136 - 173.9950".
std::string RangeText(const RadioModel& model, int band) {
    const std::size_t i = 2 * static_cast<std::size_t>(band);
    return std::to_string(model.bands.low[i]) + " - " +
           FormatFixed(model.bands.high[i] * 10'000 - 50, 4, model.decimalSeparator);
}

// Side A's table is searched before side B's; the first field whose key matches is returned.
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

// The offset gives its position's value, not any kept raw bytes. A frequency text that does not
// parse gives kNoNumber. Tones convert through side A's field for either side.
FieldValue PanelValue(const VfoPanel& panel, Field field) {
    switch (field) {
        case kBand:
            return {panel.band, {}};
        case kFrequency:
            return {ParseFrequencyUnits(panel.frequency).value_or(kNoNumber), {}};
        case kPower:
            return {panel.power, {}};
        case kRxTone:
            return ToneValue(TableField(VfoSide::kA, field), panel.rxTone);
        case kTxTone:
            return ToneValue(TableField(VfoSide::kA, field), panel.txTone);
        case kBandwidth:
            return {panel.bandwidth, {}};
        case kStep:
            return {panel.step, {}};
        case kDuplex:
            return {panel.duplex, {}};
        case kOffset:
            return {panel.offset * kVfoOffsetStep, {}};
        case kSignalCode:
            return {panel.signalCode, {}};
        case kFieldCount:
            break;
    }
    return {};
}

// The frequency is printed with '.' and limited to panel.band. SetVfoSide decodes the panel at its
// target band before calling this, so the limit is the final band's.
void SetPanelValue(const RadioModel& model, VfoPanel& panel, Field field, const FieldValue& value) {
    const int n = static_cast<int>(value.number);
    switch (field) {
        case kBand:
            panel.band = n;
            break;
        case kFrequency:
            panel.frequency = ClampToBand(model, FormatFrequency(value.number, '.'), panel.band);
            break;
        case kPower:
            panel.power = n;
            break;
        case kRxTone:
        case kTxTone:
            (field == kRxTone ? panel.rxTone : panel.txTone) =
                ToneText(TableField(VfoSide::kA, field), value, model.languageIndex,
                         model.decimalSeparator);
            break;
        case kBandwidth:
            panel.bandwidth = n;
            break;
        case kStep:
            panel.step = n;
            break;
        case kDuplex:
            panel.duplex = n;
            break;
        case kOffset:
            // Offset units become a list position; SetVfoSide has already refused values off the
            // step.
            panel.SetOffset(static_cast<int>(value.number / kVfoOffsetStep));
            break;
        case kSignalCode:
            panel.signalCode = n;
            break;
        case kFieldCount:
            break;
    }
}

std::string FieldText(const VfoPanel& panel, Field field) {
    return KeyText(TableField(VfoSide::kA, field), PanelValue(panel, field));
}

// The FieldSet is not used. Both sides are opened through a model built from the image, and the
// values come out as side A's kFieldCount values, then side B's.
std::vector<FieldValue> DecodeSides(const RadioImage& image, const FieldSet&) {
    const VfoPanels panels = OpenVfoSides(ModelOf(image));
    std::vector<FieldValue> values;
    for (const VfoPanel& panel : panels) {
        for (int f = 0; f < kFieldCount; ++f) {
            values.push_back(PanelValue(panel, static_cast<Field>(f)));
        }
    }
    return values;
}

// Changes are grouped by side through their keys. An unknown key, or a side that SetVfoSide
// refuses, returns false. All writes go to a model copy that is copied back only after both sides
// succeed, so a refused side B also leaves side A's changes out.
bool WriteSideChanges(RadioImage& image, const FieldSet& set, std::span<const FieldChange> changes) {
    RadioModel model = ModelOf(image);
    for (const VfoSide side : {VfoSide::kA, VfoSide::kB}) {
        std::vector<VfoChange> ofSide;
        for (const FieldChange& change : changes) {
            const auto key = FindKey(set.fields[static_cast<std::size_t>(change.index)].key);
            if (!key) {
                return false;
            }
            if (key->side == side) {
                ofSide.push_back({key->field, change.value});
            }
        }
        if (!ofSide.empty() && !SetVfoSide(model, side, ofSide)) {
            return false;
        }
    }
    image = model.radioImage;
    return true;
}

// Tones are written in English with '.', and offsets as MHz text with '.', whatever the model's
// language.
std::string KeyText(const ImageField& field, const FieldValue& value) {
    const auto key = FindKey(field.key);
    if (key && (key->field == kRxTone || key->field == kTxTone)) {
        return ToneText(field, value, 0, '.');
    }
    if (key && key->field == kOffset) {
        return OffsetText(static_cast<int>(value.number / kVfoOffsetStep), '.');
    }
    return ValueText(field, value);
}

std::optional<FieldValue> ParseKeyText(const ImageField& field, std::string_view text) {
    const auto key = FindKey(field.key);
    // Tones are matched against a default-constructed model, then turned into the field's value.
    if (key && (key->field == kRxTone || key->field == kTxTone)) {
        RadioModel english;
        const auto tone = ParseTone(english, text);
        if (!tone) {
            return std::nullopt;
        }
        return ToneValue(field, *tone);
    }
    // Beyond the generic parse, a frequency must be a number and an offset a whole number of
    // steps; SetVfoSide makes the same checks.
    auto value = ParseValue(field, text);
    if (!value || (key && key->field == kFrequency && value->number == kNoNumber) ||
        (key && key->field == kOffset && value->number % kVfoOffsetStep != 0)) {
        return std::nullopt;
    }
    return value;
}

std::string KeyAcceptedText(const ImageField& field) {
    const auto key = FindKey(field.key);
    switch (key ? key->field : kFieldCount) {
        case kFrequency:
            return "a frequency in MHz, 0-999.99999 (limited to the side's band)";
        case kRxTone:
        case kTxTone:
            return "None, a CTCSS tone 60.0-259.9 or a DCS code such as D023N or D023I";
        case kOffset:
            return "0.00-99.95 (MHz, in steps of 0.05)";
        default:
            return AcceptedValues(field);
    }
}

}  // namespace vfo

// Every change is checked before anything is read or written. A field out of range, a field given
// twice, an illegal value, a missing frequency or an offset off the step returns false with the
// model untouched.
bool SetVfoSide(RadioModel& model, VfoSide side, std::span<const VfoChange> changes) {
    bool given[vfo::kFieldCount] = {};
    int band = VfoBand(model.radioImage, side);
    for (const VfoChange& c : changes) {
        if (c.field < 0 || c.field >= vfo::kFieldCount) {
            return false;
        }
        const ImageField& field = TableField(side, c.field);
        if (given[c.field] || !IsLegalValue(field, c.value) ||
            (c.field == vfo::kFrequency && c.value.number == kNoNumber) ||
            (c.field == vfo::kOffset && c.value.number % kVfoOffsetStep != 0)) {
            return false;
        }
        given[c.field] = true;
        // The band is taken from the changes whatever their order, so a frequency listed before
        // the band is still limited to the new band.
        if (c.field == vfo::kBand) {
            band = static_cast<int>(c.value.number);
        }
    }
    // Only the record of the band set is read and written: the other band's stays as stored.
    VfoPanel p = DecodeVfoSide(model, side, band);
    for (const VfoChange& c : changes) {
        if (c.field != vfo::kBand) {
            vfo::SetPanelValue(model, p, c.field, c.value);
        }
    }
    // Writes the side's band bit, then the panel into that band's record and the side's step
    // record.
    SetVfoBand(model.radioImage, side, band);
    EncodeVfoSide(model, side, p);
    return true;
}

}  // namespace rqm47
