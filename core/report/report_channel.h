// The output channel of a report: a text file, or the printer (a device or file path, or a
// command fed through a pipe). Bytes are gathered in a 64 KiB buffer and written a whole block at
// a time, so that every write but the last fills whole pages of the file. Every failure goes to the
// error trap: a printer's as a device fault, which the trap shows and retries after a key, a file's
// by its own error number. A printer command that has ended is started again: after a failure (an
// exit status other than 0, as lp gives for a queue that is missing or refuses jobs) it gets the
// whole job again, since nothing of it was printed; after a command that ended well it gets the
// bytes the first had not taken.
#pragma once

#include <sys/types.h>

#include <cstring>
#include <string>
#include <string_view>

#include "core/report/printer_target.h"

namespace report {

// The number of bytes gathered before a block is written.
inline constexpr size_t kChannelBlock = 64 * 1024;
// The largest piece written straight into the block; the block has room behind it for a piece
// that runs past its end and for the 16 bytes a piece may store beyond its own end.
inline constexpr size_t kChannelPiece = 256;
inline constexpr size_t kChannelSlack = kChannelPiece + 16;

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
  // True for a printer, and for a report file that is no regular file (a terminal, a pipe): what
  // reads it acts on control bytes, so the texts of the data files reach it without them.
  bool obeysControls() const { return obeysControls_; }

  void write(std::string_view bytes) {
    if (bytes.size() > kChannelPiece) return writeLarge(bytes);
    std::memcpy(room(), bytes.data(), bytes.size());
    taken(bytes.size());
  }
  // count blanks.
  void writeBlanks(size_t count) {
    if (count > kChannelPiece) return writeLarge(std::string(count, ' '));
    std::memset(room(), ' ', count);
    taken(count);
  }
  // Where the next piece of at most kChannelPiece bytes goes (a full block is written first):
  // the caller writes it there, and may store up to 16 bytes more behind it, which are not sent;
  // taken then counts it.
  char* room() {
    if (used_ >= kChannelBlock) spill();
    return block_ + used_;
  }
  void taken(size_t n) { used_ += n; }
  // Hands every buffered byte on (a printer gets its pages as they are made).
  void flush();
  // Flushes and closes; a printer command is waited for and must end with status 0.
  void close();
  // Closes without reporting anything more (the run is ending): a file still gets what is
  // buffered, a printer nothing.
  void abandon();

 private:
  void writeLarge(std::string_view bytes);
  // Writes the full block and moves what ran past its end to the front.
  void spill();
  void writeOut(std::string_view bytes);
  int openTarget();
  void startCommand();
  int waitForCommand();
  // Starts the command again after a failure and sends it the whole job.
  void restartJob();
  void report(int errorNumber, int location, const std::string& what);

  bool printer_ = false;
  bool obeysControls_ = false;
  PrinterTarget target_;
  std::string name_;  // the path or the device value, for messages
  int fd_ = -1;
  pid_t child_ = -1;
  std::string job_;  // what the running command has taken, to send again after its failure
  char block_[kChannelBlock + kChannelSlack];
  size_t used_ = 0;  // past kChannelBlock by at most a piece
};

}  // namespace report
