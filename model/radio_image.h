#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace rqm47 {

inline constexpr int kRecordCount = 512;
inline constexpr int kRecordSize = 16;
// Records 0-255 are the radio's 4,096-byte memory; the rest belong to the program.
inline constexpr int kRadioRecordCount = 256;
inline constexpr int kRadioMemorySize = kRadioRecordCount * kRecordSize;
inline constexpr std::uint8_t kErased = 0xFF;

// Named records of the radio memory.
inline constexpr int kOptionsRecord = 0x82;        // optional features; byte 13 is CHT
inline constexpr int kMoreOptionsRecord = 0x83;    // Manual bit, FM preset, VFO-A step/offset
inline constexpr int kPowerOnMessageRecord = 0x84; // power-on message, VFO-B step/offset
inline constexpr int kPowerOnMessageLength = 7;    // bytes 0-6 of its record
inline constexpr int kNameTableRecord = 0x8C;      // 7 bytes per channel, packed
inline constexpr int kFirstVfoRecord = 0xC4;       // four VFO records in channel layout
inline constexpr int kVhfBandRecord = 0xD0;
inline constexpr int kUhfBandRecord = 0xD1;
inline constexpr int kSignallingCodeBase = 0x100;  // channel n's code is record 256 + n
inline constexpr int kChannelCountByte = 13;       // byte of the options record

// The memory image: 512 records of 16 bytes, addressed (record, byte).
// Every accessor refuses indexes outside the image with std::out_of_range.
class RadioImage {
public:
    RadioImage();

    std::uint8_t At(int record, int byte) const;
    void Set(int record, int byte, std::uint8_t value);

    // Radio address A is byte A mod 16 of record A div 16 (0x000-0xFFF).
    std::uint8_t AtAddress(int address) const;
    void SetAddress(int address, std::uint8_t value);

    std::span<const std::uint8_t, kRecordSize> Record(int record) const;
    void SetRecord(int record, std::span<const std::uint8_t, kRecordSize> bytes);
    void FillRecord(int record, std::uint8_t value);

    // The radio's 4,096 bytes (records 0-255) in radio-address order. SetRadioBytes refuses any
    // other length with std::length_error and leaves records 256-511 alone.
    std::array<std::uint8_t, kRadioMemorySize> RadioBytes() const;
    void SetRadioBytes(std::span<const std::uint8_t> bytes);

    // The image lies in memory byte-column by byte-column: position = byte * 512 + record.
    static constexpr int LinearPosition(int record, int byte) { return byte * kRecordCount + record; }
    static constexpr int RecordOfAddress(int address) { return address / kRecordSize; }
    static constexpr int ByteOfAddress(int address) { return address % kRecordSize; }

    bool operator==(const RadioImage&) const = default;

private:
    static void Check(int record, int byte);

    std::array<std::array<std::uint8_t, kRecordSize>, kRecordCount> records_;
};

}  // namespace rqm47
