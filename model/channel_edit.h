#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/channel_codec.h"
#include "model/radio_model.h"

namespace rqm47 {

// The grid's rows (index 0 is channel 1) edited together with the image: every function here
// changes the record, the name table, the signalling-code record and the row texts in step, so
// the grid keeps showing what the image holds. Channel numbers are 1-128.

ChannelRow& RowOf(ChannelRows& rows, int channel);

// Stores a typed receive frequency. Empty text empties the channel. Otherwise the text is
// normalised against the receive limits and stored; a channel that had no receive frequency
// gets the new-channel defaults (TX = RX, no tones, high power, scan add, wide, signal code 1,
// PTT ID off, signalling code "000"); a used channel gets its shift updated. Returns true when
// the frequency lay outside the bands and the clamped value was stored (the caller tells the
// user).
bool CommitReceiveFrequency(RadioModel& model, ChannelRows& rows, int channel, std::string_view text);

// Stores a typed transmit frequency (empty text removes it and the encode tone), normalised
// against the transmit limits, and updates the shift. Returns true when the value was clamped.
bool CommitTransmitFrequency(RadioModel& model, ChannelRows& rows, int channel, std::string_view text);

// Stores a typed tone for the Decode or Encode column after normalising it with `original` as
// the fallback, and returns the stored text.
std::string CommitTone(RadioModel& model, ChannelRows& rows, int channel, GridColumn column,
                       std::string_view text, std::string_view original);

// Stores a list choice for the TX Power, Scan Add, W/N, SignalCode or PTT ID column; the VOX,
// Option and Scrambler columns keep the text in the row only.
void CommitListChoice(RadioModel& model, ChannelRows& rows, int channel, GridColumn column,
                      std::string_view text);

// Stores a channel name; false (nothing changed) when the name does not fit the name table.
bool CommitName(RadioModel& model, ChannelRows& rows, int channel, std::string_view text);

// Whole-channel commands. A channel here is its record, its name, its signalling code and its
// row texts (columns 1-14); they always move together.
struct ChannelClipboard {
    std::array<std::uint8_t, kRecordSize> record{};
    std::array<std::uint8_t, kNameLength> name{};
    std::array<std::uint8_t, kRecordSize> code{};
    ChannelRow row;
};

// Exchanges channels `channel` and `channel - 1` (Up) or `channel + 1` (Down). False when
// there is no neighbour.
bool MoveChannelUp(RadioModel& model, ChannelRows& rows, int channel);
bool MoveChannelDown(RadioModel& model, ChannelRows& rows, int channel);

// Shifts channels `channel`..127 one place down (channel 128 is lost) and empties `channel`.
void InsertChannel(RadioModel& model, ChannelRows& rows, int channel);

// Shifts channels `channel + 1`..128 one place up and empties channel 128.
void DeleteChannel(RadioModel& model, ChannelRows& rows, int channel);

// Empties a channel: record, name and signalling code erased, row texts cleared.
void ClearChannel(RadioModel& model, ChannelRows& rows, int channel);

// Copies a used channel; nothing for an empty one (first record byte 0xFF).
std::optional<ChannelClipboard> CopyChannel(const RadioModel& model, const ChannelRows& rows,
                                            int channel);
void PasteChannel(RadioModel& model, ChannelRows& rows, int channel, const ChannelClipboard& clip);

// A block of channels: the used ones among `channels`, in channel order (empty ones are left
// out, as CopyChannel leaves them out). Empty when none of them is used.
std::vector<ChannelClipboard> CopyChannels(const RadioModel& model, const ChannelRows& rows,
                                           const std::vector<int>& channels);

// Pastes a block into consecutive channels from `first` on and returns how many fitted: the
// channels that would pass channel 128 are not pasted.
int PasteChannels(RadioModel& model, ChannelRows& rows, int first,
                  const std::vector<ChannelClipboard>& block);

}  // namespace rqm47
