#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rqm47 {

// The names of what bits `bits` of radio address `address` (0x000-0xFFF) hold, as `diff`
// prints them: the key of every settings field on those bits ("squelch-level", "cht"), in the
// order of the settings tables, then, for bits that no settings field covers, the address's
// place as a person reads it ("channel 5 RX frequency", "channel 12 name", "options record
// byte 7"). Nothing for bytes no editor gives a meaning and for addresses outside the memory.
std::vector<std::string> AddressNames(int address, std::uint8_t bits = 0xFF);

}  // namespace rqm47
