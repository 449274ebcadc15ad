// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "files/file_failure.h"
#include "files/read_file.h"
#include "files/replace_file.h"

namespace tsc {
namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged, zero bytes included. A file that cannot be opened gives an empty
// string, so a vanished file shows as a difference from the expected text.
std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sets files up without the functions under test. The temporary stream is closed at the end of the
// statement, so the bytes are in the file when this returns.
void put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The names alone, in a set because the order of a directory listing is not defined. Comparing the
// whole set reveals temporary files left behind.
std::set<std::string> namesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The step and errno of the failure `write` ends with.
template <class Write>
std::pair<FileStep, int> failureOf(Write&& write)
{
    try {
        write();
    } catch (const FileFailure& failure) {
        // Other exceptions are not caught and fail the test by themselves.
        return {failure.step(), failure.error()};
    }
    ADD_FAILURE() << "no failure";
    // Only there to return something: no case expects the error 0, so the caller's comparison
    // fails as well.
    return {FileStep::Open, 0};
}

// Gives each test a folder of its own and removes it afterwards, together with the environment
// variables and the mount that a test may have added.
class FilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp puts the final name in place of the X's.
        char name[] = "/tmp/tscsim-files-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        folder = name;
    }
    void TearDown() override
    {
        ::unsetenv("TSCSIM_FAIL");
        ::unsetenv("TSCSIM_FAIL_DIR");
        // Must come before the removal: a folder that is still a mount point cannot be deleted.
        if (mounted)
            ::umount(folder.c_str());
        fs::remove_all(folder);
    }
    std::string path(const std::string& name) const { return folder + "/" + name; }

    // A 64 KiB file system on the folder, filled up; false where mounting is not allowed.
    bool mountFullDisk(const std::string& keep, const std::string& keptBytes)
    {
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
            return false;
        // Set as soon as the mount exists, so that TearDown undoes it however the test ends.
        mounted = true;
        // Written while there is still room; the filler takes the rest.
        put(path(keep), keptBytes);
        std::ofstream filler(path("filler"), std::ios::binary);
        const std::string block(1024, 'x');
        // Up to 128 KiB, twice what fits, so the stream is bound to fail and end the loop early.
        for (int k = 0; k < 128 && filler; ++k)
            filler << block;
        return true;
    }

    std::string folder;
    bool mounted = false;
};

TEST_F(FilesTest, ReplacesWholeKeepingPermissionsAndLinksAndLeavesNothingElse)
{
    // A name that does not exist yet is created.
    replaceFile(path("new.txt"), "first");
    EXPECT_EQ(contents(path("new.txt")), "first");

    put(path("old.txt"), "old contents");
    ::chmod(path("old.txt").c_str(), 0640);
    ASSERT_EQ(::link(path("old.txt").c_str(), path("hard.txt").c_str()), 0);
    // A relative target, resolved from the folder of the link, so the save below has to follow it
    // there.
    ASSERT_EQ(::symlink("old.txt", path("soft.txt").c_str()), 0);
    // The length is given because the text holds a zero byte, at which a plain C string would end:
    // 3 + 1 + 8 = 12.
    replaceFile(path("soft.txt"), std::string("new\0contents", 12));
    EXPECT_EQ(contents(path("old.txt")), std::string("new\0contents", 12));
    EXPECT_TRUE(fs::is_symlink(path("soft.txt")));
    // This shows that a new file took over the name: overwriting in place would have changed the
    // text under both names.
    EXPECT_EQ(contents(path("hard.txt")), "old contents");  // a hard link keeps the old text
    struct stat status {};
    ASSERT_EQ(::stat(path("old.txt").c_str(), &status), 0);
    // The mask drops the file type and keeps the permissions with the set-id and sticky bits.
    EXPECT_EQ(status.st_mode & 07777, 0640u);

    // Exactly the name given, also when it is not UTF-8.
    const std::string latin1 = path("caf\xe9.txt");
    replaceFile(latin1, "bytes");
    EXPECT_EQ(contents(latin1), "bytes");
    // The full list of names: a temporary file that outlived its save would show up here.
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"new.txt", "old.txt", "hard.txt", "soft.txt", "caf\xe9.txt"}));
}

TEST_F(FilesTest, RefusesEverythingButARegularFileAndLeavesItAsItIs)
{
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0);
    ::mkdir(path("folder").c_str(), 0755);
    const int unixSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path("socket").c_str());
    // Binding is what creates the socket's entry in the folder.
    ASSERT_EQ(::bind(unixSocket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const bool device = ::mknod(path("null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;

    struct {
        std::string name;
        int error;
    } cases[] = {{"fifo", kNotRegularFile}, {"folder", EISDIR}, {"socket", kNotRegularFile}, {"null", kNotRegularFile}};
    for (const auto& c : cases) {
        if (c.name == "null" && !device)
            continue;  // making device nodes needs the right to
        // Noted before the calls and compared after them, since a save that renamed a new file
        // over the entry would turn it into a regular one.
        const auto kind = fs::symlink_status(path(c.name)).type();
        EXPECT_EQ(failureOf([&] { replaceFile(path(c.name), "x"); }), std::make_pair(FileStep::Open, c.error))
            << c.name;
        EXPECT_EQ(failureOf([&] { readRegularFile(path(c.name), 100); }), std::make_pair(FileStep::Open, c.error))
            << c.name;  // at once: a FIFO without a writer must not block
        EXPECT_EQ(fs::symlink_status(path(c.name)).type(), kind) << c.name;
    }
    ::close(unixSocket);
    EXPECT_EQ(failureOf([&] { readRegularFile(path("missing"), 100); }), std::make_pair(FileStep::Open, ENOENT));
    // A missing file is fine for a save, a missing folder is not.
    EXPECT_EQ(failureOf([&] { replaceFile(path("missing/x"), "x"); }), std::make_pair(FileStep::Open, ENOENT));
}

TEST_F(FilesTest, ReadsUpToTheLimitAndRefusesMoreWithoutReadingIt)
{
    put(path("ten"), "0123456789");
    EXPECT_EQ(readRegularFile(path("ten"), 10), "0123456789");
    // One byte over the limit gives no value rather than an exception or a shortened text.
    EXPECT_EQ(readRegularFile(path("ten"), 9), std::nullopt);
    std::ofstream(path("sparse")).close();
    // The cast widens the 1 first; shifting a 32-bit int by 40 would be undefined.
    fs::resize_file(path("sparse"), std::uintmax_t{1} << 40);  // a terabyte that costs no disk
    EXPECT_EQ(readRegularFile(path("sparse"), 1 << 20), std::nullopt);
}

TEST_F(FilesTest, AFullDiskLeavesTheOldFileAsItWas)
{
    const std::string old(1000, 'o');
    if (!mountFullDisk("old.txt", old))
        GTEST_SKIP() << "mounting a small file system is not allowed here";
    // From a few bytes to several memory pages, as a small text may fail at another point of the
    // save than a large one.
    for (const std::size_t size : {std::size_t{10}, std::size_t{4096}, std::size_t{20000}}) {
        const auto [step, error] = failureOf([&] { replaceFile(path("old.txt"), std::string(size, 'n')); });
        // Either step will do, because a full disk can refuse the new file itself or only its
        // bytes.
        EXPECT_TRUE(step == FileStep::Write || step == FileStep::Open) << size;
        EXPECT_EQ(error, ENOSPC) << size;
        EXPECT_EQ(contents(path("old.txt")), old) << size;
        EXPECT_EQ(namesIn(folder), (std::set<std::string>{"old.txt", "filler"})) << size;
    }
}

// Each failing call of a save, injected (tests/fault_injection/fail_calls.cpp).
TEST_F(FilesTest, EachFailingCallOfASaveIsReportedAndChangesNothing)
{
    // Without the library the variables below have no effect and each save would succeed, so the
    // test is skipped instead of failing.
    if (!std::getenv("LD_PRELOAD") || !std::string(std::getenv("LD_PRELOAD")).ends_with("libfail_calls.so"))
        GTEST_SKIP() << "run without the failing calls preloaded";
    put(path("old.txt"), "old");
    ::setenv("TSCSIM_FAIL_DIR", folder.c_str(), 1);
    // The number after the colon is the errno to inject and must match `error`: 5 is EIO, 28
    // ENOSPC and 1 EPERM on Linux. Failures while filling the new file count as Write, those from
    // fsync onwards as Commit.
    const struct {
        const char* failure;
        FileStep step;
        int error;
    } cases[] = {
        {"write:5", FileStep::Write, EIO},  {"write:28", FileStep::Write, ENOSPC}, {"fchmod:1", FileStep::Write, EPERM},
        {"fsync:5", FileStep::Commit, EIO}, {"close:5", FileStep::Commit, EIO},    {"rename:5", FileStep::Commit, EIO},
    };
    for (const auto& c : cases) {
        ::setenv("TSCSIM_FAIL", c.failure, 1);
        EXPECT_EQ(failureOf([&] { replaceFile(path("old.txt"), "new"); }), std::make_pair(c.step, c.error))
            << c.failure;
        ::unsetenv("TSCSIM_FAIL");
        // Checked only after the variable is unset, so that the injected failures cannot touch the
        // reads made here.
        EXPECT_EQ(contents(path("old.txt")), "old") << c.failure;
        EXPECT_EQ(namesIn(folder), std::set<std::string>{"old.txt"}) << c.failure;
    }
}

}  // namespace
}  // namespace tsc
