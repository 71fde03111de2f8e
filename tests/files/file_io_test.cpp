// Saving onto odd targets and reading files of any length, through the one save path every
// command and the window's Save use.
#include "files/file_io.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "files/data_file.h"
#include "files_fixtures.h"

namespace rqm47 {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::TempFolder;
using test::WriteAll;

// The bytes every successful save writes, different from any content the tests put in files
// beforehand.
const Bytes kNew = {'n', 'e', 'w'};

// Sorted, so comparisons don't depend on the order the directory is listed in; tests compare these
// lists to show a save left no temporary file behind.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A Unix socket bound at `path`; the descriptor stays open for the test's length.
int BindSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The limit leaves the last byte of the zeroed sun_path untouched, so the path stays
    // terminated even when a long path is cut.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return fd;
}

// Each target is refused for a different reason, and each is tried in both languages, 0 for
// English and 1 for Chinese; the directory case expects the same system wording in both.
TEST(WriteFileAtomicallyTest, RefusesWhatIsNotAWritableRegularFileAndLeavesItAsItWas) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
    const int socket = BindSocket(folder / "sock");
    WriteAll(folder / "readonly.dat", {1, 2, 3});
    // Only read bits are set; the case list expects a refusal even as root, who could still write
    // to the file, so the refusal follows the mode.
    fs::permissions(folder / "readonly.dat", fs::perms::owner_read | fs::perms::group_read);
    // Two links that point at each other and one that points at itself give loops of two hops and
    // of one.
    fs::create_symlink("loop-b", folder / "loop-a");
    fs::create_symlink("loop-a", folder / "loop-b");
    fs::create_symlink("self", folder / "self");
    // The link is followed before the type is checked, so a link to a fifo is refused just as the
    // fifo itself is.
    fs::create_symlink("fifo", folder / "link-to-fifo");
    fs::create_directory(folder / "folder.dat");
    // Taken after setup, so the final comparison shows that no case added, removed or renamed any
    // entry.
    const std::vector<std::string> before = Names(folder.path());

    const struct {
        const char* target;
        const char* message;
        const char* chinese;
    } cases[] = {
        {"fifo", "not a regular file", "不是普通文件"},
        {"sock", "not a regular file", "不是普通文件"},
        {"link-to-fifo", "not a regular file", "不是普通文件"},
        {"readonly.dat", "the file is read-only", "文件是只读的"},  // also as root
        {"loop-a", "the symbolic links form a loop", "符号链接构成循环"},
        {"self", "the symbolic links form a loop", "符号链接构成循环"},
        {"folder.dat", "Is a directory", "Is a directory"},
    };
    for (const auto& c : cases) {
        for (std::uint8_t language : {0, 1}) {
            const auto error = WriteFileAtomically(folder / c.target, kNew, language);
            ASSERT_TRUE(error.has_value()) << c.target;
            EXPECT_EQ(error->kind, FileErrorKind::kCannotWrite) << c.target;
            EXPECT_EQ(error->message, language == 0 ? c.message : c.chinese) << c.target;
        }
    }
    // Everything is where and what it was, and no temporary file is left behind.
    EXPECT_EQ(Names(folder.path()), before);
    // The fifo and the socket keep their types, so no case replaced them with a regular file.
    EXPECT_EQ(fs::status(folder / "fifo").type(), fs::file_type::fifo);
    EXPECT_EQ(fs::status(folder / "sock").type(), fs::file_type::socket);
    EXPECT_EQ(ReadAll(folder / "readonly.dat"), (Bytes{1, 2, 3}));
    EXPECT_TRUE(fs::is_symlink(folder / "loop-a"));
    ::close(socket);
}

TEST(WriteFileAtomicallyTest, FollowsLinksAlsoWhenTheyDangle) {
    TempFolder folder;
    fs::create_directory(folder / "sub");
    WriteAll(folder / "sub" / "real.dat", {1});
    // The relative target resolves against the link's own folder, not the working directory.
    fs::create_symlink("sub/real.dat", folder / "relative");
    // Two hops: an absolute link to the relative link above.
    fs::create_symlink(folder / "relative", folder / "chain");
    fs::create_symlink("sub/new.dat", folder / "dangling");
    fs::create_symlink("missing-folder/new.dat", folder / "nowhere");

    // An empty result means success; the new bytes land in the final target while both links stay
    // links.
    ASSERT_FALSE(WriteFileAtomically(folder / "chain", kNew));
    EXPECT_EQ(ReadAll(folder / "sub" / "real.dat"), kNew);
    EXPECT_TRUE(fs::is_symlink(folder / "chain"));
    EXPECT_TRUE(fs::is_symlink(folder / "relative"));

    // A link whose target does not exist yet gets that file created at its target, and the link
    // itself is kept.
    ASSERT_FALSE(WriteFileAtomically(folder / "dangling", kNew));
    EXPECT_TRUE(fs::is_symlink(folder / "dangling"));
    EXPECT_EQ(ReadAll(folder / "sub" / "new.dat"), kNew);

    // When the target's folder is missing, the system's error text comes back and the link is left
    // alone.
    const auto error = WriteFileAtomically(folder / "nowhere", kNew);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message, "No such file or directory");
    EXPECT_TRUE(fs::is_symlink(folder / "nowhere"));
    // Only the two data files are in the folder, so no temporary file was left there by any of the
    // three saves.
    EXPECT_EQ(Names(folder / "sub"), (std::vector<std::string>{"new.dat", "real.dat"}));
}

TEST(WriteFileAtomicallyTest, KeepsOwnerGroupAndModeWherePermitted) {
    TempFolder folder;
    const fs::path target = folder / "radio.dat";
    WriteAll(target, {1});
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    // Root can hand the file to ids that have no account; anyone else can only chown to their own
    // ids.
    const bool root = ::geteuid() == 0;
    // As root, another user's file stays theirs (the numbers need no account).
    const uid_t owner = root ? 4321 : ::geteuid();
    const gid_t group = root ? 4322 : ::getegid();
    ASSERT_EQ(::chown(target.c_str(), owner, group), 0);

    ASSERT_FALSE(WriteFileAtomically(target, kNew));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, owner);
    EXPECT_EQ(info.st_gid, group);
    // The 07777 mask compares the permission bits together with setuid, setgid and sticky.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadAll(target), kNew);
}

TEST(WriteFileAtomicallyTest, NamesUpToTheLimitSave) {
    TempFolder folder;
    // pathconf returns -1 when it cannot tell, so the check below also rules that out.
    const long nameMax = ::pathconf(folder.path().c_str(), _PC_NAME_MAX);
    ASSERT_GT(nameMax, 30);
    // The last length is the file system's limit, so a save has to work even when the target's
    // name cannot grow by a single character.
    for (const std::size_t length : {std::size_t{1}, std::size_t{250}, static_cast<std::size_t>(nameMax)}) {
        const fs::path target = folder / std::string(length, 'n');
        ASSERT_FALSE(WriteFileAtomically(target, kNew)) << length;
        EXPECT_EQ(ReadAll(target), kNew) << length;
    }
    // Exactly the three targets remain, with no temporary files beside them.
    EXPECT_EQ(Names(folder.path()).size(), 3u);
}

TEST(WriteFileAtomicallyTest, ALaterSaveRemovesTheStaleTemporaryFilesOfItsTarget) {
    TempFolder folder;
    const fs::path target = folder / "radio.dat";
    const std::string prefix = TemporaryFilePrefix(target);
    // After the seven characters of ".rqm47-" come nine that depend on the target, since other.dat
    // gets a different prefix.
    EXPECT_EQ(prefix.size(), 16u);
    EXPECT_TRUE(prefix.starts_with(".rqm47-"));
    EXPECT_NE(prefix, TemporaryFilePrefix(folder / "other.dat"));
    const std::string stale = prefix + "abc123.tmp";
    const std::string held = prefix + "zzz999.tmp";
    const std::string others = TemporaryFilePrefix(folder / "other.dat") + "abc123.tmp";
    // One stale file of this target, one of this target that is held, and one of another target.
    for (const std::string& name : {stale, held, others}) {
        WriteAll(folder / name, {9});
    }
    // A save still running holds its temporary file locked.
    const int fd = ::open((folder / held).c_str(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    // The save removes only the stale file of its own target; the locked one and the other
    // target's file stay.
    ASSERT_FALSE(WriteFileAtomically(target, kNew));
    EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{others, held, "radio.dat"}));
    ::close(fd);
    // Once closing the descriptor releases the lock, the next save removes the held file too.
    ASSERT_FALSE(WriteFileAtomically(target, kNew));
    EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{others, "radio.dat"}));
}

TEST(ReadFileBytesTest, TellsTheRealLengthOfALongFileWithoutReadingIt) {
    TempFolder folder;
    // 5898 bytes is more than the 4368 a data file may have.
    WriteAll(folder / "long.dat", Bytes(5898, 0));
    const fs::path huge = folder / "huge.dat";
    WriteAll(huge, {});
    fs::resize_file(huge, std::uintmax_t{2} << 30);  // sparse: 2 GiB that take no space

    // The detail gives the true length of both files, even the 2 GiB one, without reading it all.
    RadioModel model = test::StartedModel();
    for (const auto& [path, detail] :
         {std::pair{folder / "long.dat", "file of 5898 bytes, at most 4368 expected"},
          std::pair{huge, "file of 2147483648 bytes, at most 4368 expected"}}) {
        const auto error = LoadDataFile(model, path);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->kind, FileErrorKind::kIncorrectFileType);
        EXPECT_EQ(error->detail, detail);
    }
    Bytes bytes;
    std::optional<std::uintmax_t> length;
    // With a limit of 100, one byte more than the limit is read, 101, which shows the file is
    // longer; the full length comes back separately.
    ASSERT_FALSE(ReadFileBytes(huge, 100, bytes, &length));
    EXPECT_EQ(bytes.size(), 101u);
    EXPECT_EQ(length, std::uintmax_t{2} << 30);

    // LengthText prints the bytes read when they fit the limit, the known length when more were
    // read, and "more than" the limit when no length is known.
    EXPECT_EQ(LengthText(12, 12, 100), "12 bytes");
    EXPECT_EQ(LengthText(101, 5000, 100), "5000 bytes");
    EXPECT_EQ(LengthText(101, std::nullopt, 100), "more than 100 bytes");  // a pipe
}

}  // namespace
}  // namespace rqm47
