// SPDX-License-Identifier: MIT
// Preloaded into a test program (LD_PRELOAD), makes chosen system calls fail
// on files below one folder, so that the failures a full or broken disk
// gives can be tried on demand:
//
//   TSCSIM_FAIL_DIR=/some/folder TSCSIM_FAIL=fsync:5
//
// makes every fsync of a file below /some/folder fail with errno 5 (EIO).
// The calls: write, fsync, close, rename, fchmod. Both variables are read at
// every call, so a test can set and unset them as it goes.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// The errno to fail `call` with, or 0.
int failureFor(const char* call)
{
    const char* wanted = std::getenv("TSCSIM_FAIL");
    if (!wanted)
        return 0;
    const std::size_t length = std::strlen(call);
    if (std::strncmp(wanted, call, length) != 0 || wanted[length] != ':')
        return 0;
    return std::atoi(wanted + length + 1);
}

bool below(const std::string& path)
{
    const char* folder = std::getenv("TSCSIM_FAIL_DIR");
    if (!folder || !*folder)
        return false;
    const std::string prefix = std::string(folder) + "/";
    return path.compare(0, prefix.size(), prefix) == 0;
}

bool fileBelow(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    return length > 0 && below(std::string(target, static_cast<std::size_t>(length)));
}

template <class Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buffer, size_t count)
{
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    if (const int error = failureFor("write"); error && fileBelow(fd)) {
        errno = error;
        return -1;
    }
    return real(fd, buffer, count);
}

int fsync(int fd)
{
    static const auto real = next<int (*)(int)>("fsync");
    if (const int error = failureFor("fsync"); error && fileBelow(fd)) {
        errno = error;
        return -1;
    }
    return real(fd);
}

int close(int fd)
{
    static const auto real = next<int (*)(int)>("close");
    if (const int error = failureFor("close"); error && fileBelow(fd)) {
        real(fd);  // closed all the same, as the system does
        errno = error;
        return -1;
    }
    return real(fd);
}

int fchmod(int fd, mode_t mode)
{
    static const auto real = next<int (*)(int, mode_t)>("fchmod");
    if (const int error = failureFor("fchmod"); error && fileBelow(fd)) {
        errno = error;
        return -1;
    }
    return real(fd, mode);
}

int rename(const char* from, const char* to)
{
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    if (const int error = failureFor("rename"); error && below(to)) {
        errno = error;
        return -1;
    }
    return real(from, to);
}

}  // extern "C"
