// Opening a report file or a printer device for writing. Report files mostly lie in the shared
// data directory, where any user of the office can plant a link or a FIFO under the name: there
// only a regular file is written, never through a link. Under /dev, in the system's own
// directories that no other user can write, the devices and the links to them (/dev/stdout,
// /dev/fd/1, a printer) are what the user names.
#pragma once

#include <string>

namespace report {

// A descriptor for writing path (created when missing; emptied when truncate, once it is known
// to be what it may be), or -errno. Never blocks on the open.
int openReportFile(const std::string& path, bool truncate);

}  // namespace report
