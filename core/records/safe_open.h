// Opening and removing files of the shared data directory, whose contents any user of the office
// can write: a name there may be a planted link, a FIFO or a device. Nothing here follows a link
// at the last component, waits on a FIFO or opens anything but a regular file.
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <string>

namespace records {

// What openRegularFile answers (as -kNotRegularFile) for a FIFO, a device or a socket found
// under the name (-EISDIR for a directory).
inline constexpr int kNotRegularFile = EMEDIUMTYPE;

// Opens path with flags (O_RDONLY, O_WRONLY or O_RDWR, with O_CREAT, O_EXCL, O_TRUNC or
// O_APPEND) and mode; a descriptor or -errno. A link at the name is refused (-ELOOP), so is
// anything but a regular file (-kNotRegularFile), before any call can block on it; O_TRUNC is
// applied only once the file is known to be a regular file. A file it creates gets the rights
// of adoptDirectoryRights.
int openRegularFile(const std::string& path, int flags, mode_t mode = 0666);

// Gives a file or folder just made at path the office's rights: the group of the directory
// that holds it and that directory's mode (a file its read and write bits only), whatever the
// umask of the user who made it, so that every user of a group-shared office can work on it.
// Failures are left as they are (the file keeps the rights it was made with).
void adoptDirectoryRights(const std::string& path);

// Gives the file open as fd the mode and group of the regular file replaced, which it is to
// take the place of, so that every user who could work on the old file can work on the new.
// A failure (a group the user is not in) leaves the rights the file was made with.
void keepRightsOf(int fd, const std::string& replaced);

// Reads the whole of the regular file at path into text, at most limit bytes (-EFBIG beyond);
// 0 or -errno. A link at the name is followed only when followLink (a name the user gave).
int readRegularFile(const std::string& path, std::string& text, size_t limit, bool followLink);

// strerror, with the refusals above told in the office's words.
std::string describeOpenError(int err);

// Removes path: a file or a link is unlinked (never its target), a directory is emptied and
// removed, every entry below it the same way and none of its links followed. 0 when path is gone
// (or was never there), else -errno of the first failure.
int removeTree(const std::string& path);

// Makes path a folder of the office: a link planted under its name is removed (never
// followed), a missing folder made with the rights of adoptDirectoryRights, a folder there kept.
// 0, or -errno (-ENOTDIR when something else is under the name).
int makeRealDirectory(const std::string& path);

// path without the slashes at its end ("/" stays "/").
std::string withoutTrailingSlash(std::string path);

// True when path names a directory itself, not a link to one.
bool isRealDirectory(const std::string& path);

}  // namespace records
