/*
 * Turns the hex grid's cell texts into bytes and back, writes its headers and the address
 * read-out, and picks the cell Enter moves to. PaddedByteText parses through CellTextToByte and
 * prints the byte again with ByteCellText, so a kept text always spells exactly the byte stored.
 */
#include "model/memory_map.h"

#include "model/radio_image.h"
#include "model/text_util.h"

namespace rqm47 {
namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr int kLastWrappingRecord = 0x7E;

// Digits are inserted at the front, least significant first, and the do-while makes 0 give "0".
// For example, address 2093 yields D, then 2, then 8, which reads "82D".
std::string HexText(unsigned value) {
    std::string text;
    do {
        text.insert(text.begin(), kHexDigits[value % 16]);
        value /= 16;
    } while (value != 0);
    return text;
}

}  // namespace

std::string ByteCellText(std::uint8_t value) {
    return {kHexDigits[value / 16], kHexDigits[value % 16]};
}

std::optional<std::string> PaddedByteText(std::string_view text) {
    const auto byte = CellTextToByte(text);
    return byte ? std::optional(ByteCellText(*byte)) : std::nullopt;
}

std::optional<std::uint8_t> CellTextToByte(std::string_view text) {
    if (text.empty()) {
        return 0xFF;  // an emptied cell is erased
    }
    if (text.size() > 2) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        const auto digit = HexDigitValue(c);
        if (!digit) {
            return std::nullopt;
        }
        value = value * 16 + *digit;
    }
    // Two hex digits make at most 0xFF, so the cast loses nothing.
    return static_cast<std::uint8_t>(value);
}

std::string ByteHeaderText(int byte) {
    // at() throws std::out_of_range for a column outside 0-15.
    return std::string(1, kHexDigits.at(static_cast<std::size_t>(byte)));
}

std::string RecordHeaderText(int record) {
    return HexText(static_cast<unsigned>(record));
}

std::string MemoryAddressText(MemoryCell cell) {
    return HexText(static_cast<unsigned>(cell.record * kRecordSize + cell.byte));
}

std::string MemoryValueText(std::uint8_t value) {
    return std::to_string(value);
}

MemoryCell NextCellAfterEnter(MemoryCell cell) {
    if (cell.byte + 1 < kRecordSize) {
        return {cell.record, cell.byte + 1};
    }
    // Record 0x7E byte 15 moves to record 0x7F byte 0, while byte 15 of record 0x7F or later
    // returns the cell unchanged.
    if (cell.record <= kLastWrappingRecord) {
        return {cell.record + 1, 0};
    }
    return cell;
}

}  // namespace rqm47
