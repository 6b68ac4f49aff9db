/*
 * Names reject folders by local time and picks a name not yet taken, without creating the folder.
 */
#include "core/records/reject_folder.h"

#include <sys/stat.h>

#include <ctime>

namespace records {

std::string rejectStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

std::string freeRejectName(const std::string& parent, const std::string& stamp) {
  const std::string base = parent + stamp;
  std::string name = base;
  struct stat st;
  // With the stamp and "-2" both taken, the result ends in "-3"; a dangling link counts as taken.
  for (int k = 2; ::lstat(name.c_str(), &st) == 0; ++k) name = base + "-" + std::to_string(k);
  return name;
}

}  // namespace records
