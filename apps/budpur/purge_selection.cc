/*
 * Turns the purge answers into a test for archived transactions. The constructor works out the
 * date keys and scaled client numbers once; selects then checks a record range by range, and the
 * first range that fails ends it. Both ends of a range belong to it.
 */
#include "apps/budpur/purge_selection.h"

#include <cmath>
#include <limits>

namespace budpur {
namespace {

bool inside(const report::NumberRange& range, double value) {
  return value >= range.first && value <= range.last;
}

}  // namespace

PurgeSelection initialPurgeSelection(const console::Frame& frame) {
  report::Selections start = report::initialSelections(frame);
  PurgeSelection selection;
  selection.transDates = start.dates;
  selection.statementDates = start.dates;
  selection.clients = start.clients;
  selection.tcodes = start.tcodes;
  selection.timekeepers = {1, frame.handover().timekeeperCount()};
  selection.categories = start.categories;
  return selection;
}

// Infinity for an unused bound lets contains compare without asking whether the bound is set.
PurgeTest::KeyRange::KeyRange(const report::DateBounds& bounds)
    : first(bounds.useBeginDate ? static_cast<double>(bounds.beginKey())
                                : -std::numeric_limits<double>::infinity()),
      last(bounds.useEndDate ? static_cast<double>(bounds.endKey())
                             : std::numeric_limits<double>::infinity()) {}

// The selection is kept by reference and must outlive the test; its code ranges are read at every
// call. scale_ must stay declared before the client bounds that use it: with 2 decimals it is 100,
// and 123.45 becomes 12345.
PurgeTest::PurgeTest(const PurgeSelection& selection, const console::ClientNumberLayout& layout)
    : selection_(selection),
      transDates_(selection.transDates),
      statementDates_(selection.statementDates),
      scale_(std::pow(10.0, layout.decimals)),
      firstClient_(std::llround(selection.clients.firstClient * scale_)),
      lastClient_(std::llround(selection.clients.lastClient * scale_)) {}

bool PurgeTest::selects(const records::ArchiveRecord& record) const {
  if (!transDates_.contains(record.archiveTransDate())) return false;
  if (!statementDates_.contains(record.archiveStatementDate())) return false;
  const long long client = std::llround(record.archiveClient() * scale_);
  if (client < firstClient_ || client > lastClient_) return false;
  if (!inside(selection_.tcodes, record.archiveTcode())) return false;
  if (selection_.archive == Archive::kCost) return true;
  return inside(selection_.timekeepers, record.archiveTimekeeper()) &&
         inside(selection_.categories, record.archiveCategory());
}

}  // namespace budpur
