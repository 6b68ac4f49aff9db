// The fuzz cases of the work files a program reads back from the shared directory (the
// replacement journal, the redo log, a station's pending booking), of the general-ledger files,
// of the archives through the archive purge, and of the report-file name: what a parser accepts
// must be what the suite itself writes.
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "apps/budpur/budpur_program.h"
#include "apps/journal/booking.h"
#include "apps/journal/ledger_desk.h"
#include "core/console/program_harness.h"
#include "core/records/error_sink.h"
#include "core/records/file_catalogue.h"
#include "core/records/general_ledger_layout.h"
#include "core/records/record_redo_log.h"
#include "core/records/replacement_journal.h"
#include "core/records/suite_file_names.h"
#include "core/report/report_file_name.h"
#include "tests/fuzz/fuzz_cases.h"
#include "tests/fuzz/fuzz_office.h"
#include "tools/qkcheck/check_general_ledger.h"

namespace fuzzcases {
namespace {

// Nothing in these cases catches the logic_error, so a broken rule leaves the fuzz target as an
// uncaught exception, which libFuzzer reports as a crash.
void require(bool holds, const std::string& what) {
  if (!holds) throw std::logic_error(what);
}

// A name inside its folder: one component, or the reject folder and one component.
bool staysInside(const std::string& name) {
  const std::string rejects = std::string(records::kRejectParentName) + "/";
  // Only one leading reject folder is taken off. An absolute path, a second folder level or the
  // reject folder with nothing after it therefore fails the test below.
  const std::string rest = name.starts_with(rejects) ? name.substr(rejects.size()) : name;
  return !rest.empty() && rest.find('/') == std::string::npos && rest != "." && rest != "..";
}

}  // namespace

void replacementJournal(std::span<const uint8_t> input) {
  std::string why;
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  const auto lines = records::parseJournal(text, why);
  if (!lines) {
    // Refusing an input is a good outcome, but only with a reason given.
    require(!why.empty(), "a journal refused without a reason");
    return;
  }
  // The accepted lines are written out again as text and parsed a second time. A journal accepted
  // with no lines gives an empty text, which must then be accepted too.
  std::string again;
  for (const records::JournalLine& l : *lines) {
    require(staysInside(l.work) && staysInside(l.target), "accepted a name outside: " + l.target);
    // A folder line is spared the test for a suite file name, but has already had to pass
    // staysInside.
    require(l.directory || records::isSuiteDataFileName(l.target), "accepted " + l.target);
    again += l.work + "\t" + l.target + "\t" + (l.directory ? "D" : "F") + "\n";
  }
  require(records::parseJournal(again, why) == lines, "journal text does not read back");
}

void redoLog(std::span<const uint8_t> input) {
  std::string why;
  // The parser gets the same length function that checks its result below, so both go by one table
  // of record lengths.
  const auto writes = records::parseRedoLog(input, journal::bookingFileRecordLength, why);
  if (!writes) return;
  for (const records::RecordWrite& w : *writes) {
    const size_t length = journal::bookingFileRecordLength(w.root, w.name);
    // The test for 0 is needed beside the comparison: a name without a record length and a write
    // without bytes would otherwise agree, 0 with 0. Records count from 1.
    require(length != 0 && length == w.bytes.size() && w.record >= 1, "accepted " + w.name);
  }
}

void pendingBooking(std::span<const uint8_t> input) {
  const auto p = journal::parsePendingBooking(input);
  if (!p) return;
  require(p->state == records::pending_booking::kPendingSaving ||
              p->state == records::pending_booking::kPendingSaved,
          "a pending booking of another state");
}

void generalLedger(std::span<const uint8_t> input) {
  static constexpr std::string_view kLedgerFiles[] = {
      records::gl::kAccountKeyFileName,  records::gl::kAccountFileName,
      records::gl::kJournalNameFileName, records::gl::kJournalCountFileName,
      records::gl::kJournalLineFileName, records::gl::kVerificationFileName,
      records::gl::kControlFileName};
  // An empty input writes no file, so this call only clears out what the input before left.
  writeOffice({});
  // The files get equal shares and the remainder is dropped: 100 bytes give seven files of 14,
  // with 2 unused. Fewer than 7 bytes give seven empty files.
  const size_t part = input.size() / std::size(kLedgerFiles);
  for (size_t f = 0; f < std::size(kLedgerFiles); ++f) {
    std::ofstream(officeDirectory() + std::string(kLedgerFiles[f]), std::ios::binary)
        .write(reinterpret_cast<const char*>(input.data() + f * part),
               static_cast<std::streamsize>(part));
  }
  std::vector<std::string> findings;
  try {
    // The findings are not looked at, since damaged files may well have some. Only an exception
    // other than IoError, or a crash, fails the case.
    qkcheck::checkGeneralLedger(officeDirectory(), true, findings);
  } catch (const records::IoError&) {
    // damage reported
  }
}

void archivePurge(std::span<const uint8_t> input) {
  writeOffice({});
  // An odd last byte is dropped: 5 bytes give two archives of 2.
  const size_t half = input.size() / 2;
  const std::string names[] = {std::string(records::kFeeArchiveFileName),
                               std::string(records::kCostArchiveFileName)};
  for (size_t f = 0; f < 2; ++f) {
    std::ofstream(officeDirectory() + names[f], std::ios::binary)
        .write(reinterpret_cast<const char*>(input.data() + f * half),
               static_cast<std::streamsize>(half));
  }
  console::HandoverValues v = console::HandoverValues::standaloneDefaults(officeDirectory());
  v.setProgramOption(2);
  v.setText(5, "031526");
  for (int entry : {25, 26, 27}) v.setText(entry, "3");  // timekeepers, codes, categories
  // The fee archive, no date bounds, every client, code, timekeeper and category, OK.
  (void)console::runInHarness(budpur::runBudpur, v,
                              "F{ENTER}N{ENTER}N{ENTER}N{ENTER}N{ENTER}{ENTER}{ENTER}{ENTER}"
                              "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}Y{ENTER}OK{ENTER}OK{ENTER}");
}

void reportName(std::span<const uint8_t> input) {
  // The view carries its length, so zero bytes in the input stay part of the name. Both results
  // are discarded: the case looks only for crashes and escaping exceptions.
  const std::string_view name(reinterpret_cast<const char*>(input.data()),
                              std::min<size_t>(input.size(), 256));
  (void)report::reportFilePath(officeDirectory(), name);
  (void)report::resolvedReportPath(name);
}

}  // namespace fuzzcases
