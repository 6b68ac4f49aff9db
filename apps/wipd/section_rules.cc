// What every detail section shares: which transactions it takes by status and date, and the
// description lines under (or, in the wide layout, beside) each detail line.
#include "apps/wipd/wip_report.h"

namespace wipd {

bool WipReport::inDateRange(const std::string& mmddyy) const {
  return options_.selections.dates.contains(mmddyy);
}

bool WipReport::takenByStatus(char status, char deletedFlag) const {
  return options_.deleted() ? deletedFlag == 'Y' : status != 'D';
}

std::vector<std::string> WipReport::descriptionOf(records::TransactionFiles& files,
                                                  uint64_t firstDesc, int tcode) {
  std::vector<std::string> lines;
  if (firstDesc != 0) {
    for (const records::StoredLine& line : records::readLines(files, firstDesc)) {
      lines.push_back(line.text);
    }
  } else if (files_.hasTcode(tcode)) {
    lines = files_.tcodeDescription(tcode);
  }
  return lines;
}

int WipReport::entryLines(int extra, const std::vector<std::string>& description) const {
  const int n = static_cast<int>(description.size());
  return 1 + extra + (options_.wide ? std::max(0, n - 1) : n);
}

bool WipReport::printDescription(const std::vector<std::string>& lines) {
  const bool beside = options_.wide;
  size_t next = 0;
  if (beside && !lines.empty()) sink_.writeText(layout_.descriptionColumn, lines[next++]);
  sink_.endLine();
  for (; next < lines.size(); ++next) {
    if (!room(1)) return false;
    sink_.writeText(layout_.descriptionColumn, lines[next]);
    sink_.endLine();
  }
  return true;
}

}  // namespace wipd
