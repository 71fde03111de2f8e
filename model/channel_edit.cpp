/*
 * Applies grid edits to a channel so that its row and its bytes in the radio image change
 * together. Field commits write the normalized cell text and the matching encoded bytes.
 * Structural edits move whole channels through Take and Put, which treat the channel record, its
 * seven name bytes, its signalling code record and its row as one unit. Every public entry first
 * checks that the channel lies in 1-128 and throws std::out_of_range otherwise; rows.at also
 * throws when rows holds fewer entries.
 */
#include "model/channel_edit.h"

#include <algorithm>
#include <stdexcept>

#include "model/catalogue.h"
#include "model/frequency.h"
#include "model/signalling_code.h"
#include "model/tone.h"

namespace rqm47 {
namespace {

constexpr std::string_view kNewChannelSignallingCode = "000";
constexpr std::string_view kNewChannelScrambler = "7";
constexpr std::string_view kMoreButton = ">>";

// Gives the catalogue text in the model's current language, which is used for default cell values.
std::string Text(const RadioModel& model, TextId id) {
    return std::string(CatalogueText(id, model.languageIndex));
}

// The frequency of a cell in 10 Hz; an empty cell counts as 0.
std::int64_t CellFrequency(const std::string& cell) {
    return ParseFrequencyUnits(cell).value_or(0);
}

// Shift bits 7-6 of byte 12: 01 transmit below receive, 10 above, 00 equal.
void StoreShift(RadioModel& model, const ChannelRow& row, int channel) {
    const std::int64_t rx = CellFrequency(row[GridColumn::kRxFrequency]);
    const std::int64_t tx = CellFrequency(row[GridColumn::kTxFrequency]);
    // Example: receive 146.52000 and transmit 146.00000 give "-"; equal values pass the empty
    // text, which stores no shift.
    EncodeShift(model, channel, tx < rx ? "-" : (tx > rx ? "+" : ""));
}

struct ChannelParts {
    std::array<std::uint8_t, kRecordSize> record;
    std::array<std::uint8_t, kNameLength> name;
    std::array<std::uint8_t, kRecordSize> code;
    ChannelRow row;
};

// Takes full copies of every part, so a later Put to the same channel cannot change them.
ChannelParts Take(const RadioModel& model, const ChannelRows& rows, int channel) {
    ChannelParts parts{};
    const auto record = model.radioImage.Record(channel);
    std::copy(record.begin(), record.end(), parts.record.begin());
    for (int i = 0; i < kNameLength; ++i) {
        parts.name[static_cast<std::size_t>(i)] = model.radioImage.AtAddress(NameAddress(channel, i));
    }
    const auto code = model.radioImage.Record(kSignallingCodeBase + channel);
    std::copy(code.begin(), code.end(), parts.code.begin());
    parts.row = rows.at(static_cast<std::size_t>(channel - 1));
    return parts;
}

// Writes all four parts into position channel; the row is replaced whole except for its number
// cell.
void Put(RadioModel& model, ChannelRows& rows, int channel, const ChannelParts& parts) {
    model.radioImage.SetRecord(channel, parts.record);
    for (int i = 0; i < kNameLength; ++i) {
        model.radioImage.SetAddress(NameAddress(channel, i), parts.name[static_cast<std::size_t>(i)]);
    }
    model.radioImage.SetRecord(kSignallingCodeBase + channel, parts.code);
    ChannelRow& row = RowOf(rows, channel);
    const std::string number = row[GridColumn::kChannel];
    row = parts.row;
    row[GridColumn::kChannel] = number;  // the channel number never moves
}

// An empty slot: every byte erased and a row holding only its number, with used false.
ChannelParts EmptyParts(int channel) {
    ChannelParts parts{};
    parts.record.fill(kErased);
    parts.name.fill(kErased);
    parts.code.fill(kErased);
    parts.row[GridColumn::kChannel] = std::to_string(channel);
    return parts;
}

void CheckChannel(int channel) {
    if (channel < 1 || channel > kChannelCount) {
        throw std::out_of_range("channel " + std::to_string(channel) + " is outside 1-128");
    }
}

}  // namespace

ChannelRow& RowOf(ChannelRows& rows, int channel) {
    CheckChannel(channel);
    return rows.at(static_cast<std::size_t>(channel - 1));
}

bool CommitReceiveFrequency(RadioModel& model, ChannelRows& rows, int channel, std::string_view text) {
    ChannelRow& row = RowOf(rows, channel);
    // Emptying the receive cell clears the whole channel and reports no clamping.
    if (text.empty()) {
        ClearChannel(model, rows, channel);
        return false;
    }
    const NormalizedFrequency normalized =
        NormalizeFrequency(model.bands, text, BandLimits::kReceive, model.decimalSeparator);
    const std::string& rx = normalized.text;
    row[GridColumn::kRxFrequency] = rx;
    row.used = true;
    EncodeFrequency(model, channel, kRxFrequencyByte, rx);
    // A filled Decode cell marks an existing channel: only the receive frequency and the shift
    // change, and the clamp flag from the receive limits is returned.
    if (!row[GridColumn::kDecode].empty()) {
        StoreShift(model, row, channel);
        return normalized.clamped;
    }
    // A new channel.
    row[GridColumn::kTxFrequency] = rx;
    // A new channel transmits on its receive frequency with no tones; its shift bits end up 0
    // through kNewChannelFlags below.
    EncodeFrequency(model, channel, kTxFrequencyByte, rx);
    const std::string none = Text(model, TextId::kNone);
    row[GridColumn::kDecode] = none;
    row[GridColumn::kEncode] = none;
    EncodeTone(model, channel, kDecodeToneByte, none);
    EncodeTone(model, channel, kEncodeToneByte, none);
    row[GridColumn::kTxPower] = Text(model, TextId::kHigh);
    row[GridColumn::kScanAdd] = Text(model, TextId::kAdd);
    row[GridColumn::kBandwidth] = Text(model, TextId::kWide);
    row[GridColumn::kName] = "";
    EncodeChannelName(model, channel, "");
    row[GridColumn::kSignalCode] = "1";
    row[GridColumn::kPttId] = Text(model, TextId::kOff);
    row[GridColumn::kVox] = Text(model, TextId::kOff);
    row[GridColumn::kOption] = Text(model, TextId::kOff);
    row[GridColumn::kScrambler] = std::string(kNewChannelScrambler);
    row[GridColumn::kMore] = std::string(kMoreButton);
    model.radioImage.Set(channel, kFlagsByte, kNewChannelFlags);
    // Signal code byte 0 decodes as "1", matching the cell; bytes 14 and 15 are erased.
    model.radioImage.Set(channel, kSignalCodeByte, 0x00);
    model.radioImage.Set(channel, 14, kErased);
    model.radioImage.Set(channel, 15, kErased);
    StoreSignallingCode(model, channel, kNewChannelSignallingCode);
    return normalized.clamped;
}

bool CommitTransmitFrequency(RadioModel& model, ChannelRows& rows, int channel, std::string_view text) {
    ChannelRow& row = RowOf(rows, channel);
    if (text.empty()) {
        // Clearing the transmit cell erases bytes 4-7 and the encode tone bytes 10-11 and leaves
        // the receive side as it is.
        row[GridColumn::kTxFrequency] = "";
        row[GridColumn::kEncode] = "";
        EncodeFrequency(model, channel, kTxFrequencyByte, "");
        model.radioImage.Set(channel, kEncodeToneByte, kErased);
        model.radioImage.Set(channel, kEncodeToneByte + 1, kErased);
        return false;
    }
    const NormalizedFrequency tx =
        NormalizeFrequency(model.bands, text, BandLimits::kTransmit, model.decimalSeparator);
    row[GridColumn::kTxFrequency] = tx.text;
    EncodeFrequency(model, channel, kTxFrequencyByte, tx.text);
    if (row[GridColumn::kEncode].empty()) {
        // A transmit frequency shows an Encode value, so an empty Encode cell gets the catalogue's
        // none text.
        row[GridColumn::kEncode] = Text(model, TextId::kNone);
    }
    StoreShift(model, row, channel);
    return tx.clamped;
}

std::string CommitTone(RadioModel& model, ChannelRows& rows, int channel, GridColumn column,
                       std::string_view text, std::string_view original) {
    ChannelRow& row = RowOf(rows, channel);
    // NormalizeTone also receives the cell's original text; its result, not the typed text, goes
    // to the cell and the image and is returned.
    const std::string tone = NormalizeTone(model, text, original);
    row[column] = tone;
    // Any column other than Decode writes the encode tone at byte 10.
    EncodeTone(model, channel, column == GridColumn::kDecode ? kDecodeToneByte : kEncodeToneByte, tone);
    return tone;
}

void CommitListChoice(RadioModel& model, ChannelRows& rows, int channel, GridColumn column,
                      std::string_view text) {
    ChannelRow& row = RowOf(rows, channel);
    // The cell keeps the text exactly as chosen; only the five columns below have image bits
    // behind them.
    row[column] = std::string(text);
    switch (column) {
        case GridColumn::kTxPower:
            EncodePower(model, channel, text);
            break;
        case GridColumn::kScanAdd:
            EncodeScanAdd(model, channel, text);
            break;
        case GridColumn::kBandwidth:
            EncodeBandwidth(model, channel, text);
            break;
        case GridColumn::kSignalCode:
            EncodeSignalCode(model, channel, text);
            break;
        case GridColumn::kPttId:
            EncodePttId(model, channel, text);
            break;
        default:
            break;  // VOX, Option, Scrambler: shown only
    }
}

bool CommitName(RadioModel& model, ChannelRows& rows, int channel, std::string_view text) {
    // The name is encoded first, so a refused name leaves both the image and the row unchanged.
    if (!EncodeChannelName(model, channel, text)) {
        return false;
    }
    RowOf(rows, channel)[GridColumn::kName] = std::string(text);
    return true;
}

bool MoveChannelUp(RadioModel& model, ChannelRows& rows, int channel) {
    CheckChannel(channel);
    if (channel < 2) {
        return false;
    }
    // The upper channel is taken before any Put, because the first Put overwrites it.
    const ChannelParts upper = Take(model, rows, channel - 1);
    Put(model, rows, channel - 1, Take(model, rows, channel));
    Put(model, rows, channel, upper);
    return true;
}

bool MoveChannelDown(RadioModel& model, ChannelRows& rows, int channel) {
    CheckChannel(channel);
    if (channel >= kChannelCount) {
        return false;
    }
    // Moving channel n down is the same swap as moving channel n + 1 up.
    return MoveChannelUp(model, rows, channel + 1);
}

void InsertChannel(RadioModel& model, ChannelRows& rows, int channel) {
    CheckChannel(channel);
    // Copies run from the top down, so each channel is read before it is overwritten: inserting at
    // 5 moves 127 to 128 and so on down to 5 to 6, and what 128 held is overwritten.
    for (int n = kChannelCount - 1; n >= channel; --n) {
        Put(model, rows, n + 1, Take(model, rows, n));
    }
    Put(model, rows, channel, EmptyParts(channel));
}

void DeleteChannel(RadioModel& model, ChannelRows& rows, int channel) {
    CheckChannel(channel);
    // Copies run upward, so each channel is read before it is written; channel 128 is then
    // emptied.
    for (int n = channel; n < kChannelCount; ++n) {
        Put(model, rows, n, Take(model, rows, n + 1));
    }
    Put(model, rows, kChannelCount, EmptyParts(kChannelCount));
}

void ClearChannel(RadioModel& model, ChannelRows& rows, int channel) {
    CheckChannel(channel);
    Put(model, rows, channel, EmptyParts(channel));
}

std::optional<ChannelClipboard> CopyChannel(const RadioModel& model, const ChannelRows& rows,
                                            int channel) {
    CheckChannel(channel);
    // A record whose first byte is erased counts as empty and gives no clipboard.
    if (model.radioImage.At(channel, 0) == kErased) {
        return std::nullopt;
    }
    const ChannelParts parts = Take(model, rows, channel);
    return ChannelClipboard{parts.record, parts.name, parts.code, parts.row};
}

void PasteChannel(RadioModel& model, ChannelRows& rows, int channel, const ChannelClipboard& clip) {
    CheckChannel(channel);
    Put(model, rows, channel, ChannelParts{clip.record, clip.name, clip.code, clip.row});
}

std::vector<ChannelClipboard> CopyChannels(const RadioModel& model, const ChannelRows& rows,
                                           const std::vector<int>& channels) {
    // Sorting and removing duplicates puts the block in channel order, and empty channels are left
    // out: copying 5, 3 and 4 with 4 empty yields 3 then 5.
    std::vector<int> ordered = channels;
    std::sort(ordered.begin(), ordered.end());
    ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
    std::vector<ChannelClipboard> block;
    for (const int channel : ordered) {
        if (auto clip = CopyChannel(model, rows, channel)) {
            block.push_back(std::move(*clip));
        }
    }
    return block;
}

int PasteChannels(RadioModel& model, ChannelRows& rows, int first,
                  const std::vector<ChannelClipboard>& block) {
    CheckChannel(first);
    // Only entries that fit up to channel 128 are pasted: starting at 126 with five entries pastes
    // three and returns 3.
    const int fitting = std::min(static_cast<int>(block.size()), kChannelCount - first + 1);
    for (int i = 0; i < fitting; ++i) {
        PasteChannel(model, rows, first + i, block[static_cast<std::size_t>(i)]);
    }
    return fitting;
}

}  // namespace rqm47
