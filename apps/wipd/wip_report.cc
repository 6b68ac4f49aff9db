/*
 * Runs the report from opening its files to closing them: run() prepares the state, runPasses()
 * plugs this class into the timekeeper passes through hooks, and processClient() decides whether a
 * fetched client is skipped, put off to its own timekeeper or printed by reportClient(). client_
 * carries the record copy, balance and totals between these steps and is reused for the next
 * client, so its parts are reset first. From processClient() and the print methods, true means go
 * on and false means stop.
 */
#include "apps/wipd/wip_report.h"

#include <algorithm>

#include "apps/report/timekeeper_passes.h"
#include "apps/wipd/recap_figures.h"
#include "apps/wipd/wv_amounts.h"
#include "core/receivable/receivable_balance.h"
#include "core/receivable/receivable_request.h"
#include "core/records/file_catalogue.h"

namespace wipd {
namespace {

constexpr int kSearchingRow = 17;
constexpr int kSearchingColumn = 30;

// Closes the report's files and deletes its work files on every way out of a report.
class FilesClosed {
 public:
  explicit FilesClosed(WipFiles& files) : files_(files) {}
  ~FilesClosed() {
    // Destructors are noexcept by default, so an exception that left this one would end the
    // process instead of letting the first error travel on.
    try {
      files_.close();
    } catch (...) {
      // The run is ending through the error trap; the files are closed by its way out.
    }
  }
  FilesClosed(const FilesClosed&) = delete;
  FilesClosed& operator=(const FilesClosed&) = delete;

 private:
  WipFiles& files_;
};

}  // namespace

// Members are built in the order of the class, where files_ stands before sort_ and the two chains
// that take parts of it; declared below them, it would be handed out unbuilt.
WipReport::WipReport(report::ReportSink& sink, const WipOptions& options)
    : sink_(sink),
      pages_(sink, [this](bool fromClientHeading) { printPageHeading(fromClientHeading); }),
      frame_(sink.frame()),
      options_(options),
      layout_(layoutFor(options, sink.pagedLikePrinter())),
      sort_(files_.sort),
      feeChain_(files_.fees),
      costChain_(files_.costs) {}

bool WipReport::run() {
  sink_.setRightMargin(layout_.rightMargin);
  sink_.setPageLength(layout_.pageLength);
  // Set up before open(), so that files already opened are closed too when a later one fails.
  FilesClosed closed(files_);
  files_.open(frame_);
  readWvLabels();
  timekeeperStarted_.assign(static_cast<size_t>(frame_.handover().timekeeperCount()) + 1, false);
  runPasses();
  return reported_;
}

void WipReport::runPasses() {
  clientreport::TimekeeperGroups groups(files_.orderListName);
  groups_ = &groups;
  clientreport::ClientWalk walk(files_.clients, walkSelection(options_));
  clientreport::PassPlan plan;
  plan.firstTimekeeper = firstTimekeeper(options_);
  plan.lastTimekeeper = lastTimekeeper(options_);
  plan.working = options_.working();
  plan.grouped = options_.working() || options_.grouped();
  clientreport::PassHooks hooks;
  hooks.beginGroup = [this](int t) {
    currentTimekeeper_ = t;
    sink_.startGroup();
  };
  hooks.beforeFetch = [this] { showSearching(); };
  hooks.stopRequested = [this] {
    sink_.checkReportEscape();
    return stopped();
  };
  hooks.process = [this](uint64_t record, int t, bool firstPass) {
    return processClient(record, t, firstPass);
  };
  hooks.endGroup = [this](int) { sink_.ejectPage(); };
  clientreport::runTimekeeperPasses(plan, walk, groups, hooks);
  groups.finish();
  // groups is local to this method, so the member must not keep its address.
  groups_ = nullptr;
}

void WipReport::showSearching() {
  if (searchingShown_) return;
  searchingShown_ = true;
  if (sink_.answers().reportDestination == "P" || !sink_.displayed()) {
    frame_.positionCursor(kSearchingRow * 100);
    frame_.newLine();
  }
  // A position is row times 100 plus column: on row 17 this gives 1700 + 30 - 1 = 1729.
  frame_.positionCursor(frame_.console().cursorRow() * 100 + kSearchingColumn - 1);
  frame_.selectHighlight();
  frame_.write(console::kSearchingText);
  frame_.selectNormal();
}

bool WipReport::processClient(uint64_t record, int t, bool firstPass) {
  const auto master = files_.clients.master.buffer();
  // The sections read this copy; blanking the billing frequency 'N' below therefore leaves the
  // buffer of the walk as it was read.
  std::copy(master.begin(), master.begin() + records::kClientRecordSize, client_.bytes.begin());
  records::ClientRecordView client = client_.view();
  // The heads of the client's chains come from memory together while the ledger is walked.
  files_.fees.transactions.prefetch(client.firstFee());
  files_.costs.transactions.prefetch(client.firstCost());
  files_.ledger.prefetch(client.firstLedger());
  const bool working = options_.working();
  const bool hasFees = client.firstFee() != 0;
  const bool hasCosts = !working && client.firstCost() != 0;
  if (working && !hasFees) return true;
  client_.previousBalance = 0;
  client_.balance = {};
  // The balance decides whether a client without work is reported; any other client's balance
  // is worked out only when it is reported (not when it waits for a later timekeeper's pass).
  const bool balanceDecides =
      !working && !options_.deleted() && options_.prevBalanceOnly && !hasFees && !hasCosts;
  if (balanceDecides) computeBalance();
  if (client.billingFrequency() == 'N') {
    client.setBillingCode(records::kClientBillingFrequencyOffset, ' ');
  }
  // A client with neither fees nor costs gets past this test only when deleted clients are listed,
  // or when previous balances are asked for and its own is not zero.
  if (options_.deleted()) {
    groups_->markMet(t);
  } else if (!(options_.prevBalanceOnly && client_.previousBalance != 0) && !hasFees && !hasCosts) {
    return true;
  }
  client_.formats = formatCodes(options_, client);
  // In the first pass, at the first timekeeper, a client is noted under its own timekeeper. In a
  // grouped report with t = 1, a client of timekeeper 4 is deferred to 4 and nothing is printed
  // for it yet.
  if (!working && firstPass && t == firstTimekeeper(options_)) {
    const int own = clientreport::clientTimekeeper(client, options_.timekeeperKind());
    groups_->markMet(own);
    if (options_.grouped() && own != t) {
      groups_->defer(record, own);
      return true;
    }
  }
  if (!working && !balanceDecides) computeBalance();
  return reportClient();
}

void WipReport::computeBalance() {
  records::ClientRecordView client = client_.view();
  // Year first: 06/15/26 becomes 260615.
  const std::string agingDate =
      options_.reportDate.yy + options_.reportDate.mm + options_.reportDate.dd;
  const receivable::ReceivableRequest request = receivable::requestForClient(
      client, {frame_.handover().agingLimits(), frame_.handover().salesTaxRates()}, agingDate);
  client_.balance = receivable::computeReceivableBalance(
      request, {files_.ledger, files_.balanceCosts}, &files_.ledgerWork);
  client_.previousBalance = previousBalance(client_.balance);
}

bool WipReport::reportClient() {
  client_.totals = {};
  client_.headingPrinted = false;
  wvAmounts_.clear();
  if (!options_.working() && frame_.handover().wvInterface()) {
    wvAmounts_ = wvAmounts(frame_, client_.view().clientNumber());
  }
  // Other clients get their heading from the first section with something to print, so
  // headingPrinted also tells afterwards whether there was output.
  const bool headingFirst =
      options_.deleted() ||
      (!options_.working() && options_.prevBalanceOnly && client_.previousBalance != 0);
  // The heading stays with the recap of a client without work, else with a line of the fees.
  const records::ClientRecordView client = client_.view();
  const bool noWork = client.firstFee() == 0 && client.firstCost() == 0;
  if (headingFirst && !printClientHeading(noWork ? recapLines() : 2)) return false;
  if (options_.feesCosts != 'C' && !printFeeSection()) return false;
  const bool costs =
      options_.feesCosts != 'F' && !options_.working() && client_.view().firstCost() != 0;
  // The chain is loaded once for the expense, advance and payment sections. Kind 'A' leaves out
  // expenses, 'E' leaves out advances and 'B' prints both; the payments follow in each case.
  if (costs) {
    costChain_.load(client_.view().firstCost(), client_.view().clientNumber());
    if (options_.costKind != 'A' &&
        !printCostSection('E', "EXPENSE", client_.formats.expenseSubtotal)) {
      return false;
    }
    if (options_.costKind != 'E' &&
        !printCostSection('A', "ADVANCE", client_.formats.advanceSubtotal)) {
      return false;
    }
    if (!printPaymentSection()) return false;
  }
  reported_ = reported_ || client_.headingPrinted;
  // A client whose sections printed no heading gets no recap, and neither does a client of a 'W'
  // report.
  if (client_.headingPrinted && !options_.working()) return printRecap();
  return true;
}

}  // namespace wipd
