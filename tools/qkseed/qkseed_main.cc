// qkseed --out DIR [--demo | --clients N --fees N --costs N --ledger N] [--seed S]: writes a
// consistent data directory (clients with keys and chains, code tables, transactions, ledger,
// side files, archives, headings) and a hand-over file handover.txt that starts a program on it.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/console/handover_file.h"
#include "core/console/handover_values.h"
#include "core/records/file_catalogue.h"
#include "tools/qkseed/seed_files.h"
#include "tools/qkseed/seed_office.h"

namespace {

// The date the seeded office works on, so that the hand-over file is the same for a seed.
constexpr std::string_view kSeedToday = "120126";

int usage() {
  std::cerr << "usage: qkseed --out DIR [--demo | --clients N --fees N --costs N --ledger N]"
               " [--seed S]\n";
  return 64;
}

bool parseCount(const char* text, uint64_t& value) {
  char* end = nullptr;
  const unsigned long long v = std::strtoull(text, &end, 10);
  if (end == text || *end != '\0') return false;
  value = v;
  return true;
}

bool parseOptions(int argc, char** argv, qkseed::SeedOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--demo") {
      options.demo = true;
    } else if (arg == "--out" && hasValue) {
      options.outDir = argv[++i];
    } else if (arg == "--clients" && hasValue) {
      if (!parseCount(argv[++i], options.clients)) return false;
    } else if (arg == "--fees" && hasValue) {
      if (!parseCount(argv[++i], options.fees)) return false;
    } else if (arg == "--costs" && hasValue) {
      if (!parseCount(argv[++i], options.costs)) return false;
    } else if (arg == "--ledger" && hasValue) {
      if (!parseCount(argv[++i], options.ledger)) return false;
    } else if (arg == "--seed" && hasValue) {
      if (!parseCount(argv[++i], options.seed)) return false;
    } else {
      return false;
    }
  }
  return !options.outDir.empty() && options.clients <= records::kMaxTransactionRecords &&
         options.fees <= records::kMaxTransactionRecords &&
         options.costs <= records::kMaxTransactionRecords &&
         options.ledger <= records::kMaxTransactionRecords;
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
  qkseed::SeedOptions options;
  if (!parseOptions(argc, argv, options)) return usage();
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
    std::cerr << "qkseed: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
