#include "files/data_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

#include "model/catalogue.h"
#include "model/frequency.h"

#if __has_include(<unistd.h>)
#include <fcntl.h>
#include <unistd.h>
#define RQM47_HAVE_FSYNC 1
#endif

namespace rqm47 {
namespace {

constexpr std::size_t kMagicSize = 6;
constexpr std::size_t kHeaderSize = 16;  // magic and ten 0xFF
// Every intermediate result of decoding a data file: the plain layout plus one byte per pass
// still to undo (a pass never grows data of this size by more than one byte).
constexpr std::size_t kMaxDecodedSize = kPlainFileSize + kMaxPasses;

namespace fs = std::filesystem;

FileError SystemError(FileErrorKind kind, int error, std::string detail) {
    return FileError{kind, std::generic_category().message(error), std::move(detail)};
}

FileError SystemError(FileErrorKind kind, const std::error_code& error, std::string detail) {
    return FileError{kind, error.message(), std::move(detail)};
}

FileError IncorrectFileType(std::uint8_t languageIndex, std::string detail) {
    return FileError{FileErrorKind::kIncorrectFileType,
                     std::string(CatalogueText(TextId::kIncorrectFileType, languageIndex)),
                     std::move(detail)};
}

std::FILE* OpenFile(const fs::path& path, const char* mode) {
#ifdef _WIN32
    const std::string m(mode);
    return _wfopen(path.c_str(), std::wstring(m.begin(), m.end()).c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

// Flushes the file's data to the disk, so the rename below never publishes an empty file.
bool SyncFile(std::FILE* file) {
#ifdef RQM47_HAVE_FSYNC
    return ::fsync(::fileno(file)) == 0;
#else
    (void)file;
    return true;
#endif
}

// Makes the rename itself durable; a failure here does not undo the save, so it is ignored.
void SyncFolder(const fs::path& folder) {
#ifdef RQM47_HAVE_FSYNC
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)folder;
#endif
}

std::string RandomSuffix() {
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device device;
    std::uniform_int_distribution<int> pick(0, 35);
    std::string suffix;
    for (int i = 0; i < 8; ++i) {
        suffix += kDigits[pick(device)];
    }
    return suffix;
}

// Creates a new file next to `target` that no one else has open. `error` is errno on failure.
std::FILE* CreateTemporaryFile(const fs::path& target, fs::path& temporary, int& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name(1, '.');
        name.append(target.filename().string()).append(1, '.').append(RandomSuffix());
        name.append(".tmp");
        temporary = target.parent_path() / name;
        errno = 0;
        if (std::FILE* file = OpenFile(temporary, "wbx")) {
            return file;
        }
        error = errno != 0 ? errno : EIO;
        if (error != EEXIST) {
            return nullptr;
        }
    }
    return nullptr;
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
    if (bytes.size() > kMaxDataFileSize) {
        return IncorrectFileType(languageIndex, "file of " + std::to_string(bytes.size()) +
                                                    " bytes, at most " +
                                                    std::to_string(kMaxDataFileSize) + " expected");
    }
    Bytes plain(bytes.begin(), bytes.end());
    if (auto error = EliminatorDecode(plain, kMaxDecodedSize)) {
        return IncorrectFileType(languageIndex, "not an encoded data file: " + error->reason);
    }
    if (plain.size() != kPlainFileSize) {
        return IncorrectFileType(languageIndex, "decoded length " + std::to_string(plain.size()) +
                                                    ", expected " +
                                                    std::to_string(kPlainFileSize));
    }
    if (!std::equal(kFileMagic.begin(), kFileMagic.end(), plain.begin())) {
        return IncorrectFileType(languageIndex, "no RAVARA mark at the start");
    }
    memory.assign(plain.begin() + kHeaderSize, plain.end());
    return std::nullopt;
}

std::optional<FileError> LoadDataFileBytes(RadioModel& model, std::span<const std::uint8_t> bytes,
                                           ChannelRefresh* refreshed) {
    Bytes memory;
    if (auto error = DecodeDataFile(bytes, model.languageIndex, memory)) {
        return error;
    }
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

std::optional<FileError> ReadFileBytes(const std::filesystem::path& path, std::size_t maxSize,
                                       Bytes& bytes) {
    errno = 0;
    std::FILE* file = OpenFile(path, "rb");
    if (file == nullptr) {
        return SystemError(FileErrorKind::kCannotRead, errno != 0 ? errno : EIO,
                           "cannot open for reading");
    }
    Bytes content;
    std::array<std::uint8_t, 4096> chunk{};
    while (content.size() <= maxSize) {
        const std::size_t want = std::min(chunk.size(), maxSize + 1 - content.size());
        const std::size_t got = std::fread(chunk.data(), 1, want, file);
        content.insert(content.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
        if (got < want) {
            break;
        }
    }
    const int readError = std::ferror(file) ? (errno != 0 ? errno : EIO) : 0;
    std::fclose(file);
    if (readError != 0) {
        return SystemError(FileErrorKind::kCannotRead, readError, "cannot read");
    }
    bytes = std::move(content);
    return std::nullopt;
}

std::optional<FileError> LoadDataFile(RadioModel& model, const std::filesystem::path& path,
                                      ChannelRefresh* refreshed) {
    Bytes bytes;
    if (auto error = ReadFileBytes(path, kMaxDataFileSize, bytes)) {
        return error;
    }
    return LoadDataFileBytes(model, bytes, refreshed);
}

std::optional<FileError> WriteFileAtomically(const std::filesystem::path& path,
                                             std::span<const std::uint8_t> bytes) {
    // Replace what a symbolic link points at, not the link.
    std::error_code ec;
    fs::path target = fs::canonical(path, ec);
    if (ec) {
        target = path;
    }

    fs::path temporary;
    int error = 0;
    std::FILE* file = CreateTemporaryFile(target, temporary, error);
    if (file == nullptr) {
        return SystemError(FileErrorKind::kCannotWrite, error,
                           "cannot create a temporary file in the folder");
    }
    errno = 0;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
              std::fflush(file) == 0 && SyncFile(file);
    error = ok ? 0 : (errno != 0 ? errno : EIO);
    errno = 0;
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno != 0 ? errno : EIO;
    }
    if (!ok) {
        fs::remove(temporary, ec);
        return SystemError(FileErrorKind::kCannotWrite, error, "cannot write");
    }

    // The new file keeps the permissions of the one it replaces.
    const fs::file_status old = fs::status(target, ec);
    if (!ec && fs::exists(old)) {
        fs::permissions(temporary, old.permissions(), ec);
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return SystemError(FileErrorKind::kCannotWrite, ec, "cannot replace the file");
    }
    SyncFolder(target.parent_path());
    return std::nullopt;
}

std::optional<FileError> SaveDataFile(RadioModel& model, const std::filesystem::path& path) {
    const Bytes bytes = EncodeDataFile(model);
    if (auto error = WriteFileAtomically(path, bytes)) {
        return error;
    }
    TakeSnapshot(model);
    return std::nullopt;
}

}  // namespace rqm47
