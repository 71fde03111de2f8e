/*
 * Converts between a model's radio memory and data files. A plain layout (magic, padding, then the
 * memory) goes through the elimination encoder on save and is restored from it on load. Loading
 * reads a bounded number of bytes, decodes them with an output bound, and checks length and magic.
 * Only after that does it change the image and refresh band limits, channels and the snapshot.
 * Every format failure carries the catalogue's incorrect-file-type text, with an English reason in
 * the detail.
 */
#include "files/data_file.h"

#include <algorithm>
#include <array>

#include "model/catalogue.h"
#include "model/frequency.h"

namespace rqm47 {
namespace {

constexpr std::size_t kMagicSize = 6;
// 6 magic bytes plus 10 padding bytes; 4112 - 16 leaves the 4096 memory bytes.
constexpr std::size_t kHeaderSize = 16;  // magic and ten 0xFF
// Every intermediate result of decoding a data file: the plain layout plus one byte per pass
// still to undo (a pass never grows data of this size by more than one byte).
constexpr std::size_t kMaxDecodedSize = kPlainFileSize + kMaxPasses;

FileError IncorrectFileType(std::uint8_t languageIndex, std::string detail) {
    return FileError{FileErrorKind::kIncorrectFileType,
                     std::string(CatalogueText(TextId::kIncorrectFileType, languageIndex)),
                     std::move(detail)};
}

}  // namespace

Bytes PlainLayoutOfMemory(std::span<const std::uint8_t, kRadioMemorySize> memory) {
    Bytes plain;
    plain.reserve(kPlainFileSize);
    plain.insert(plain.end(), kFileMagic.begin(), kFileMagic.end());
    plain.insert(plain.end(), kHeaderSize - kMagicSize, kErased);
    plain.insert(plain.end(), memory.begin(), memory.end());
    return plain;
}

Bytes PlainLayout(const RadioModel& model) {
    return PlainLayoutOfMemory(model.radioImage.RadioBytes());
}

Bytes EncodeDataFile(const RadioModel& model) {
    Bytes bytes = PlainLayout(model);
    EliminatorEncode(bytes);
    return bytes;
}

std::optional<FileError> DecodeDataFile(std::span<const std::uint8_t> bytes,
                                        std::uint8_t languageIndex, Bytes& memory) {
    // Rejected before any copy or decode; the limit is 4112 + 255 + 1 = 4368 bytes.
    if (bytes.size() > kMaxDataFileSize) {
        return IncorrectFileType(languageIndex, "file of " + std::to_string(bytes.size()) +
                                                    " bytes, at most " +
                                                    std::to_string(kMaxDataFileSize) + " expected");
    }
    Bytes plain(bytes.begin(), bytes.end());
    // The bound of 4112 + 255 = 4367 bytes keeps a crafted header from making any pass produce
    // more than that.
    if (auto error = EliminatorDecode(plain, kMaxDecodedSize)) {
        return IncorrectFileType(languageIndex, "not an encoded data file: " + error->reason);
    }
    // A decode can succeed at any length up to the bound, so the exact size must be checked here.
    if (plain.size() != kPlainFileSize) {
        return IncorrectFileType(languageIndex, "decoded length " + std::to_string(plain.size()) +
                                                    ", expected " +
                                                    std::to_string(kPlainFileSize));
    }
    // Safe to compare six bytes only because the size check above has passed.
    if (!std::equal(kFileMagic.begin(), kFileMagic.end(), plain.begin())) {
        return IncorrectFileType(languageIndex, "no RAVARA mark at the start");
    }
    // Written only after every check, so `memory` stays untouched on any failure.
    memory.assign(plain.begin() + kHeaderSize, plain.end());
    return std::nullopt;
}

std::optional<FileError> LoadDataFileBytes(RadioModel& model, std::span<const std::uint8_t> bytes,
                                           ChannelRefresh* refreshed) {
    Bytes memory;
    if (auto error = DecodeDataFile(bytes, model.languageIndex, memory)) {
        return error;
    }
    // The steps run after the new bytes are set, so each one sees the loaded image; the snapshot
    // comes last, so it matches the image after empty channels are erased.
    model.radioImage.SetRadioBytes(memory);
    LoadBandLimits(model);
    ChannelRefresh refresh = RefreshAllChannels(model);
    EraseEmptyChannels(model.radioImage, refresh.rows);
    TakeSnapshot(model);
    if (refreshed != nullptr) {
        *refreshed = std::move(refresh);
    }
    return std::nullopt;
}

std::optional<FileError> ReadDataFile(const std::filesystem::path& path,
                                      std::uint8_t languageIndex, Bytes& bytes) {
    std::optional<std::uintmax_t> length;
    if (auto error = ReadFileBytes(path, kMaxDataFileSize, bytes, &length)) {
        return error;
    }
    // ReadFileBytes stops after 4369 bytes, so a longer size here means the file is too long;
    // LengthText reports the system's stated length when it has one.
    if (bytes.size() > kMaxDataFileSize) {
        return IncorrectFileType(languageIndex,
                                 "file of " + LengthText(bytes.size(), length, kMaxDataFileSize) +
                                     ", at most " + std::to_string(kMaxDataFileSize) + " expected");
    }
    return std::nullopt;
}

std::optional<FileError> LoadDataFile(RadioModel& model, const std::filesystem::path& path,
                                      ChannelRefresh* refreshed) {
    Bytes bytes;
    if (auto error = ReadDataFile(path, model.languageIndex, bytes)) {
        return error;
    }
    return LoadDataFileBytes(model, bytes, refreshed);
}

std::optional<FileError> SaveDataFile(RadioModel& model, const std::filesystem::path& path) {
    const Bytes bytes = EncodeDataFile(model);
    if (auto error = WriteFileAtomically(path, bytes, model.languageIndex)) {
        return error;
    }
    // Taken only after the write succeeded, so a failed save leaves the snapshot unchanged.
    TakeSnapshot(model);
    return std::nullopt;
}

}  // namespace rqm47
