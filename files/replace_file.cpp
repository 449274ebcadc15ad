// SPDX-License-Identifier: MIT
#include "files/replace_file.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_failure.h"

namespace tsc {
namespace {

[[noreturn]] void fail(const std::string& path, FileStep step, int error) { throw FileFailure(path, step, error); }

// The file that the name leads to, and the permission bits it has now.
struct Target {
    std::string path;
    std::optional<mode_t> mode;  // none for a new file
};

Target findTarget(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        const int error = errno;
        struct stat link {};
        if (error == ENOENT && ::lstat(path.c_str(), &link) != 0)
            return Target{path, std::nullopt};  // a new name
        fail(path, FileStep::Open, error);      // a dangling link among others
    }
    if (S_ISDIR(status.st_mode))
        fail(path, FileStep::Open, EISDIR);
    if (!S_ISREG(status.st_mode))
        fail(path, FileStep::Open, kNotRegularFile);
    // A symbolic link stays a link: the file it leads to is replaced.
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (!resolved)
            fail(path, FileStep::Open, errno);
        Target target{resolved, status.st_mode & 07777};
        std::free(resolved);
        return target;
    }
    return Target{path, status.st_mode & 07777};
}

// A name for the new file beside `path`: hidden, and short enough for the
// folder even when the file's own name is as long as names can be.
std::string siblingName(const std::string& path, std::mt19937& random)
{
    constexpr std::size_t kKeptNameBytes = 200;
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1).substr(0, kKeptNameBytes);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string suffix(8, '0');
    for (char& digit : suffix)
        digit = kDigits[random() % 16];
    return folder + "." + name + "." + suffix;
}

// The new file while it is written; removed again unless it was put in place.
class NewFile {
public:
    explicit NewFile(const Target& target) : target_(target.path)
    {
        std::random_device seed;
        std::mt19937 random(seed());
        for (int attempt = 0; attempt < 64; ++attempt) {
            path_ = siblingName(target_, random);
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
            if (fd_ >= 0)
                return;
            if (errno != EEXIST)
                fail(target_, FileStep::Open, errno);
        }
        fail(target_, FileStep::Open, EEXIST);
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!placed_)
            ::unlink(path_.c_str());
    }

    void write(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                fail(target_, FileStep::Write, written < 0 ? errno : EIO);
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    void setMode(mode_t mode)
    {
        if (::fchmod(fd_, mode) != 0)
            fail(target_, FileStep::Write, errno);
    }

    // Flushed to the disk, closed, renamed over the target.
    void putInPlace()
    {
        if (::fsync(fd_) != 0)
            fail(target_, FileStep::Commit, errno);
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            fail(target_, FileStep::Commit, errno);
        if (::rename(path_.c_str(), target_.c_str()) != 0)
            fail(target_, FileStep::Commit, errno);
        placed_ = true;
    }

private:
    std::string target_;
    std::string path_;
    int fd_ = -1;
    bool placed_ = false;
};

// The rename itself lasts across a crash only once the folder is flushed.
// The file is in place by now, so a folder that cannot be flushed (some file
// systems refuse) does not make the save a failure.
void flushFolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void replaceFile(const std::string& path, std::string_view bytes)
{
    const Target target = findTarget(path);
    NewFile file(target);
    file.write(bytes);
    if (target.mode)
        file.setMode(*target.mode);
    file.putInPlace();
    flushFolderOf(target.path);
}

}  // namespace tsc
