#include "core/records/safe_open.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace records {
namespace {

int retryOpen(int dirfd, const char* name, int flags, mode_t mode) {
  for (;;) {
    const int fd = ::openat(dirfd, name, flags, mode);
    if (fd >= 0 || errno != EINTR) return fd >= 0 ? fd : -errno;
  }
}

// Empties the directory open as fd (which it closes) and everything below it; 0 or -errno.
int removeEntries(int fd) {
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    const int err = errno;
    ::close(fd);
    return -err;
  }
  int result = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    if (::unlinkat(::dirfd(dir), name, 0) == 0) continue;
    if (errno != EISDIR && errno != EPERM) {  // EPERM: Linux's answer for a directory
      if (errno != ENOENT && result == 0) result = -errno;
      continue;
    }
    const int sub =
        retryOpen(::dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC, 0);
    int r = sub < 0 ? sub : removeEntries(sub);
    if (r == 0 && ::unlinkat(::dirfd(dir), name, AT_REMOVEDIR) != 0) r = -errno;
    if (r < 0 && r != -ENOENT && result == 0) result = r;
  }
  ::closedir(dir);
  return result;
}

// 0 for a regular file, else what opening it answers.
int notRegular(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return 0;
  return S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile;
}

// Opens what path names, through a link too, for reading: a regular file only, never blocking.
int openFollowing(const std::string& path) {
  const int fd = retryOpen(AT_FDCWD, path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) return fd;
  struct stat st;
  const int err = ::fstat(fd, &st) != 0 ? errno : notRegular(st);
  if (err == 0) return fd;
  ::close(fd);
  return -err;
}

std::string parentOf(const std::string& path) {
  const std::string name = withoutTrailingSlash(path);
  const size_t slash = name.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

void adoptRights(int fd, const std::string& path) {
  struct stat dir, own;
  // A sticky directory (/tmp) is everybody's scratch space, not an office.
  if (::stat(parentOf(path).c_str(), &dir) != 0 || ::fstat(fd, &own) != 0) return;
  if ((dir.st_mode & S_ISVTX) != 0) return;
  if (own.st_gid != dir.st_gid) (void)!::fchown(fd, static_cast<uid_t>(-1), dir.st_gid);
  const mode_t wanted = S_ISDIR(own.st_mode) ? (dir.st_mode & 07777) : (dir.st_mode & 0666);
  if ((own.st_mode & 07777) != wanted) ::fchmod(fd, wanted);
}

}  // namespace

void adoptDirectoryRights(const std::string& path) {
  const int fd =
      retryOpen(AT_FDCWD, path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) return;
  adoptRights(fd, path);
  ::close(fd);
}

void keepRightsOf(int fd, const std::string& replaced) {
  struct stat old, own;
  if (::lstat(replaced.c_str(), &old) != 0 || !S_ISREG(old.st_mode) || ::fstat(fd, &own) != 0) {
    return;
  }
  if (own.st_gid != old.st_gid) (void)!::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  if ((own.st_mode & 07777) != (old.st_mode & 07777)) ::fchmod(fd, old.st_mode & 07777);
}

int openRegularFile(const std::string& path, int flags, mode_t mode) {
  const bool truncate = (flags & O_TRUNC) != 0;
  const int plain = (flags & ~(O_TRUNC | O_CREAT | O_EXCL)) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  const bool exclusive = (flags & O_EXCL) != 0;
  int fd;
  bool created = false;
  // An existing file is opened as it is; only a file made here takes the office's rights.
  for (;;) {
    if (!exclusive) {
      fd = retryOpen(AT_FDCWD, path.c_str(), plain, 0);
      if (fd != -ENOENT || (flags & O_CREAT) == 0) break;
    }
    fd = retryOpen(AT_FDCWD, path.c_str(), plain | O_CREAT | O_EXCL, mode);
    created = fd >= 0;
    if (fd != -EEXIST || exclusive) break;  // else made by another in between: opened as it is
  }
  if (fd == -ENXIO) return -kNotRegularFile;  // a FIFO without a reader, or a device
  if (fd < 0) return fd;
  if (created) adoptRights(fd, path);
  struct stat st;
  int err = ::fstat(fd, &st) != 0 ? errno : notRegular(st);
  if (err == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) err = errno;
  // A file made here is empty already; truncating it would have the file system write it out
  // when it is closed, as it does for a file replaced in place.
  if (err == 0 && truncate && !created && ::ftruncate(fd, 0) != 0) err = errno;
  if (err == 0) return fd;
  ::close(fd);
  return -err;
}

int readRegularFile(const std::string& path, std::string& text, size_t limit, bool followLink) {
  const int fd = followLink ? openFollowing(path) : openRegularFile(path, O_RDONLY);
  if (fd < 0) return fd;
  text.clear();
  char block[65536];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || text.size() + static_cast<size_t>(n) > limit) {
      const int err = n < 0 ? errno : n > 0 ? EFBIG : 0;
      ::close(fd);
      return -err;
    }
    text.append(block, static_cast<size_t>(n));
  }
}

std::string describeOpenError(int err) {
  if (err == ELOOP) return "a link, which is never followed";
  if (err == kNotRegularFile) return "not a regular file";
  return std::strerror(err);
}

int makeRealDirectory(const std::string& path) {
  const std::string name = withoutTrailingSlash(path);
  struct stat st;
  if (::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::unlink(name.c_str()) != 0) {
    return -errno;
  }
  if (::mkdir(name.c_str(), 0777) == 0) {
    adoptDirectoryRights(name);
  } else if (errno != EEXIST) {
    return -errno;
  }
  return isRealDirectory(name) ? 0 : -ENOTDIR;
}

std::string withoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

int removeTree(const std::string& path) {
  const std::string name = withoutTrailingSlash(path);
  if (::unlink(name.c_str()) == 0 || errno == ENOENT) return 0;
  if (errno != EISDIR && errno != EPERM) return -errno;
  const int fd =
      retryOpen(AT_FDCWD, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC, 0);
  if (fd < 0) return fd == -ENOENT ? 0 : fd;
  const int result = removeEntries(fd);
  if (result < 0) return result;
  return ::rmdir(name.c_str()) == 0 || errno == ENOENT ? 0 : -errno;
}

bool isRealDirectory(const std::string& path) {
  struct stat st;
  return ::lstat(withoutTrailingSlash(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace records
