#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/channel_codec.h"
#include "model/radio_model.h"

namespace rqm47 {

using Bytes = std::vector<std::uint8_t>;

// The plain layout of a data file: "RAVARA", ten 0xFF, records 0-255 in radio-address order.
inline constexpr std::size_t kPlainFileSize = 4112;
inline constexpr std::string_view kFileMagic = "RAVARA";

// A failure of a file operation: the text to show the user.
struct FileError {
    std::string message;
};

// The plain 4,112-byte layout of the model's records 0-255.
Bytes PlainLayout(const RadioModel& model);

// The bytes of a data file for the model's image (plain layout, encoded).
Bytes EncodeDataFile(const RadioModel& model);

// Decodes data-file bytes and, if they hold a plain layout (exactly 4,112 bytes, magic
// "RAVARA"), copies records 0-255 into the image, then LoadBandLimits, RefreshAllChannels and
// TakeSnapshot. On failure the image is untouched and the error reads "Incorrect File Type.".
// `rows` (if given) receives the refreshed grid rows.
std::optional<FileError> LoadDataFileBytes(RadioModel& model, std::span<const std::uint8_t> bytes,
                                           std::vector<ChannelRow>* rows = nullptr);

// Reads `path` and loads it as above. A file that cannot be read gives the system's error text.
std::optional<FileError> LoadDataFile(RadioModel& model, const std::filesystem::path& path,
                                      std::vector<ChannelRow>* rows = nullptr);

// Writes the model's image to `path` through a temporary file in the same folder that then
// replaces the target; on failure the old file is intact and the error is the system's text.
// Takes the snapshot only after success.
std::optional<FileError> SaveDataFile(RadioModel& model, const std::filesystem::path& path);

}  // namespace rqm47
