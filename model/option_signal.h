#pragma once

#include <string>
#include <vector>

#include "model/channel_edit.h"
#include "model/radio_model.h"

namespace rqm47 {

// The option-signal type of a channel: bits 7-4 of record byte 13 (the signal code keeps bits
// 3-0). One bit per type; no bit set is "None".
enum class OptionSignal { kNone, kMsk, kDtmf, kTwoTone, kFiveTone };

// The types the channel panel offers for a model variant: "None" and "MSK", then "DTMF" for
// variant '1', or "2-Tone" and "5-Tone" for variant '2'.
std::vector<OptionSignal> OptionSignalsFor(char modelVariant);

// The type's text in the language `languageIndex`.
std::string OptionSignalText(OptionSignal type, int languageIndex);

// The stored type of channel `channel` (1-128). A byte with several type bits, or an erased
// one (0xFF), reads as "None".
OptionSignal DecodeOptionSignal(const RadioImage& image, int channel);

// Stores the type: bits 7-4 of byte 13 become its bit, bits 3-0 stay, and byte 15 is cleared;
// byte 14 is carried unchanged. The row's SignalCode text follows the byte. False (nothing
// stored) for an empty channel.
bool CommitOptionSignal(RadioModel& model, ChannelRows& rows, int channel, OptionSignal type);

}  // namespace rqm47
