// Whole-file replacement: the content arrives whole or the target stays as it was, links stay
// links, permissions stay, and what is not a plain file is never swapped for one.
#include "shell/file_replace.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using kasmon::replaceFileContent;

namespace {

// Creates a unique folder under /tmp; mkdtemp fills the X's of the pattern in place, and a failure
// throws so no test runs without its folder.
class Folder {
public:
    Folder() {
        char pattern[] = "/tmp/kasmon-replace-XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
        path_ = pattern;
    }
    ~Folder() {
        std::error_code ec;
        // Owner rights are added back before removal, since a test may have changed the folder's
        // permissions. Errors go to ec so the destructor never throws.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    // Joins names without creating anything, so a name such as "no/such/folder.txt" can point
    // below folders that do not exist.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    const fs::path& path() const { return path_; }
    // Lists only the folder's direct entries. Tests compare it against the expected names to prove
    // that no temporary or part file was left beside the target.
    std::set<std::string> names() const {
        std::set<std::string> n;
        for (const auto& e : fs::directory_iterator(path_)) n.insert(e.path().filename().string());
        return n;
    }

private:
    fs::path path_;
};

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as bytes. A file that cannot be opened gives an empty string rather
    // than an error.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates or truncates the file; the temporary stream is flushed and closed at the end of the
// statement.
void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

mode_t permissionOf(const std::string& path) {
    struct stat st {};
    // Keeps the permission, setuid, setgid and sticky bits; stat follows links. A failed stat
    // gives 0.
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

}  // namespace

TEST(FileReplace, ANewFileIsCreatedAndAReplacedOneKeepsItsPermission) {
    Folder folder;
    const std::string file = folder / "log.txt";
    // The umask can only be read by setting it, so it is set and then put back at once.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    ASSERT_EQ(replaceFileContent(file, "first\n"), 0);
    EXPECT_EQ(contents(file), "first\n");
    // A new file gets the default mode under the umask, e.g. 0666 & ~022 = 0644.
    EXPECT_EQ(permissionOf(file), 0666u & ~mask);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    ASSERT_EQ(replaceFileContent(file, "second\n"), 0);
    EXPECT_EQ(contents(file), "second\n");
    // After replacing, the file keeps the 0640 given to it rather than getting a fresh default
    // mode.
    EXPECT_EQ(permissionOf(file), 0640u);
    EXPECT_EQ(folder.names(), std::set<std::string>{"log.txt"});
}

TEST(FileReplace, ALinkStaysALinkToTheReplacedFile) {
    Folder folder;
    const std::string real = folder / "real.TX1";
    write(real, "old\n");
    ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
    // The link target is relative, so it resolves inside the folder; writing through the link must
    // reach real.TX1 and keep its 0600.
    fs::create_symlink("real.TX1", folder / "link.TX1");
    ASSERT_EQ(replaceFileContent(folder / "link.TX1", "new\n"), 0);
    EXPECT_TRUE(fs::is_symlink(folder / "link.TX1"));
    EXPECT_EQ(contents(real), "new\n");
    EXPECT_EQ(permissionOf(real), 0600u);
    EXPECT_EQ(folder.names(), (std::set<std::string>{"link.TX1", "real.TX1"}));
}

TEST(FileReplace, WhatCannotBeReplacedIsLeftAsItWasWithNothingBesideIt) {
    Folder folder;
    fs::create_directory(folder / "folder.txt");
    write(folder / "folder.txt/inside", "kept");
    struct Case {
        std::string path;
        int error;
    } cases[] = {
        {folder / "folder.txt", EISDIR},
        {folder / "no/such/folder.txt", ENOENT},
    };
    // Each path fails with its errno, and the folder still holds only folder.txt, with no leftover
    // beside it.
    for (const Case& c : cases) {
        EXPECT_EQ(replaceFileContent(c.path, "text\n"), c.error) << c.path;
        EXPECT_EQ(folder.names(), std::set<std::string>{"folder.txt"}) << c.path;
    }
    EXPECT_EQ(contents(folder / "folder.txt/inside"), "kept");
}

// `--out /dev/stdout` or a FIFO: what is at the path receives the text and stays what it was.
TEST(FileReplace, AFifoIsWrittenToAndNotReplacedByAFile) {
    Folder folder;
    const std::string fifo = folder / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The reader is opened non-blocking before the write, so opening the FIFO for writing finds a
    // reader and this open does not wait for a writer.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(replaceFileContent(fifo, "through the pipe\n"), 0);
    char buffer[64] = {};
    // The text waits in the pipe buffer until this read, after the replace call has returned.
    const ssize_t n = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0), "through the pipe\n");
    struct stat st {};
    // lstat is used so the check sees the entry itself, which must still be a FIFO.
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(folder.names(), std::set<std::string>{"pipe"});
}

TEST(FileReplace, AReadOnlyFileIsNotReplacedEvenInAWritableFolder) {
    Folder folder;
    const std::string file = folder / "params.TX3";
    write(file, "old\n");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    // The folder is writable by all, so only the file's own read-only mode can make the replace
    // fail with EACCES. The child exits with 2 if it cannot drop root and 1 if any check fails.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    // Root ignores permissions: the check runs in a child that gives its rights up first.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
            const int error = replaceFileContent(file, "new\n");
            std::_Exit(error == EACCES && contents(file) == "old\n" && folder.names().size() == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A file written piece by piece waits in "<file>.part" and takes the file's place as a whole write
// does: the permission kept, a link left a link to the replaced file, nothing left beside it.
TEST(FileReplace, APartFileTakesThePlaceOfTheFileAsAWholeWriteDoes) {
    Folder folder;
    write(folder / "real.bin", "old");
    ASSERT_EQ(::chmod((folder / "real.bin").c_str(), 0640), 0);
    fs::create_symlink("real.bin", folder / "link.bin");
    // The cases are a plain file, a link whose part file goes beside its target and not beside the
    // link, and a file that does not exist yet.
    struct Case {
        std::string path;      // what the read was for
        std::string replaced;  // the file that gets the content
        std::string part;
    } cases[] = {
        {folder / "real.bin", folder / "real.bin", folder / "real.bin.part"},
        {folder / "link.bin", folder / "real.bin", folder / "real.bin.part"},
        {folder / "new.bin", folder / "new.bin", folder / "new.bin.part"},
    };
    for (const Case& c : cases) {
        std::string part;
        ASSERT_EQ(kasmon::partFileFor(c.path, part), 0) << c.path;
        EXPECT_EQ(part, c.part);
        write(part, "whole " + c.path);
        // Committing moves the part file into place; afterwards the target holds its bytes and the
        // part file is gone.
        ASSERT_EQ(kasmon::commitPartFile(part, c.path), 0) << c.path;
        EXPECT_EQ(contents(c.replaced), "whole " + c.path);
        EXPECT_FALSE(fs::exists(part));
    }
    EXPECT_TRUE(fs::is_symlink(folder / "link.bin"));
    EXPECT_EQ(permissionOf(folder / "real.bin"), 0640u);
    EXPECT_EQ(folder.names(), (std::set<std::string>{"link.bin", "new.bin", "real.bin"}));
}

TEST(FileReplace, WhatIsNotAFileHasNoPartFileAndIsNeverReplacedByOne) {
    Folder folder;
    const std::string fifo = folder / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(folder / "folder.bin");
    // Preset to "x" so the test sees partFileFor clear it: an empty part for a FIFO means it is
    // written to directly.
    std::string part = "x";
    EXPECT_EQ(kasmon::partFileFor(fifo, part), 0);
    EXPECT_EQ(part, "");  // written to as it is
    EXPECT_EQ(kasmon::partFileFor(folder / "folder.bin", part), EISDIR);
    write(folder / "read.part", "bytes");
    // Committing onto a FIFO gives EINVAL and onto a folder gives EISDIR. Neither consumes the
    // part file, whose bytes are checked next.
    EXPECT_EQ(kasmon::commitPartFile(folder / "read.part", fifo), EINVAL);
    EXPECT_EQ(kasmon::commitPartFile(folder / "read.part", folder / "folder.bin"), EISDIR);
    EXPECT_EQ(contents(folder / "read.part"), "bytes");
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}
