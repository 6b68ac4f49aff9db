/*
 * Supplies the starting options and turns the finished answers into the settings the report runs
 * on: the layout, the client walk and the format codes. Only applyDeletedOnly() changes the
 * options; it must run before walkSelection(), which copies the client order and timekeeper
 * choices out of them.
 */
#include "apps/wipd/wip_options.h"

#include "apps/report/selection_walk.h"

namespace wipd {

WipOptions initialWipOptions(const console::Frame& frame) {
  WipOptions options;
  options.reportDate = console::splitDate(frame.handover().todayDate());
  options.reportDateText = console::displayDate(frame.handover().todayDate());
  options.selections = report::initialSelections(frame);
  return options;
}

WipLayout layoutFor(const WipOptions& options, bool pagedLikePrinter) {
  WipLayout layout;
  // Descriptions then run from column 82 to 131, 50 characters; the narrow layout keeps the
  // defaults of WipLayout.
  if (options.wide) {
    layout.descriptionColumn = 82;
    layout.rightMargin = 131;
  }
  layout.pageLength = pagedLikePrinter ? 56 : 22;
  return layout;
}

void applyDeletedOnly(WipOptions& options) {
  if (!options.deleted()) return;
  options.prevBalanceOnly = true;
  options.selections.timekeepers.timekeeperKind = "P";
  options.selections.clients.clientOrder = "N";
}

// A deleted-client report gets the range 0 to 0, whatever timekeepers were entered.
int firstTimekeeper(const WipOptions& options) {
  return options.deleted() ? 0 : options.selections.timekeepers.first();
}

int lastTimekeeper(const WipOptions& options) {
  return options.deleted() ? 0 : options.selections.timekeepers.last();
}

clientreport::WalkSelection walkSelection(const WipOptions& options) {
  clientreport::WalkSelection walk = clientreport::walkFromSelections(options.selections);
  // These three are set after walkFromSelections(), so that they replace what it took from the raw
  // selections.
  walk.deletedOnly = options.deleted();
  walk.firstTimekeeper = firstTimekeeper(options);
  walk.lastTimekeeper = lastTimekeeper(options);
  return walk;
}

// With subtotals on, a stored T stays T and an unknown code becomes N. With them off, the fee code
// is N whatever is stored. Fee order 1 then turns any N into E.
FormatCodes formatCodes(const WipOptions& options, const records::ClientRecordView& client) {
  FormatCodes codes;
  if (options.deleted()) {
    codes.fee = 'E';
    codes.advanceSubtotal = options.subtotalByFormat && client.billingCodeAF() == 'S';
    return codes;
  }
  const char stored = client.billingCodeFF();
  const bool known = stored == 'E' || stored == 'T' || stored == 'C';
  codes.fee = options.subtotalByFormat && known ? stored : 'N';
  if (codes.fee == 'N' && options.feeOrder == '1') codes.fee = 'E';
  codes.expenseSubtotal = options.subtotalByFormat && client.billingCodeEF() == 'S';
  codes.advanceSubtotal = options.subtotalByFormat && client.billingCodeAF() == 'S';
  return codes;
}

}  // namespace wipd
