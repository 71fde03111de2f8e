#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/eliminator.h"
#include "files/file_io.h"
#include "model/channel_codec.h"
#include "model/radio_model.h"

namespace rqm47 {

// The plain layout of a data file: "RAVARA", ten 0xFF, records 0-255 in radio-address order.
inline constexpr std::size_t kPlainFileSize = 4112;
inline constexpr std::string_view kFileMagic = "RAVARA";

// The longest data file that can hold a plain layout: every accepted pass grows the data by
// at most one byte, and there is one pass-count byte.
inline constexpr std::size_t kMaxDataFileSize = kPlainFileSize + kMaxPasses + 1;

// The plain 4,112-byte layout of the model's records 0-255.
Bytes PlainLayout(const RadioModel& model);

// The bytes of a data file for the model's image (plain layout, encoded).
Bytes EncodeDataFile(const RadioModel& model);

// The plain layout of 4,096 bytes of radio memory (records 0-255 in radio-address order).
Bytes PlainLayoutOfMemory(std::span<const std::uint8_t, kRadioMemorySize> memory);

// Decodes data-file bytes and checks that they hold a plain layout (exactly 4,112 bytes, magic
// "RAVARA"); on success `memory` receives the 4,096 bytes of records 0-255 as the file stores
// them. On failure `memory` is untouched and the error reads "Incorrect File Type." in the
// language `languageIndex`, with the reason in its detail.
std::optional<FileError> DecodeDataFile(std::span<const std::uint8_t> bytes,
                                        std::uint8_t languageIndex, Bytes& memory);

// Decodes data-file bytes and, if they hold a plain layout (exactly 4,112 bytes, magic
// "RAVARA"), copies records 0-255 into the image, then LoadBandLimits, RefreshAllChannels,
// EraseEmptyChannels and TakeSnapshot. On failure the image is untouched and the error reads
// "Incorrect File Type.". `refreshed` (if given) receives the grid rows and the number of
// frequencies shown clamped, for the caller to report.
std::optional<FileError> LoadDataFileBytes(RadioModel& model, std::span<const std::uint8_t> bytes,
                                           ChannelRefresh* refreshed = nullptr);

// Reads the bytes of the data file `path` (to be decoded by the functions above). A file that
// cannot be read gives the system's error text; a file longer than kMaxDataFileSize is not a
// data file ("Incorrect File Type." in the language `languageIndex`, its real length in the
// detail), and is not read to its end.
std::optional<FileError> ReadDataFile(const std::filesystem::path& path,
                                      std::uint8_t languageIndex, Bytes& bytes);

// Reads `path` and loads it as above. Does not touch currentFileName.
std::optional<FileError> LoadDataFile(RadioModel& model, const std::filesystem::path& path,
                                      ChannelRefresh* refreshed = nullptr);

// Saves the model's image as `path` through WriteFileAtomically (its rules: links followed,
// only regular files replaced, read-only files refused, owner and permissions kept); on failure
// the old file is intact. Takes the snapshot only after success. Does not touch
// currentFileName.
std::optional<FileError> SaveDataFile(RadioModel& model, const std::filesystem::path& path);

}  // namespace rqm47
