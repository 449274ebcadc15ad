// SPDX-License-Identifier: MIT
#include "files/read_file.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_failure.h"

namespace tsc {
namespace {

[[noreturn]] void fail(const std::string& path, FileStep step, int error) { throw FileFailure(path, step, error); }

void requireRegular(const std::string& path, const struct stat& status)
{
    if (S_ISDIR(status.st_mode))
        fail(path, FileStep::Open, EISDIR);
    if (!S_ISREG(status.st_mode))
        fail(path, FileStep::Open, kNotRegularFile);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { ::close(fd_); }
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::optional<std::string> readRegularFile(const std::string& path, std::size_t limit)
{
    // Looked at before it is opened: opening a device can have effects of
    // its own, and a FIFO would wait for a writer.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        fail(path, FileStep::Open, errno);
    requireRegular(path, status);

    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        fail(path, FileStep::Open, errno);
    const Descriptor file(fd);
    if (::fstat(fd, &status) != 0)
        fail(path, FileStep::Open, errno);
    requireRegular(path, status);  // it may have been swapped since
    if (static_cast<unsigned long long>(status.st_size) > limit)
        return std::nullopt;

    // The size may change while it is read; at most one byte over the
    // limit is ever read.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char chunk[64 * 1024];
    while (bytes.size() <= limit) {
        const std::size_t wanted = std::min(sizeof chunk, limit + 1 - bytes.size());
        const ssize_t got = ::read(fd, chunk, wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fail(path, FileStep::Read, errno);
        if (got == 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    if (bytes.size() > limit)
        return std::nullopt;
    return bytes;
}

}  // namespace tsc
