// qkexport: an office's work in process, aging, general-ledger journal or client list as CSV
// for a spreadsheet or a ledger, read-only.
//   qkexport KIND (--data DIR [--station N] | --handover FILE) [--client N] [--from DATE]
//            [--to DATE] [--totals] [--out FILE] [--quiet]
// Exit status 0 after the export, 1 when a file is missing or damaged or the output cannot be
// written (nothing is left at --out then), 64 for a bad command line or hand-over file.
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/console/cli_convention.h"
#include "core/console/handover_file.h"
#include "core/records/client_files.h"
#include "core/records/date_key.h"
#include "core/records/error_sink.h"
#include "core/records/number_text.h"
#include "tools/common/office_values.h"
#include "tools/common/progress.h"
#include "tools/common/read_only_file_io.h"
#include "tools/qkexport/exports.h"
#include "tools/qkexport/output_file.h"

namespace qkexport {
namespace {

constexpr const char* kUsage =
    "usage: qkexport KIND (--data DIR [--station N] | --handover FILE) [--client N]\n"
    "                [--from DATE] [--to DATE] [--totals] [--out FILE] [--quiet]\n"
    "  writes an office's figures as CSV (RFC 4180, UTF-8, CR LF, ISO dates, amounts with a\n"
    "  point and two places) for a spreadsheet or a ledger; the office is only read\n"
    "  KIND             wip      unbilled fees, costs and payments, one row each, as the\n"
    "                            work-in-process report takes them\n"
    "                   aging    each client's receivable balance, aged (as qkbal)\n"
    "                   journal  the general-ledger journal lines\n"
    "                   clients  the client list: addresses, timekeepers, rates, budgets\n"
    "  --data DIR       the data directory, with the standalone values\n"
    "  --station N      the station number (with --data)\n"
    "  --handover FILE  the hand-over values of the menu\n"
    "  --client N       only this client (not with journal)\n"
    "  --from DATE      only what is dated on or after DATE (YYYY-MM-DD or MMDDYY)\n"
    "  --to DATE        only what is dated on or before DATE; aging: the date aged at\n"
    "                   (default today)\n"
    "  --totals         wip: one row per client with the report's totals instead\n"
    "  --out FILE       write FILE (under a temporary name, renamed when complete);\n"
    "                   default standard output\n"
    "  --quiet          no progress on the terminal and no summary line\n"
    "  --help, -h       show this usage\n"
    "  --version        show the version\n"
    "exit status: 0 written, 1 a missing or damaged file or output that cannot be written,\n"
    "64 bad command line\n";

using tools::UsageError;

// What the command line asked for. The dates are held twice: as MMDDYY in from and to, because
// run() also uses to as the aging date, and as date keys in request.dates for comparing.
struct Options {
  std::string kind;
  tools::OfficeOptions office;
  std::string out;
  std::string from, to;  // MMDDYY
  ExportRequest request;
  bool quiet = false;
};

bool digitsOnly(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// MMDDYY of a date typed as YYYY-MM-DD (years 1970 to 2069) or MMDDYY.
std::string dateOption(const std::string& option, const std::string& text) {
  std::string mmddyy;
  // The parts are put in stored order, so "2024-03-05" becomes "03" + "05" + "24", that is
  // "030524".
  if (text.size() == 10 && text[4] == '-' && text[7] == '-' && digitsOnly(text.substr(0, 4)) &&
      digitsOnly(text.substr(5, 2)) && digitsOnly(text.substr(8, 2))) {
    const int year = std::stoi(text.substr(0, 4));
    // The stored form keeps two digits of the year, and isoDate() reads 00 to 69 as the 2000s.
    // Outside these hundred years a date would come back as another one: 1969 would be read as
    // 2069.
    if (year < 1970 || year > 2069) throw UsageError{option + ": year outside 1970 to 2069"};
    mmddyy = text.substr(5, 2) + text.substr(8, 2) + text.substr(2, 2);
  } else if (text.size() == 6 && digitsOnly(text)) {
    mmddyy = text;
  }
  // A text of neither form has left mmddyy empty. The isoDate() test then refuses six digits that
  // are no date, such as "133124" with its month 13.
  if (mmddyy.empty() || isoDate(mmddyy).empty()) {
    throw UsageError{option + ": bad date " + text + " (YYYY-MM-DD or MMDDYY)"};
  }
  return mmddyy;
}

// Reads the arguments in one pass and checks how they fit together afterwards, so that options and
// KIND may come in any order. A bad command line is thrown as UsageError.
Options parseOptions(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument and moves i past it, so the loop does not read the value as an
    // option or as KIND. The reference a still names the option after i has moved. The value is
    // taken as it stands, even if it begins with a dash.
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) throw UsageError{a + " needs a value"};
      return args[++i];
    };
    if (o.office.take(args, i)) {
      continue;
    } else if (a == "--client") {
      const std::string n = value();
      o.request.client = records::parseNumberText(n);
      if (*o.request.client <= 0) throw UsageError{"bad client number " + n};
    } else if (a == "--from") {
      o.from = dateOption(a, value());
    } else if (a == "--to") {
      o.to = dateOption(a, value());
    } else if (a == "--totals") {
      o.request.totals = true;
    } else if (a == "--out") {
      o.out = value();
      if (o.out.empty()) throw UsageError{"--out needs a file name"};
    } else if (a == "--quiet") {
      o.quiet = true;
    } else if (console::isOption(a)) {
      // Tested after the known options and before KIND, so that a mistyped option is refused as
      // such and not taken for the kind of export.
      throw UsageError{"unknown option " + a};
    } else if (o.kind.empty()) {
      o.kind = a;
    } else {
      throw UsageError{"one KIND expected, also got " + a};
    }
  }
  // runExport() relies on this check: it treats a kind that is not one of its first three as
  // clients.
  if (o.kind != "wip" && o.kind != "aging" && o.kind != "journal" && o.kind != "clients") {
    throw UsageError{o.kind.empty() ? "KIND expected (wip, aging, journal or clients)"
                                    : "unknown KIND " + o.kind};
  }
  o.office.check();
  if (o.kind == "journal" && o.request.client) throw UsageError{"--client is not for journal"};
  if (o.request.totals && o.kind != "wip") throw UsageError{"--totals is for wip only"};
  if (!o.from.empty()) o.request.dates.from = records::dateKey(o.from);
  if (!o.to.empty()) o.request.dates.to = records::dateKey(o.to);
  // The keys are compared, not the MMDDYY texts, which would sort by month before year: "123123"
  // is greater than "010124", though it is the day before. Equal bounds are allowed and select one
  // day.
  if (o.request.dates.from && o.request.dates.to && *o.request.dates.from > *o.request.dates.to) {
    throw UsageError{"--from is after --to"};
  }
  return o;
}

uint64_t runExport(const Options& o, ExportOffice& office, const ExportRequest& request,
                   CsvWriter& csv, tools::Progress& progress) {
  if (o.kind == "wip") return exportWip(office, request, csv, progress);
  if (o.kind == "aging") return exportAging(office, request, csv, progress);
  if (o.kind == "journal") return exportJournal(office, request, csv, progress);
  return exportClients(office, request, csv, progress);
}

// True when path names a record file (".dta", ".key", any case) of one of the directories:
// an export written there would replace a file of the office.
bool namesAnOfficeFile(const std::string& path, const std::vector<std::string>& directories) {
  namespace fs = std::filesystem;
  std::string name = fs::path(path).filename().string();
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!name.ends_with(".dta") && !name.ends_with(".key")) return false;
  std::error_code error;
  // Both sides are made absolute and resolved, so that a relative path, a ".." or a linked
  // directory still compares equal to the office's own directory. weakly_canonical() also accepts
  // a path whose last parts do not exist.
  const fs::path parent = fs::weakly_canonical(fs::absolute(path).parent_path(), error);
  for (const std::string& dir : directories) {
    if (!dir.empty() && fs::weakly_canonical(fs::absolute(dir), error) == parent) return true;
  }
  return false;
}

// The order matters: the output name is checked before anything is created, and the office is
// opened before the output file, so that a missing client file ends the run before there is a
// temporary file.
int run(const Options& o) {
  ExportOffice office(o.office.values());
  const console::HandoverValues& values = office.values();
  if (!o.out.empty() &&
      namesAnOfficeFile(o.out, {records::dataFileName(values.dataPath(), ""),
                                records::dataFileName(values.glDataPath(), "")})) {
    throw UsageError{"--out " + o.out + " would replace a file of the office"};
  }
  // Has to come before office.open() and before the journal export opens the ledger, since both
  // open record files.
  tools::openFilesReadOnly();
  ExportRequest request = o.request;
  // With --to the aging date is that date, otherwise today's date from the hand-over values. For
  // aging, --to therefore sets both the upper bound in request.dates and the date aged at.
  request.agingDate = o.to.empty() ? office.values().todayDate() : o.to;
  // The journal export opens the ledger files itself and needs no client files. The client list
  // needs the client files but not the fee and cost files.
  if (o.kind != "journal") office.open(o.kind == "wip" || o.kind == "aging");
  OutputFile output(o.out);
  tools::Progress progress = tools::Progress::onStandardError(o.quiet);
  CsvWriter csv(output.stream());
  const uint64_t read = runExport(o, office, request, csv, progress);
  // The writer has a buffer of its own, so it must be emptied into the stream before commit()
  // syncs and renames the file; otherwise the last rows would be missing. If this throws, output's
  // destructor removes the temporary file.
  if (!csv.flush()) throw std::runtime_error(output.shownName() + ": cannot write");
  output.commit();
  if (!o.quiet) {
    const char* what = o.kind == "journal" ? "journal lines" : "clients";
    // The summary goes to standard error, so it does not end up in a CSV written to standard
    // output. The two counts differ by nature: one client can give many wip rows or none.
    std::fprintf(stderr, "qkexport: %s: %s rows from %s %s to %s\n", o.kind.c_str(),
                 tools::grouped(csv.rows()).c_str(), tools::grouped(read).c_str(), what,
                 output.shownName().c_str());
  }
  return 0;
}

}  // namespace
}  // namespace qkexport

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Answered before the arguments are parsed, so that help and version work without a KIND or a
  // data directory.
  if (console::answerHelpOrVersion(args, "qkexport", qkexport::kUsage, std::cout)) return 0;
  try {
    // The handlers go from the particular to the general. std::exception stands last, so that the
    // ones before it can add the line of the hand-over file or the error number to the message.
    return qkexport::run(qkexport::parseOptions(args));
  } catch (const tools::UsageError& e) {
    return console::refuseCommandLine("qkexport", e.message, std::cerr);
  } catch (const console::HandoverFileError& e) {
    std::cerr << "qkexport: hand-over file, line " << e.line() << ": " << e.what() << "\n";
    return console::kExitBadCommandLine;
  } catch (const records::IoError& e) {
    std::cerr << "qkexport: error " << e.errorNumber() << ": " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "qkexport: " << e.what() << "\n";
    return 1;
  }
}
