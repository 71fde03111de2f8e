#pragma once

#include <optional>

#include "model/radio_image.h"

namespace rqm47 {

// The read-back check after a write: compares records 0-231 of what the radio holds now with
// the image that was written, less the two adjustments every write makes to record 130 and the
// band-limit records 208-209, which a write never sends. Returns the first radio address that
// differs, or nothing when the radio holds what was sent.
std::optional<int> FirstWriteDifference(const RadioImage& written, const RadioImage& readBack);

}  // namespace rqm47
