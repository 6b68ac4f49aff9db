#include "core/report/report_file_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/records/safe_open.h"

namespace report {
namespace {

constexpr std::string_view kSystemDevices = "/dev/";

// Opens a system device: links followed, devices and pipes allowed, still without waiting.
int openDevice(const std::string& path, bool truncate) {
  int fd;
  while ((fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666)) < 0 &&
         errno == EINTR) {
  }
  if (fd < 0) return -errno;
  struct stat st;
  int err = 0;
  if (::fstat(fd, &st) != 0 || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    err = errno;
  } else if (truncate && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0) {
    err = errno;
  }
  if (err == 0) return fd;
  ::close(fd);
  return -err;
}

// A name under /dev whose directories, from /dev down, nobody else can write (/dev itself,
// /dev/usb, /dev/fd); under /dev/shm and its like, which are anybody's, a name is treated as
// any other file, however private the directory made there.
bool isSystemDevice(const std::string& path) {
  if (!path.starts_with(kSystemDevices)) return false;
  for (size_t end = kSystemDevices.size() - 1; end != std::string::npos && end < path.size();
       end = path.find('/', end + 1)) {
    struct stat dir;
    if (::stat(path.substr(0, end).c_str(), &dir) != 0) return false;
    const bool owner = dir.st_uid == 0 || dir.st_uid == ::geteuid();
    if (!owner || (dir.st_mode & (S_IWGRP | S_IWOTH)) != 0) return false;
  }
  return true;
}

}  // namespace

int openReportFile(const std::string& path, bool truncate) {
  if (isSystemDevice(path)) return openDevice(path, truncate);
  return records::openRegularFile(path, O_WRONLY | O_CREAT | (truncate ? O_TRUNC : 0), 0666);
}

}  // namespace report
