/*
 * Maps a DOS path to a native one, taking the drive's directory from the environment and turning
 * the backslashes after it.
 */
#include "core/records/native_path.h"

#include <cctype>
#include <cstdlib>

namespace records {

std::string nativePath(std::string_view path) {
  std::string native;
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
    std::string variable = "QX_DRIVE_";
    variable += static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    if (const char* drive = std::getenv(variable.c_str())) {
      native = drive;
      bool rest = path.size() > 2;
      bool separated = rest && (path[2] == '\\' || path[2] == '/');
      // Adds or drops a slash at the join: C:DATA with /mnt/c and C:\DATA with /mnt/c/ both give
      // /mnt/c/DATA.
      if (rest && !separated && !native.empty() && native.back() != '/') native += '/';
      if (separated && !native.empty() && native.back() == '/') native.pop_back();
    }
    path.remove_prefix(2);
  }
  for (char c : path) native += c == '\\' ? '/' : c;
  return native;
}

}  // namespace records
