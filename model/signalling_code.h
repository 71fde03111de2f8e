#pragma once

#include <string>
#include <string_view>

#include "model/radio_model.h"

namespace rqm47 {

inline constexpr int kSignallingCodeMaxLength = 10;
inline constexpr int kSignallingCodeLengthByte = 10;

// Stores the signalling code of channel n (1-128) in record 256 + n and returns the text
// actually stored: a one- or two-digit code becomes "000"; codes longer than 10 characters are
// cut to 10. The records never travel to the radio or into files.
std::string StoreSignallingCode(RadioModel& model, int channel, std::string_view code);

// The code stored for channel n, as StoreSignallingCode returned it (empty if none was).
std::string LoadSignallingCode(const RadioModel& model, int channel);

}  // namespace rqm47
