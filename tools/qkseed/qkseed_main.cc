// qkseed --out DIR [--demo | --clients N --fees N --costs N --ledger N] [--seed S] [--force]
// [--quiet]: writes a consistent data directory (clients with keys and chains, code tables,
// transactions, ledger, side files, archives, headings) and a hand-over file handover.txt that
// starts a program on it. A directory that already holds an office is refused unless --force.
// The records of each file are counted on standard error when it is a terminal, unless --quiet;
// a summary line ends the run.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/console/cli_convention.h"
#include "core/console/handover_file.h"
#include "core/console/handover_values.h"
#include "core/records/client_files.h"
#include "core/records/file_catalogue.h"
#include "core/records/record_file.h"
#include "tools/common/progress.h"
#include "tools/qkseed/seed_files.h"
#include "tools/qkseed/seed_office.h"
#include "tools/qkseed/sequential_writer.h"

namespace {

// The date the seeded office works on, so that the hand-over file is the same for a seed.
constexpr std::string_view kSeedToday = "120126";

constexpr const char* kUsage =
    "usage: qkseed --out DIR [--demo | --clients N --fees N --costs N --ledger N] [--seed S]\n"
    "              [--force] [--quiet]\n"
    "  writes a consistent data directory and a hand-over file handover.txt for it\n"
    "  --out DIR     the directory to write (made when missing)\n"
    "  --demo        the small demo office\n"
    "  --clients N   number of clients\n"
    "  --fees N      number of fee transactions\n"
    "  --costs N     number of cost transactions\n"
    "  --ledger N    number of ledger records\n"
    "  --seed S      the seed of the generator (the same seed gives the same office)\n"
    "  --force       write over a directory that already holds an office\n"
    "  --quiet       no progress on the terminal and no summary line\n"
    "  --help, -h    show this usage\n"
    "  --version     show the version\n"
    "the office starts with QXSUB --handover DIR/handover.txt; a copy of it (cp -a DIR COPY)\n"
    "starts with QXSUB --data COPY/, or with a hand-over file whose paths name COPY: the copied\n"
    "handover.txt still names DIR, and the programs warn when started with it\n";

bool parseCount(const char* text, uint64_t& value) {
  char* end = nullptr;
  const unsigned long long v = std::strtoull(text, &end, 10);
  if (end == text || *end != '\0' || *text == '-') return false;
  value = v;
  return true;
}

// The options of the command line into options; the reason when they cannot be used.
std::string parseOptions(int argc, char** argv, qkseed::SeedOptions& options) {
  struct Count {
    std::string_view name;
    uint64_t* value;
  } counts[] = {{"--clients", &options.clients},
                {"--fees", &options.fees},
                {"--costs", &options.costs},
                {"--ledger", &options.ledger},
                {"--seed", &options.seed}};
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--demo") {
      options.demo = true;
      continue;
    }
    if (arg == "--force" || arg == "--quiet") {
      (arg == "--force" ? options.force : options.quiet) = true;
      continue;
    }
    if (arg == "--out") {
      if (!hasValue || console::isOption(argv[i + 1])) return "--out needs a directory";
      options.outDir = argv[++i];
      continue;
    }
    auto count = std::find_if(std::begin(counts), std::end(counts),
                              [&](const Count& c) { return c.name == arg; });
    if (count == std::end(counts)) return "unknown argument " + std::string(arg);
    if (!hasValue || !parseCount(argv[++i], *count->value)) {
      return std::string(arg) + " needs a whole number";
    }
  }
  if (options.outDir.empty()) return "--out DIR is required";
  for (const Count& c : counts) {
    if (c.value != &options.seed && *c.value > records::kMaxTransactionRecords) {
      return std::string(c.name) + " is above " + std::to_string(records::kMaxTransactionRecords);
    }
  }
  return "";
}

// True when dir holds a client file or a client key, whatever the case of the name.
bool holdsOffice(const std::string& dir) {
  return records::fileExists(records::dataFileName(dir + "/", records::kClientFileName)) ||
         records::fileExists(records::dataFileName(dir + "/", records::kClientKeyFileName));
}

int entryNamed(std::string_view name) {
  const auto& names = console::handoverNames();
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i + 1);
  }
  throw std::logic_error("no hand-over entry " + std::string(name));
}

void writeHandover(const qkseed::Office& office, const std::string& dir) {
  const std::string path = dir + "/";
  console::HandoverValues values = console::HandoverValues::standaloneDefaults(path);
  for (std::string_view entry : {"dataPath", "glDataPath", "wvDataPath", "archivePath"}) {
    values.setText(entryNamed(entry), path);
  }
  values.setText(entryNamed("todayDate"), std::string(kSeedToday));
  values.setText(entryNamed("firmName"), "HARTWELL & LANE, ATTORNEYS AT LAW");
  values.setText(entryNamed("timekeeperCount"), std::to_string(office.timekeepers.size()));
  values.setText(entryNamed("tcodeCount"), std::to_string(office.tcodes.size()));
  values.setText(entryNamed("categoryCount"), std::to_string(office.categories.size()));
  if (office.options().demo) {
    // The demo books every new cost and payment in its general ledger, on the billing journal.
    values.setText(entryNamed("glInterface"), "Y");
    values.setText(entryNamed("glAutoJournal"), "Y");
    values.setText(entryNamed("glRequireBalance"), "Y");
    values.setText(entryNamed("glJournalNumber"), "03");
  }
  console::writeHandoverFile(dir + "/handover.txt", console::handoverFileText(values));
}

}  // namespace

int main(int argc, char** argv) {
  if (console::answerHelpOrVersion({argv + 1, argv + argc}, "qkseed", kUsage, std::cout)) return 0;
  qkseed::SeedOptions options;
  const std::string refused = parseOptions(argc, argv, options);
  if (!refused.empty()) return console::refuseCommandLine("qkseed", refused, std::cerr);
  if (!options.force && holdsOffice(options.outDir)) {
    std::cerr << "qkseed: " << options.outDir
              << " already holds an office; give --force to write over it\n";
    return 1;
  }
  tools::Progress progress = tools::Progress::onStandardError(options.quiet);
  qkseed::SequentialWriter::showProgressOn(&progress);
  try {
    std::filesystem::create_directories(options.outDir);
    const std::string dir = std::filesystem::absolute(options.outDir).lexically_normal().string();
    qkseed::Office office(options);
    qkseed::writeCodeTables(office, dir);
    qkseed::writeTransactions(office, dir);
    qkseed::writeLedgerFiles(office, dir);
    qkseed::writeClientFiles(office, dir);
    qkseed::writeOtherFiles(office, dir);
    qkseed::writeGeneralLedgerFiles(dir);
    writeHandover(office, dir);
  } catch (const std::exception& e) {
    progress.clear();
    std::cerr << "qkseed: " << e.what() << "\n";
    return 1;
  }
  progress.clear();
  if (!options.quiet) {
    std::cerr << "qkseed: " << options.outDir << ": wrote "
              << qkseed::SequentialWriter::filesWritten() << " files, "
              << tools::grouped(qkseed::SequentialWriter::recordsWritten()) << " records\n";
  }
  return 0;
}
