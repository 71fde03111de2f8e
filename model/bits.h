#pragma once

#include <cstdint>
#include <string>

#include "model/image_bytes.h"

namespace rqm47 {

// "0" or "1": the state of bit `bit` (0-7) of `value`.
inline std::string GetBit(std::uint8_t value, std::uint8_t bit) {
    return ReadBits(value, bit & 7, 1) != 0 ? "1" : "0";
}

// `value` with bit `bit` (0-7) set when `state` is 1, cleared otherwise.
inline std::uint8_t SetBit(std::uint8_t value, std::uint8_t bit, std::uint8_t state) {
    return WriteBits(value, bit & 7, 1, state == 1 ? 1 : 0);
}

}  // namespace rqm47
