// The archive purge of 2 000 000 archived fees (half of them selected) through the real program
// on the virtual console, against `cp` of the same archive followed by `sync`, in the same run;
// prints the ratio and the peak memory of the process.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "apps/budpur/budpur_program.h"
#include "core/console/program_harness.h"
#include "core/records/archive_record.h"
#include "core/records/buffered_writer.h"
#include "core/records/header_count.h"
#include "core/records/record_file.h"

namespace {

constexpr uint64_t kRecords = 2000000;
constexpr uint64_t kCostRecords = 1000;  // compressed after the fee archive, as every purge does

void writeArchive(const std::string& path, uint64_t count) {
  records::BufferedWriter out;
  out.create(path, records::kArchiveRecordLength);
  out.append(records::ArchiveRecord().bytes());
  for (uint64_t n = 1; n <= count; ++n) {
    records::ArchiveRecord rec;
    rec.setArchiveClient(static_cast<double>(1000 + n % 5000));
    rec.setArchiveTimekeeper(static_cast<double>(1 + n % 9));
    rec.setArchiveTransDate(1250101 + static_cast<double>(n % 28));
    rec.setArchiveStatementDate(1250131);
    rec.setArchiveTcode(static_cast<double>(1 + n % 2));
    rec.setArchiveCategory(static_cast<double>(1 + n % 3));
    out.append(rec.bytes());
  }
  out.close();
  records::RecordFile header;
  header.open(path, records::kArchiveRecordLength);
  records::writeHeaderCount(header, count);
  header.close();
}

double seconds(const std::chrono::steady_clock::time_point& start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  std::string pattern = (std::filesystem::temp_directory_path() / "bench_purge_XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const std::string dir = pattern + "/";
  writeArchive(dir + "qkfarch.dta", kRecords);
  writeArchive(dir + "qkcarch.dta", kCostRecords);
  // Both measures start with nothing left to write back, so neither pays for the other's data.
  if (std::system("sync") != 0) return 1;

  auto start = std::chrono::steady_clock::now();
  if (std::system(("cp " + dir + "qkfarch.dta " + dir + "copy.dta && sync").c_str()) != 0) return 1;
  const double copy = seconds(start);
  std::filesystem::remove(dir + "copy.dta");
  if (std::system("sync") != 0) return 1;

  console::HandoverValues values = console::HandoverValues::standaloneDefaults(dir);
  values.setProgramOption(2);
  values.setText(25, "9");
  values.setText(26, "2");
  values.setText(27, "3");
  // Fee archive, every range whole but transaction code 2: half the records are marked.
  const std::string keys =
      "F{ENTER}N{ENTER}N{ENTER}N{ENTER}N{ENTER}{ENTER}{ENTER}2{ENTER}2{ENTER}"
      "{ENTER}{ENTER}{ENTER}{ENTER}Y{ENTER}OK{ENTER}OK{ENTER}";
  start = std::chrono::steady_clock::now();
  const console::HarnessResult r = console::runInHarness(budpur::runBudpur, values, keys);
  const double purge = seconds(start);
  if (!r.ended || r.end.errorNumber != 0) return 1;
  const uint64_t left =
      std::filesystem::file_size(dir + "qkfarch.dta") / records::kArchiveRecordLength - 1;

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("archive purge of %llu fee records (%llu kept), then the cost archive of %llu\n",
              static_cast<unsigned long long>(kRecords), static_cast<unsigned long long>(left),
              static_cast<unsigned long long>(kCostRecords));
  std::printf("  cp + sync of one archive  %8.3f s\n", copy);
  std::printf("  purge                     %8.3f s  ratio %.2fx\n", purge, purge / copy);
  std::printf("  peak memory               %8ld KiB\n", usage.ru_maxrss);
  std::filesystem::remove_all(dir);
  return left == kRecords / 2 ? 0 : 1;
}
