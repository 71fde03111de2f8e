#pragma once

#include <string>

namespace rqm47 {

// The name of the field that radio address `address` (0x000-0xFFF) belongs to, as a person
// reads it ("channel 5 RX frequency", "channel 12 name", "options record byte 4"), or the empty
// text where no editor gives the byte a meaning (and for an address outside the memory).
std::string FieldName(int address);

}  // namespace rqm47
