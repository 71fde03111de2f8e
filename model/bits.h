#pragma once

#include <cstdint>
#include <string>

namespace rqm47 {

// "0" or "1": the state of bit `bit` (0-7) of `value`.
inline std::string GetBit(std::uint8_t value, std::uint8_t bit) {
    return ((value >> (bit & 7)) & 1) != 0 ? "1" : "0";
}

// `value` with bit `bit` (0-7) set when `state` is 1, cleared otherwise.
inline std::uint8_t SetBit(std::uint8_t value, std::uint8_t bit, std::uint8_t state) {
    const auto mask = static_cast<std::uint8_t>(1u << (bit & 7));
    return state == 1 ? static_cast<std::uint8_t>(value | mask)
                      : static_cast<std::uint8_t>(value & ~mask);
}

}  // namespace rqm47
