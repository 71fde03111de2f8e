#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rqm47 {

// What kind of failure a file operation met; callers choose how to present it by the kind.
enum class FileErrorKind {
    kIncorrectFileType,  // the bytes hold no data file ("Incorrect File Type.")
    kCannotRead,         // the system could not open or read the file
    kCannotWrite,        // the system could not create, write or replace the file
};

// A failure of a file operation: its kind, the text to show the user, and (possibly empty) the
// technical reason behind it for logs and the command line.
struct FileError {
    FileErrorKind kind;
    std::string message;
    std::string detail = {};
};

// Reads `path` into `bytes`, but never more than `maxSize` + 1 bytes of it, so a caller can tell
// a file that is too long without reading it whole. `length` (if given) receives the file's
// whole length where the system states it (a regular file), nothing otherwise (a pipe, a
// device). A failure gives the system's error text.
std::optional<FileError> ReadFileBytes(const std::filesystem::path& path, std::size_t maxSize,
                                       std::vector<std::uint8_t>& bytes,
                                       std::optional<std::uintmax_t>* length = nullptr);

// "N bytes" for what ReadFileBytes gave, or "more than maxSize bytes" when the file is longer
// and its length unknown.
std::string LengthText(std::size_t bytesRead, std::optional<std::uintmax_t> length,
                       std::size_t maxSize);

// The temporary files of a save are named ".rqm47-", eight hex digits naming the target, "-",
// six random characters, ".tmp": 26 bytes in all, so the name fits wherever the target's does.
inline constexpr std::string_view kTemporaryPrefix = ".rqm47-";

// The start of the names of the temporary files that saves of `target` create in its folder
// (".rqm47-1a2b3c4d-").
std::string TemporaryFilePrefix(const std::filesystem::path& target);

// Saves `bytes` as `path`, safely: they go to a new temporary file in the target's folder,
// reach the disk, and then replace the target in one rename, so the target is always the old
// or the new file. The rules:
// - A symbolic link is followed to the file it names, which is replaced (the link stays); a
//   dangling link creates that file when its folder exists; a loop of links is refused.
// - Only a regular file, or a name that does not exist yet, is replaced: a device, a pipe or a
//   socket is refused as "not a regular file" (a folder with the system's "Is a directory").
// - A read-only file (no write permission for the process, or none for anyone) is refused.
// - The new file keeps the old one's owner and group where the process may set them (as root),
//   and its permissions.
// - Temporary files of earlier saves of the same target that nobody holds any more (left by
//   a save that was killed) are removed.
// On failure nothing is left behind and the target is as it was; the error is the system's
// text or one of the refusals above in the language `languageIndex`.
std::optional<FileError> WriteFileAtomically(const std::filesystem::path& path,
                                             std::span<const std::uint8_t> bytes,
                                             std::uint8_t languageIndex = 0);

}  // namespace rqm47
