#include "files/file_io.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <random>
#include <set>
#include <system_error>

#include "model/catalogue.h"

#if __has_include(<unistd.h>)
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#define RQM47_POSIX_FILES 1
#endif

namespace rqm47 {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kTagLength = 8;
constexpr std::size_t kRandomLength = 6;
constexpr std::size_t kTemporaryNameLength =
    kTemporaryPrefix.size() + kTagLength + 1 + kRandomLength + kTemporarySuffix.size();
constexpr int kMaxLinkHops = 40;  // the system's own limit for one path

FileError SystemError(FileErrorKind kind, int error, std::string detail) {
    return FileError{kind, std::generic_category().message(error), std::move(detail)};
}

// A target the save will not replace; the text says it all.
FileError WriteRefusal(TextId text, std::uint8_t languageIndex) {
    return FileError{FileErrorKind::kCannotWrite, std::string(CatalogueText(text, languageIndex))};
}

std::FILE* OpenFile(const fs::path& path, const char* mode) {
#ifdef _WIN32
    const std::string m(mode);
    return _wfopen(path.c_str(), std::wstring(m.begin(), m.end()).c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

// Eight hex digits that tell a target's temporary files from those of other files in the same
// folder (32-bit FNV-1a of its name).
std::string TargetTag(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    std::array<char, kTagLength + 1> text{};
    std::snprintf(text.data(), text.size(), "%08x", static_cast<unsigned>(hash));
    return text.data();
}

std::string TemporaryName(const std::string& tag) {
    static constexpr char kCharacters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kCharacters - 2);
    std::string name(kTemporaryPrefix);
    name.append(tag).append(1, '-');
    for (std::size_t i = 0; i < kRandomLength; ++i) {
        name += kCharacters[pick(random)];
    }
    return name.append(kTemporarySuffix);
}

// The file a save replaces: `path` with symbolic links followed, as far as they lead (to a
// name that may not exist yet). Refuses a loop and a chain longer than the system allows.
std::optional<FileError> ResolveTarget(const fs::path& path, std::uint8_t languageIndex,
                                       fs::path& target) {
    std::set<fs::path> seen;
    fs::path current = path;
    for (int hop = 0;; ++hop) {
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(current, ec);
        if (ec && status.type() != fs::file_type::not_found) {
            return SystemError(FileErrorKind::kCannotWrite, ec.value(), "cannot examine the target");
        }
        if (status.type() != fs::file_type::symlink) {
            target = current;
            return std::nullopt;
        }
        if (!seen.insert(current.lexically_normal()).second) {
            return WriteRefusal(TextId::kSymbolicLinkLoop, languageIndex);
        }
        if (hop == kMaxLinkHops) {
            return SystemError(FileErrorKind::kCannotWrite, ELOOP, "following symbolic links");
        }
        const fs::path link = fs::read_symlink(current, ec);
        if (ec) {
            return SystemError(FileErrorKind::kCannotWrite, ec.value(), "cannot read the link");
        }
        current = link.is_absolute() ? link : current.parent_path() / link;
    }
}

#ifdef RQM47_POSIX_FILES

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Removes the temporary files of earlier saves of the target tagged `tag` that no process
// holds: a save keeps its temporary file locked until the rename, so only what a killed save
// left behind can be locked here.
void RemoveStaleTemporaries(int folder, const std::string& tag) {
    const std::string prefix = std::string(kTemporaryPrefix) + tag + "-";  // as TemporaryFilePrefix
    std::vector<std::string> candidates;
    if (DIR* listing = ::fdopendir(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))) {
        while (const dirent* entry = ::readdir(listing)) {
            const std::string_view name(entry->d_name);
            if (name.size() == kTemporaryNameLength && name.starts_with(prefix) &&
                name.ends_with(kTemporarySuffix)) {
                candidates.emplace_back(name);
            }
        }
        ::closedir(listing);
    }
    for (const std::string& name : candidates) {
        const Descriptor fd(
            ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat info {};
        if (fd.get() >= 0 && ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
            ::unlinkat(folder, name.c_str(), 0);
        }
    }
}

// Creates and locks a new temporary file for the target tagged `tag`; -1 with `error` set on
// failure. The lock marks the file as in use until the descriptor is closed.
int CreateTemporary(int folder, const std::string& tag, std::string& name, int& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = TemporaryName(tag);
        const int fd = ::openat(folder, name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            error = errno;
            if (error == EEXIST) {
                continue;
            }
            return -1;
        }
        ::flock(fd, LOCK_EX);
        // A concurrent save may have taken the file for a stale one before the lock: then the
        // name no longer leads to it, and another name is tried.
        struct stat mine {};
        struct stat named {};
        if (::fstat(fd, &mine) == 0 &&
            ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            mine.st_dev == named.st_dev && mine.st_ino == named.st_ino) {
            return fd;
        }
        ::close(fd);
    }
    error = EEXIST;
    return -1;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    if (::fsync(fd) != 0) {  // the data reach the disk before the rename publishes them
        error = errno;
        return false;
    }
    return true;
}

#endif

}  // namespace

std::string TemporaryFilePrefix(const std::filesystem::path& target) {
    return std::string(kTemporaryPrefix) + TargetTag(target.filename().string()) + "-";
}

std::optional<FileError> ReadFileBytes(const std::filesystem::path& path, std::size_t maxSize,
                                       std::vector<std::uint8_t>& bytes,
                                       std::optional<std::uintmax_t>* length) {
    errno = 0;
    std::FILE* file = OpenFile(path, "rb");
    if (file == nullptr) {
        return SystemError(FileErrorKind::kCannotRead, errno != 0 ? errno : EIO,
                           "cannot open for reading");
    }
    std::optional<std::uintmax_t> stated;
#ifdef RQM47_POSIX_FILES
    struct stat info {};
    if (::fstat(::fileno(file), &info) == 0 && S_ISREG(info.st_mode)) {
        stated = static_cast<std::uintmax_t>(info.st_size);
    }
#else
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) {
        stated = fs::file_size(path, ec);
        if (ec) {
            stated.reset();
        }
    }
#endif
    std::vector<std::uint8_t> content;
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
    if (length != nullptr) {
        if (content.size() <= maxSize) {
            *length = content.size();
        } else if (stated && *stated > maxSize) {
            *length = stated;
        } else {
            length->reset();  // longer than it was said to be, or never said
        }
    }
    bytes = std::move(content);
    return std::nullopt;
}

std::string LengthText(std::size_t bytesRead, std::optional<std::uintmax_t> length,
                       std::size_t maxSize) {
    if (bytesRead <= maxSize) {
        return std::to_string(bytesRead) + " bytes";
    }
    if (length) {
        return std::to_string(*length) + " bytes";
    }
    return "more than " + std::to_string(maxSize) + " bytes";
}

#ifdef RQM47_POSIX_FILES

std::optional<FileError> WriteFileAtomically(const std::filesystem::path& path,
                                             std::span<const std::uint8_t> bytes,
                                             std::uint8_t languageIndex) {
    fs::path target;
    if (auto error = ResolveTarget(path, languageIndex, target)) {
        return error;
    }
    const std::string name = target.filename().string();
    if (name.empty() || name == "." || name == "..") {
        return SystemError(FileErrorKind::kCannotWrite, EISDIR, "the target is a folder");
    }
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        return SystemError(FileErrorKind::kCannotWrite, errno, "cannot examine the target");
    }
    if (exists) {
        if (S_ISDIR(old.st_mode)) {
            return SystemError(FileErrorKind::kCannotWrite, EISDIR, "the target is a folder");
        }
        if (!S_ISREG(old.st_mode)) {
            return WriteRefusal(TextId::kNotARegularFile, languageIndex);
        }
        // Refused as editors do: no write permission for this process, or none for anyone
        // (which would not stop root).
        constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
        if ((old.st_mode & kAnyWrite) == 0 ||
            (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES)) {
            return WriteRefusal(TextId::kFileIsReadOnly, languageIndex);
        }
    }

    const fs::path parent = target.parent_path();
    const Descriptor folder(
        ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) {
        return SystemError(FileErrorKind::kCannotWrite, errno, "cannot open the folder");
    }
    const std::string tag = TargetTag(name);
    RemoveStaleTemporaries(folder.get(), tag);
    std::string temporary;
    int error = 0;
    const Descriptor file(CreateTemporary(folder.get(), tag, temporary, error));
    if (file.get() < 0) {
        return SystemError(FileErrorKind::kCannotWrite, error,
                           "cannot create a temporary file in the folder");
    }
    if (!WriteAll(file.get(), bytes, error)) {
        ::unlinkat(folder.get(), temporary.c_str(), 0);
        return SystemError(FileErrorKind::kCannotWrite, error, "cannot write");
    }
    if (exists) {
        // The old file's owner and group where the process may give them (root may), else at
        // least its group where the process has it; then its permissions, which a change of
        // owner may have cut.
        if (::fchown(file.get(), old.st_uid, old.st_gid) != 0 &&
            ::fchown(file.get(), static_cast<uid_t>(-1), old.st_gid) != 0) {
            // The new file stays the process's own.
        }
        if (::fchmod(file.get(), old.st_mode & 07777) != 0) {
            // A file system without permissions: nothing to keep.
        }
    }
    if (::renameat(folder.get(), temporary.c_str(), folder.get(), name.c_str()) != 0) {
        error = errno;
        ::unlinkat(folder.get(), temporary.c_str(), 0);
        return SystemError(FileErrorKind::kCannotWrite, error, "cannot replace the file");
    }
    ::fsync(folder.get());  // makes the rename durable; its failure does not undo the save
    return std::nullopt;
}

#else

std::optional<FileError> WriteFileAtomically(const std::filesystem::path& path,
                                             std::span<const std::uint8_t> bytes,
                                             std::uint8_t languageIndex) {
    fs::path target;
    if (auto error = ResolveTarget(path, languageIndex, target)) {
        return error;
    }
    std::error_code ec;
    const fs::file_status old = fs::status(target, ec);
    const bool exists = !ec && fs::exists(old);
    if (exists && fs::is_directory(old)) {
        return SystemError(FileErrorKind::kCannotWrite, EISDIR, "the target is a folder");
    }
    if (exists && !fs::is_regular_file(old)) {
        return WriteRefusal(TextId::kNotARegularFile, languageIndex);
    }
    if (exists && (old.permissions() & fs::perms::owner_write) == fs::perms::none) {
        return WriteRefusal(TextId::kFileIsReadOnly, languageIndex);
    }
    const fs::path temporary =
        target.parent_path() / fs::path(TemporaryName(TargetTag(target.filename().string())));
    errno = 0;
    std::FILE* file = OpenFile(temporary, "wbx");
    if (file == nullptr) {
        return SystemError(FileErrorKind::kCannotWrite, errno != 0 ? errno : EIO,
                           "cannot create a temporary file in the folder");
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
              std::fflush(file) == 0;
    int error = ok ? 0 : (errno != 0 ? errno : EIO);
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno != 0 ? errno : EIO;
    }
    if (ok && exists) {
        fs::permissions(temporary, old.permissions(), ec);
    }
    if (ok) {
        fs::rename(temporary, target, ec);
        if (ec) {
            ok = false;
            error = ec.value();
        }
    }
    if (!ok) {
        fs::remove(temporary, ec);
        return SystemError(FileErrorKind::kCannotWrite, error, "cannot write or replace the file");
    }
    return std::nullopt;
}

#endif

}  // namespace rqm47
