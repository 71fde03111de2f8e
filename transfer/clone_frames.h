#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/radio_image.h"

namespace rqm47 {

using ByteVector = std::vector<std::uint8_t>;

// Bytes of the serial link shared by the clone exchange, the tuning link and the emulator.
inline constexpr std::string_view kHandshake = "DOD7305";
inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::uint8_t kIdentify = 0x02;
inline constexpr std::uint8_t kReadCommand = 0x52;   // 'R'
inline constexpr std::uint8_t kWriteCommand = 0x57;  // 'W'
inline constexpr std::uint8_t kEndByte = 0x45;       // 'E'
inline constexpr int kFrameHeaderSize = 4;           // command, address high, address low, length

// 9600 baud, 8N1: ten bit times per byte.
inline constexpr int kBaudRate = 9600;
inline constexpr double kByteWireMicroseconds = 10.0 * 1'000'000.0 / kBaudRate;

// The clone exchange moves records 0-231 in blocks of four records.
inline constexpr int kBlockRecords = 4;
inline constexpr int kBlockSize = kBlockRecords * kRecordSize;  // 64
inline constexpr int kFirstBlockRecord = 0;
inline constexpr int kLastBlockRecord = 228;
inline constexpr int kClonedRecordCount = kLastBlockRecord + kBlockRecords;  // 232
inline constexpr int kBlockCount = kClonedRecordCount / kBlockRecords;        // 58
inline constexpr int kCloneIdentificationSize = 32;  // records 0xD0-0xD1
inline constexpr int kTuningIdentificationSize = 16; // record 0xD0

// On writes the block at record 208 is replaced by a 32-byte frame for records 210-211, so the
// band-limit records 208-209 are never written.
inline constexpr int kBandLimitBlockRecord = 208;
inline constexpr int kBandLimitBlockSubstitute = 210;

// The options record and the bits a write adjusts in it.
inline constexpr int kWriteFlagsByte = 12;  // bit 5 (reset) set before every write
inline constexpr int kWriteResetBit = 5;
inline constexpr int kWriteModeByte = 1;    // bits 6-7 (TX under dual watch) cleared as well
inline constexpr int kWriteModeFirstBit = 6;

// High and low byte of the radio start address of the block at `record`.
constexpr std::uint8_t AddressHigh(int record) {
    return static_cast<std::uint8_t>((record * kRecordSize) >> 8);
}
constexpr std::uint8_t AddressLow(int record) {
    return static_cast<std::uint8_t>((record * kRecordSize) & 0xFF);
}

// The handshake bytes.
ByteVector HandshakeFrame();

// 'R' AH AL 0x40 for the block at `record` (a multiple of 4, 0-228).
ByteVector BlockReadFrame(int record);

// 'W' AH AL 0x40 and the block's 64 bytes in radio-address order; for record 208 the frame
// 'W' 0x0D 0x20 0x20 with records 210 and 211 instead.
ByteVector BlockWriteFrame(const RadioImage& image, int record);

// Stores 64 bytes in radio-address order into the four records from `record`.
// Throws std::out_of_range when the block would leave the image.
void StoreBlock(RadioImage& image, int record, std::span<const std::uint8_t, kBlockSize> data);

// The two adjustments of the options record made before every write.
void AdjustImageForWrite(RadioImage& image);

// Progress of the block at `record`: (record - first) / (last - first) * 100, rounded to the
// nearest integer with halves to even; 100 when first equals last.
int ProgressPercent(int record, int firstRecord, int lastRecord);

// "Completion percentage: 40%": the catalogue text, ": ", the progress cut down to tens.
std::string ProgressLabel(int percent, int languageIndex);

}  // namespace rqm47
