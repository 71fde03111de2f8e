#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rqm47 {

using Bytes = std::vector<std::uint8_t>;

// The byte-elimination encoding of data files. Each pass removes the most frequent byte value m
// and records where it stood:
//   3 bytes C (4 + number of control bytes), 1 byte m, 3 bytes M (count of m), the control
//   bytes, then every input byte that is not m, in order. Numbers are 24-bit big-endian.
// Control bytes: 0x01-0x7F a bit map of the next 7 positions (bit 6 first, 1 = m, 0 = literal);
// 0x80-0xFE a run of (value - 0x80) + 7 literals followed by one m; 0xFF 134 literals, no m.
// The encoder never writes 0x00; the decoder reads it as a map of seven literals, and ignores
// control bytes after the one that places the last m, as the format's algorithm does.
// An encoded buffer is the result of the passes applied, followed by one byte: their count.

// The pass count has to fit its byte: the encoder stops after this many accepted passes.
inline constexpr int kMaxPasses = 255;

// Largest C or M the 24-bit header fields hold.
inline constexpr std::size_t kMaxHeaderValue = 0xFF'FFFF;

// Why a buffer could not be decoded (for logs and the command line; the user sees the
// catalogue's "Incorrect File Type.").
struct DecodeError {
    std::string reason;
};

// One elimination pass over `data`. It replaces `data` and returns true when the result is at
// most one byte longer than the input or when m occurred at least 1,100 times; otherwise (and
// for an input whose counts do not fit the 24-bit header) `data` stays as it was and the
// result is false.
bool EliminatePass(std::vector<std::uint8_t>& data);

// Undoes one elimination pass. Every header value and literal reference is checked; a buffer
// that points outside itself (C past the end, more m than its control bytes can place, control
// bytes or literals that run out), or whose result would be longer than `maxLength`, gives the
// error and leaves `data` as it was.
std::optional<DecodeError> RestorePass(std::vector<std::uint8_t>& data, std::size_t maxLength);

// Replaces `data` by its encoded form: passes while they are accepted (at most kMaxPasses),
// then the count of accepted passes as one trailing byte.
void EliminatorEncode(std::vector<std::uint8_t>& data);

// Replaces `data` by its decoded form: reads and drops the trailing pass count k, then
// restores k passes. No intermediate result, nor the result (the data themselves when k is 0),
// may be longer than `maxLength`, which bounds the memory and work spent on a hostile input.
// On error `data` is left as it was.
std::optional<DecodeError> EliminatorDecode(std::vector<std::uint8_t>& data, std::size_t maxLength);

}  // namespace rqm47
