// Writes a report of 1 000 000 lines of text and numbers to a file through ReportSink, and the
// same bytes with one write per 64 KiB in the same run; prints the time ratio. The report must
// cost a block write per 64 KiB, not a system call per field. Every round of either writes a new
// file (the last round's is removed before, untimed), so that neither pays for replacing the
// file of the round before.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "bench/support/bench_dir.h"
#include "bench/support/best_of.h"
#include "core/console/frame.h"
#include "core/console/virtual_console.h"
#include "core/report/report_sink.h"

namespace {

using benchsupport::bestOfPrepared;

constexpr int kLines = 1000000;
constexpr int kRounds = 5;
constexpr size_t kBlock = 64 * 1024;

// A detail line as the work-in-process report prints one: date, codes, rate, hours, amount.
void writeReport(report::ReportSink& sink) {
  sink.openReportOutput();
  for (int i = 0; i < kLines; ++i) {
    sink.writeText(3, "12/24/26   002   14  B");
    sink.writeText(34, "  125");
    sink.writeNumber(44, 15000 + i % 977, 7.2);
    sink.writeNumber(52, 150 + i % 13, 6.2);
    sink.writeNumber(58, 22500.0 * (i % 7) - 45000, 11.2);
    sink.endLine();
  }
  sink.closeReportOutput();
}

// The same lines formatted by hand with snprintf into 64 KiB blocks, for comparison.
void writeFormatted(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  std::string block;
  block.reserve(kBlock + 256);
  char line[128];
  for (int i = 0; i < kLines; ++i) {
    const int n = std::snprintf(line, sizeof line, "  %-22s         %5s     %7.2f %6.2f%11.2f\r\n",
                                "12/24/26   002   14  B", "  125", (15000 + i % 977) / 100.0,
                                (150 + i % 13) / 100.0, (22500.0 * (i % 7) - 45000) / 100.0);
    block.append(line, static_cast<size_t>(n));
    if (block.size() >= kBlock) {
      if (::write(fd, block.data(), block.size()) < 0) std::abort();
      block.clear();
    }
  }
  if (::write(fd, block.data(), block.size()) < 0) std::abort();
  ::close(fd);
}

void writeBlocks(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  for (size_t at = 0; at < bytes.size(); at += kBlock) {
    const size_t n = std::min(kBlock, bytes.size() - at);
    if (::write(fd, bytes.data() + at, n) != static_cast<ssize_t>(n)) std::abort();
  }
  ::close(fd);
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main() {
  const benchsupport::BenchDir dir("bench_report");
  const std::string dataPath = dir.path() + "/";
  console::VirtualConsole screen;
  console::Frame frame(screen, console::HandoverValues::standaloneDefaults(dataPath));
  report::ReportSink sink(frame);
  report::ReportAnswers answers = sink.answers();
  answers.reportDestination = "S";
  answers.formFeeds = false;
  answers.filePrefix = dataPath;
  answers.reportFileName = "REPORT.TXT";
  sink.setAnswers(answers);

  const std::string report = dataPath + "REPORT.TXT";
  const std::string blocks = dataPath + "BLOCKS.TXT";
  const std::string formattedPath = dataPath + "FORMATTED.TXT";
  const auto fresh = [](const std::string& path) { return [path] { std::remove(path.c_str()); }; };
  const double ours = bestOfPrepared(kRounds, fresh(report), [&] { writeReport(sink); });
  const std::string bytes = slurp(report);
  const double baseline =
      bestOfPrepared(kRounds, fresh(blocks), [&] { writeBlocks(blocks, bytes); });
  const double formatted =
      bestOfPrepared(kRounds, fresh(formattedPath), [&] { writeFormatted(formattedPath); });
  if (slurp(formattedPath) != bytes) {
    std::fprintf(stderr, "the report and the hand-formatted lines differ\n");
    return 1;
  }
  std::printf("%d report lines (%zu bytes), best of %d runs\n", kLines, bytes.size(), kRounds);
  std::printf("ReportSink %8.1f ms  64 KiB writes %8.1f ms  ratio %.2f\n", ours * 1e3,
              baseline * 1e3, ours / baseline);
  std::printf("snprintf lines in 64 KiB blocks %8.1f ms  ratio %.2f (for comparison)\n",
              formatted * 1e3, formatted / baseline);
  return 0;
}
