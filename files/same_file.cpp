// SPDX-License-Identifier: MIT
#include "files/same_file.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace tsc {
namespace {

std::filesystem::path resolved(const std::string& name)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(name, error);
    if (error)
        return name;
    // Follows links in the part of the path that exists and keeps the rest, so a file yet to be
    // created can be compared too.
    const std::filesystem::path path = std::filesystem::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : path;
}

}  // namespace

bool nameTheSameFile(const std::string& first, const std::string& second)
{
    struct stat a {};
    struct stat b {};
    // An inode number is unique only within its device, so both must match.
    if (::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    return resolved(first) == resolved(second);
}

}  // namespace tsc
