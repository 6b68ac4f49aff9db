// The output channel of a report: a text file, or the printer (a device or file path, or a
// command fed through a pipe). Bytes are gathered in a 64 KiB buffer and written a block at a
// time. Every failure goes to the error trap: a printer's as a device fault, which the trap
// shows and retries after a key (a printer command that has ended is started again and gets
// the bytes it had not taken), a file's by its own error number.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "core/report/printer_target.h"

namespace report {

class ReportChannel {
 public:
  ReportChannel() = default;
  ~ReportChannel();
  ReportChannel(const ReportChannel&) = delete;
  ReportChannel& operator=(const ReportChannel&) = delete;

  // Creates (or replaces) the file at path.
  void openFile(const std::string& path);
  // Opens the printer a printerDevice value names.
  void openPrinter(std::string_view device);
  bool isOpen() const { return fd_ >= 0; }

  void write(std::string_view bytes);
  // Hands every buffered byte on (a printer gets its pages as they are made).
  void flush();
  // Flushes and closes; a printer command is waited for and must end with status 0.
  void close();
  // Closes without sending or reporting anything more (the run is ending).
  void abandon();

 private:
  void writeOut(std::string_view bytes);
  int openTarget();
  void startCommand();
  int waitForCommand();
  void report(int errorNumber, int location, const std::string& what);

  bool printer_ = false;
  PrinterTarget target_;
  std::string name_;  // the path or the device value, for messages
  int fd_ = -1;
  pid_t child_ = -1;
  std::string buffer_;
};

// The number of bytes gathered before a block is written.
inline constexpr size_t kChannelBlock = 64 * 1024;

}  // namespace report
