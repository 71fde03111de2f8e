#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rqm47 {

// The rules of the memory map editor, a hex grid of the whole image (records 0-511 by bytes
// 0-15), without a window.

// One cell of the map: byte `byte` (0-15) of record `record` (0-511).
struct MemoryCell {
    int record = 0;
    int byte = 0;

    bool operator==(const MemoryCell&) const = default;
};

// A byte as its cell shows it: exactly two upper-case hexadecimal digits ("7F").
std::string ByteCellText(std::uint8_t value);

// The text an edited cell keeps when its editor is left: empty becomes "FF", one digit gets a
// leading "0", and lower-case digits become capitals. Nothing for a text that is not one or two
// hexadecimal digits (or empty).
std::optional<std::string> PaddedByteText(std::string_view text);

// The byte an edited cell stores, by the padding above ("5" is 0x05, "" is 0xFF); nothing for a
// text that is not hexadecimal.
std::optional<std::uint8_t> CellTextToByte(std::string_view text);

// The headers: a byte column by its one digit ("0"-"F"), a record by its number in
// hexadecimal without leading zeros ("0"-"1FF").
std::string ByteHeaderText(int byte);
std::string RecordHeaderText(int record);

// The read-out of a cell: its address (record × 16 + byte) in hexadecimal without leading
// zeros (record 0x82 byte 13 gives "82D"), and its value in decimal ("7F" gives "127").
std::string MemoryAddressText(MemoryCell cell);
std::string MemoryValueText(std::uint8_t value);

// Where Enter moves after an edit: one byte to the right; from byte 15 to byte 0 of the next
// record, but only from records 0x00-0x7E; from byte 15 of any later record the cell stays.
MemoryCell NextCellAfterEnter(MemoryCell cell);

}  // namespace rqm47
