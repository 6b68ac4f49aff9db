// qkbal: the receivable balance of one client, aged at a date, as the cost entry shows it.
//   qkbal --handover FILE --client N [--date MMDDYY] [--json]
//   qkbal --data DIR --client N [--station N] [--date MMDDYY] [--json]
// Exit status 0 after printing, 1 when the client is not on file or a file is damaged, 64 for a
// bad command line or hand-over file.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/console/cli_convention.h"
#include "core/console/frame.h"
#include "core/console/handover_file.h"
#include "core/console/handover_values.h"
#include "core/receivable/receivable_balance.h"
#include "core/receivable/receivable_request.h"
#include "core/records/client_files.h"
#include "core/records/client_lookup.h"
#include "core/records/error_sink.h"
#include "core/records/file_catalogue.h"
#include "core/records/ledger_work_file.h"
#include "core/records/number_text.h"
#include "core/records/record_file.h"
#include "tools/common/office_values.h"
#include "tools/common/read_only_file_io.h"
#include "tools/common/scratch_directory.h"
#include "tools/qkbal/balance_output.h"

namespace qkbal {
namespace {

constexpr const char* kUsage =
    "usage: qkbal (--handover FILE | --data DIR [--station N]) --client N [--date MMDDYY] "
    "[--json]\n"
    "  a client's receivable balance, aged, as the cost entry shows it\n"
    "  --handover FILE  the hand-over values of the menu\n"
    "  --data DIR       the data directory, with the standalone values\n"
    "  --station N      the station whose ledger work file is used (with --data)\n"
    "  --client N       the client number\n"
    "  --date MMDDYY    the date to age at (default today)\n"
    "  --json           the balance as one JSON object\n"
    "  --help, -h       show this usage\n"
    "  --version        show the version\n"
    "exit status: 0 printed, 1 client not on file or a damaged file, 64 bad command line\n";

struct Options {
  tools::OfficeOptions office;
  // Has no default value, so that parseOptions can tell a missing --client from a given one.
  std::optional<double> client;
  std::string date;  // MMDDYY, empty = today
  bool json = false;
};

using tools::UsageError;

// Digits are checked first, so stoi cannot throw. The day is held to 1 to 31 whatever the month:
// "043124" passes, "133124" does not.
bool isDate(const std::string& text) {
  if (text.size() != 6) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  const int month = std::stoi(text.substr(0, 2));
  const int day = std::stoi(text.substr(2, 2));
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

Options parseOptions(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Steps i onto the option's value, so the loop goes on behind it. a still names the option
    // afterwards, because it refers to the element and not to i.
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) throw UsageError{a + " needs a value"};
      return args[++i];
    };
    if (o.office.take(args, i)) {
      continue;
    } else if (a == "--client") {
      const std::string n = value();
      o.client = records::parseNumberText(n);
      if (*o.client < 1) throw UsageError{"bad client number " + n};
    } else if (a == "--date") {
      o.date = value();
      if (!isDate(o.date)) throw UsageError{"bad date " + o.date + " (MMDDYY)"};
    } else if (a == "--json") {
      o.json = true;
    } else {
      throw UsageError{"unknown option " + a};
    }
  }
  // These two tests wait for the end of the loop because the options may come in any order.
  if (!o.client) throw UsageError{"--client is required"};
  o.office.check();
  return o;
}

// Finds the client, computes its balance and prints it; returns the exit status. The read-only
// file calls must be in force before the first record file is opened.
int run(const Options& o) {
  // A malformed hand-over file throws here, before a scratch directory is made.
  const console::HandoverValues values = o.office.values();
  // The office is opened read-only; the work file is the tool's own, outside the office.
  const tools::ScratchDirectory scratch("qkbal");
  // The added slash matters, as ReadOnlyFileIo knows scratch files by this prefix. scratch is
  // declared before the record files, so it is destroyed after them.
  tools::openFilesReadOnly(scratch.path() + "/");
  const std::string dataPath = values.dataPath();
  // Tested beforehand, so that a wrong directory gets a message with its path.
  if (!records::fileExists(records::dataFileName(dataPath, records::kClientFileName))) {
    std::cerr << "qkbal: no client file in " << dataPath << "\n";
    return 1;
  }
  records::ClientFiles clients;
  clients.open(dataPath);
  if (!records::findClientByNumber(clients, *o.client)) {
    std::cerr << "qkbal: client " << records::numberText(*o.client).substr(1) << " not on file\n";
    return 1;
  }
  const std::string date = o.date.empty() ? values.todayDate() : o.date;
  // The lookup leaves the record it found in the master file's buffer, which this view reads.
  // Another read of that file before the request is built would put a different client under it.
  const records::ClientRecordView client(clients.master.buffer());
  // The calculation gets the date in the form sortingForm gives, while the heading below keeps
  // MMDDYY.
  const receivable::ReceivableRequest request = receivable::requestForClient(
      client, {values.agingLimits(), values.salesTaxRates()}, receivable::sortingForm(date));

  records::RecordFile ledger, work, costs;
  ledger.open(records::dataFileName(dataPath, records::kLedgerFileName),
              records::kLedgerRecordLength);
  costs.open(records::dataFileName(dataPath, records::kCostFileName), records::kCostRecordLength);
  // The work file lies directly in the scratch directory, the one place where files open for
  // writing; in a subdirectory it would be opened read-only. Its records have the ledger's length.
  work.open(scratch.path() + "/" +
                records::ledgerWorkFileName(console::stationSuffixFor(values.stationNumber())),
            records::kLedgerRecordLength);
  const receivable::ReceivableResult result =
      receivable::computeReceivableBalance(request, ledger, work, costs);
  work.close();

  // Payment order and limits come from the request, so the row labels show the limits the
  // calculation was given.
  const BalanceHeading heading{client.clientNumber(), date, request.applicationOrder,
                               request.agingLimits};
  std::cout << (o.json ? balanceJson(heading, result) : balanceText(heading, result));
  return 0;
}

}  // namespace
}  // namespace qkbal

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Answered before parsing, so that help is shown without --client or an office on the command
  // line.
  if (console::answerHelpOrVersion(args, "qkbal", qkbal::kUsage, std::cout)) return 0;
  try {
    const qkbal::Options options = qkbal::parseOptions(args);
    return qkbal::run(options);
  } catch (const tools::UsageError& e) {
    return console::refuseCommandLine("qkbal", e.message, std::cerr);
  } catch (const console::HandoverFileError& e) {
    std::cerr << "qkbal: hand-over file, line " << e.line() << ": " << e.what() << "\n";
    return console::kExitBadCommandLine;
  } catch (const records::IoError& e) {
    // A scratch directory that cannot be made ends here too, since its constructor throws IoError.
    std::cerr << "qkbal: error " << e.errorNumber() << ": " << e.what() << "\n";
    return 1;
  }
}
