// The selections of the detail work-in-process report, kept for the whole run so that every
// answer is the default of the next report, and what the report derives from them once they are
// confirmed: the layout, the client walk and the statement-format subtotal codes of a client.
#pragma once

#include <string>

#include "apps/report/client_walk.h"
#include "core/console/dates.h"
#include "core/console/frame.h"
#include "core/records/client_record.h"
#include "core/report/selections.h"

namespace wipd {

struct WipOptions {
  console::DateParts reportDate;  // at start todayDate
  std::string reportDateText;     // MM/DD/YY
  bool wide = false;
  char feesCosts = 'B';  // F fees, C costs, B both
  char feeOrder = '1';   // 1 by timekeeper, 2 by date
  char costKind = 'B';   // E expenses, A advances, B both
  report::Selections selections;
  bool newPagePerClient = true;
  bool subtotalByFormat = false;
  bool prevBalanceOnly = false;
  bool deletedOnly = false;
  bool printBillingCodes = false;
  bool billingHistory = false;

  char timekeeperKind() const { return selections.timekeepers.timekeeperKind[0]; }
  bool working() const { return timekeeperKind() == 'W'; }
  bool grouped() const { return selections.timekeepers.groupByTimekeeper; }
  bool deleted() const { return deletedOnly; }
};

// The values at the start of a run.
WipOptions initialWipOptions(const console::Frame& frame);

// What the confirmed selections fix for the report.
struct WipLayout {
  int descriptionColumn = 3;  // 82 in the 132-column layout
  int rightMargin = 80;       // 131
  int pageLength = 22;        // 56 on the printer or in a file with form feeds
};
WipLayout layoutFor(const WipOptions& options, bool pagedLikePrinter);

// The changes a listing of deleted clients makes to the answers: previous balances included,
// primary timekeeper, numerical order.
void applyDeletedOnly(WipOptions& options);

// The timekeeper range of the passes: 0 to 0 for a listing of deleted clients.
int firstTimekeeper(const WipOptions& options);
int lastTimekeeper(const WipOptions& options);

// The walk of the report's clients.
clientreport::WalkSelection walkSelection(const WipOptions& options);

// The subtotal codes of a client: the fee format ("E" timekeeper, "T" transaction code, "C"
// category, "N" none) and whether expenses and advances are subtotalled by transaction code.
struct FormatCodes {
  char fee = 'N';
  bool expenseSubtotal = false;
  bool advanceSubtotal = false;
};
FormatCodes formatCodes(const WipOptions& options, const records::ClientRecordView& client);

}  // namespace wipd
