#include "apps/budpur/purge_selection.h"

#include <cmath>

namespace budpur {
namespace {

bool keyInside(const report::DateBounds& bounds, double key) {
  if (bounds.useBeginDate == "Y" && key < static_cast<double>(bounds.beginKey())) return false;
  return !(bounds.useEndDate == "Y" && key > static_cast<double>(bounds.endKey()));
}

bool inside(const report::NumberRange& range, double value) {
  return value >= range.first && value <= range.last;
}

long long scaled(double value, int decimals) {
  return std::llround(value * std::pow(10.0, decimals));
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

bool selectsRecord(const PurgeSelection& selection, const records::ArchiveRecord& record,
                   const console::ClientNumberLayout& layout) {
  if (!keyInside(selection.transDates, record.archiveTransDate())) return false;
  if (!keyInside(selection.statementDates, record.archiveStatementDate())) return false;
  const long long client = scaled(record.archiveClient(), layout.decimals);
  if (client < scaled(selection.clients.firstClient, layout.decimals) ||
      client > scaled(selection.clients.lastClient, layout.decimals)) {
    return false;
  }
  if (!inside(selection.tcodes, record.archiveTcode())) return false;
  if (selection.archive == Archive::Cost) return true;
  return inside(selection.timekeepers, record.archiveTimekeeper()) &&
         inside(selection.categories, record.archiveCategory());
}

}  // namespace budpur
