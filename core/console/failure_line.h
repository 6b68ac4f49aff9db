// The line a program writes to standard error when its run ended on the error trap's "ERROR #"
// screen, so that the user and a log see what failed: the error number and its meaning, the file
// and the operation ("QXFEE: error 76: path not found: /srv/office/qkclient.dta (open)").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace console {

// The meaning of one of the suite's error numbers ("path not found"); "error" for others.
std::string_view errorMeaning(int errorNumber);

// The line for program, errorNumber and the failed step as the record layer describes it
// ("open /srv/office/qkclient.dta: No such file or directory"); failure may be empty.
std::string failureLine(std::string_view program, int errorNumber, std::string_view failure);

// The cause of the failure as the "ERROR #" screen shows it: "CAUSE: " and the meaning (with the
// operation and the system's reason), then "FILE: " and the file, the file name as it stands and
// every other word upper case, each row at most 80 characters. Nothing when failure is empty.
std::vector<std::string> failureScreenRows(int errorNumber, std::string_view failure);

}  // namespace console
