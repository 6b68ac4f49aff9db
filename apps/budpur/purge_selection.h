// What the archive purge removes: the answers of its selection screen, and the test of one
// archived transaction against them. The cost archive has no timekeeper or category, so their
// ranges are not tested there.
#pragma once

#include "core/console/frame.h"
#include "core/records/archive_record.h"
#include "core/report/selections.h"

namespace budpur {

enum class Archive { kFee, kCost };

struct PurgeSelection {
  Archive archive = Archive::kCost;
  report::DateBounds transDates;
  report::DateBounds statementDates;
  report::ClientRange clients;
  report::NumberRange tcodes;
  report::NumberRange timekeepers;
  report::NumberRange categories;
};

// The values at program start, from todayDate, the code-table counts and the client layout.
PurgeSelection initialPurgeSelection(const console::Frame& frame);

// The test of one archived transaction against a selection, its bounds worked out once. Client
// numbers are compared as whole numbers of the layout's smallest unit, so 123.45 never misses
// 123.45 by a rounding.
class PurgeTest {
 public:
  PurgeTest(const PurgeSelection& selection, const console::ClientNumberLayout& layout);
  // True when the record lies inside every range of the selection.
  bool selects(const records::ArchiveRecord& record) const;

 private:
  // A date bound pair as date keys; a bound not in use is open.
  struct KeyRange {
    double first, last;
    explicit KeyRange(const report::DateBounds& bounds);
    bool contains(double key) const { return key >= first && key <= last; }
  };

  const PurgeSelection& selection_;
  KeyRange transDates_, statementDates_;
  double scale_;
  long long firstClient_, lastClient_;
};

}  // namespace budpur
