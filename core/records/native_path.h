// Directory prefixes (the data path and the others the menu hands over) as paths of this machine. A
// native path is used as given; DOS forms are mapped: backslashes become "/", and a leading drive
// letter "X:" becomes the value of the environment variable QX_DRIVE_X when it is set, else it is
// dropped.
#pragma once

#include <string>
#include <string_view>

namespace records {

// "C:\DATA\" gives "$QX_DRIVE_C/DATA/" (or "/DATA/"); "/srv/data/" stays as it is.
std::string nativePath(std::string_view path);

}  // namespace records
