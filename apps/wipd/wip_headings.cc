// Page headings, the client heading and the column heads of the detail work-in-process report.

#include "apps/report/client_number_text.h"
#include "apps/report/page_title.h"
#include "apps/wipd/wip_report.h"
#include "core/records/number_text.h"
#include "core/report/number_fill.h"

namespace wipd {
namespace {

// The narrow client heading takes six lines and the column heads four. The wide heading is one
// line shorter, so ten covers both.
constexpr int kHeadingRoom = 10;
// FROM: and an eight-character date fill columns 1 to 14, so THRU: starts after one blank column.
constexpr int kFromColumn = 16;
// Cuts a long name so that the (CONT.) mark still follows it on the line.
constexpr size_t kContinuedNameWidth = 45;

}  // namespace

bool WipReport::stopped() const {
  return pages_.stopped();
}

bool WipReport::room(int lines) {
  return pages_.room(lines);
}

bool WipReport::keep(int lines) {
  return pages_.keep(lines);
}

bool WipReport::blankLines(int lines) {
  return pages_.blankLines(lines);
}

// The second argument is true only when a client heading asked for the page and each client is to
// begin on a new one.
void WipReport::newPage(bool fromClientHeading) {
  pages_.newPage(fromClientHeading, fromClientHeading && options_.newPagePerClient);
}

// A page begun by printClientHeading() gets only the title, dates and timekeeper line, because
// that method goes on to print the client and the column heads itself. A page begun in the middle
// of a client repeats the client line and the heads here.
void WipReport::printPageHeading(bool fromClientHeading) {
  clientreport::writePageTitle(sink_, options_.reportDateText, kReportTitle,
                               frame_.handover().firmName());
  const report::DateBounds& dates = options_.selections.dates;
  const bool from = dates.useBeginDate;
  const bool thru = dates.useEndDate;
  if (from) {
    sink_.writeText(
        1, "FROM: " + dates.beginDate.mm + "/" + dates.beginDate.dd + "/" + dates.beginDate.yy);
  }
  if (thru) {
    // With no begin date, the end date moves to the left margin instead of leaving a gap.
    sink_.writeText(from ? kFromColumn : 1,
                    "THRU: " + dates.endDate.mm + "/" + dates.endDate.dd + "/" + dates.endDate.yy);
  }
  if (from || thru) sink_.endLine();
  printTimekeeperLine();
  if (fromClientHeading) return;
  sink_.writeText(1, clientLine() + " (CONT.)");
  sink_.endLine();
  printColumnHeads();
}

void WipReport::printTimekeeperLine() {
  const std::string& tk = frame_.handover().timekeeperTerm();
  if (options_.deleted()) {
    sink_.writeText(1, "DELETED " + frame_.handover().clientTerm() + " LISTING");
  } else {
    const report::TimekeeperRange& range = options_.selections.timekeepers;
    std::string line = range.word() + tk + ":";
    // The ends of the range are shown only when the report is neither working nor grouped.
    // Otherwise the page belongs to one timekeeper, so currentTimekeeper_ must be set before the
    // page begins.
    if (!options_.working() && !options_.grouped()) {
      line += range.firstTimekeeper + " TO " + range.lastTimekeeper;
    } else {
      line += records::numberText(currentTimekeeper_) + " " +
              files_.timekeeper(currentTimekeeper_).timekeeperName();
    }
    sink_.writeText(1, line);
  }
  sink_.endLine();
  // The second line end leaves a blank line under the timekeeper line.
  sink_.endLine();
}

std::string WipReport::clientLine() const {
  // The view is laid over a copy of the record, so this const method leaves client_ untouched.
  std::array<uint8_t, records::kClientRecordSize> bytes = client_.bytes;
  const records::ClientRecordView client(bytes);
  return frame_.handover().clientTerm() + ": " +
         clientreport::clientNumberText(client.clientNumber(), frame_.clientNumberLayout()) +
         static_cast<char>(client.billingFrequency()) + " " +
         client.clientName().substr(0, kContinuedNameWidth);
}

std::string WipReport::timekeeperLabel(int number) const {
  return records::zeroFilled(number) + " " + files_.timekeeper(number).timekeeperName();
}

// Works out the room needed, starts a page if it is lacking, then prints the client's lines and
// the column heads. A false result means the report was stopped, and the caller should print
// nothing more for this client.
bool WipReport::printClientHeading(int firstBlock) {
  searchingShown_ = false;
  // A working timekeeper's pass reports no recap, but the heading still shows the balance.
  if (options_.working()) computeBalance();
  records::ClientRecordView client = client_.view();
  // Numbers too large for their picture take extra lines. The rate counts only under rate code 9,
  // the one case in which it is printed below.
  const int numbers =
      report::numberExtraLines(client_.previousBalance, 12.2) +
      (client.clientRateCode() == "9" ? report::numberExtraLines(client.clientRate(), 7.2) : 0);
  // The heading stays with the lines after it; a page holds at least the heading.
  const int room = std::min(kHeadingRoom + numbers + firstBlock, sink_.pageLength());
  // Marking the page as full leaves no lines free, so the test below starts a new page for this
  // client.
  if (options_.newPagePerClient) sink_.setLineCount(sink_.pageLength());
  if (sink_.pageLength() - sink_.lineCount() < room) newPage(true);
  // Tested before headingPrinted is set, so a stop at the page change does not record a heading
  // that was never printed.
  if (stopped()) return false;
  client_.headingPrinted = true;
  const std::string& tk = frame_.handover().timekeeperTerm();
  const bool wide = options_.wide;
  const bool deleted = options_.deleted();
  sink_.writeText(
      1, frame_.handover().clientTerm() + ": " +
             clientreport::clientNumberText(client.clientNumber(), frame_.clientNumberLayout()) +
             static_cast<char>(client.billingFrequency()) + " " + client.clientName());
  sink_.endLine();
  std::string second = client.searchName() + " " + client.clientName2();
  if (!wide) second += " PHONE: " + client.phoneNumber();
  sink_.writeText(1, second);
  if (wide) {
    sink_.writeText(82, "CONTACT: " + client.contactName() + " " + client.phoneNumber());
  }
  sink_.endLine();
  // The narrow layout needs its own line for the balance and the contact. The wide one puts them
  // from column 82 on, beside lines that are printed anyway.
  if (!wide) {
    sink_.writeText(10, "PREV BALANCE:");
    sink_.writeNumber(24, client_.previousBalance, 12.2);
    sink_.writeText(46, "CONTACT: " + client.contactName());
    sink_.endLine();
  }
  // For deleted clients only the timekeeper at the left is dropped, here and in the two lines that
  // follow; the rest of each line still prints, so the heading keeps its height.
  if (!deleted) {
    const int primary = static_cast<int>(client.primaryTimekeeper());
    sink_.writeText(1, "PRIMARY " + tk + ":   " + records::zeroFilled(primary) + " " +
                           files_.timekeeper(primary).timekeeperInitials());
  }
  const int category = static_cast<int>(client.clientCategory());
  sink_.writeText(31, "CATEGORY: " + client.clientCategoryText() + " " +
                          files_.category(category).categoryText());
  if (wide) {
    sink_.writeText(82, "PREV BALANCE:");
    sink_.writeNumber(96, client_.previousBalance, 12.2);
  }
  sink_.endLine();
  if (!deleted) {
    const int secondary = static_cast<int>(client.secondaryTimekeeper());
    sink_.writeText(1, "SECONDARY " + tk + ": " + records::zeroFilled(secondary) + " " +
                           files_.timekeeper(secondary).timekeeperInitials());
  }
  sink_.writeText(31, "RATE-CODE: " + client.clientRateCode());
  if (client.clientRateCode() == "9") {
    sink_.writeText(44, "RATE:");
    sink_.writeNumber(49, client.clientRate(), 7.2);
  }
  sink_.writeText(57, std::string("FEE-FMT:") +
                          client.billingCode(records::kClientBillingCodeFFOffset) + "-" +
                          client.billingCode(records::kClientBillingCodeSFOffset) +
                          " COST-FMT:" + client.billingCode(records::kClientBillingCodeEFOffset) +
                          "-" + client.billingCode(records::kClientBillingCodeAFOffset));
  if (wide) sink_.writeText(82, client.clientLine3());
  sink_.endLine();
  if (!deleted) {
    const int originating = static_cast<int>(client.originatingTimekeeper());
    sink_.writeText(1, "ORIGINATING " + tk + ": " + records::zeroFilled(originating) + " " +
                           files_.timekeeper(originating).timekeeperInitials());
  }
  sink_.writeText(57, "DATE OPENED: " + client.openedMonth() + "/" + client.openedDay() + "/" +
                          client.openedYear());
  if (wide) sink_.writeText(82, client.clientLine4());
  sink_.endLine();
  printColumnHeads();
  return !stopped();
}

// Once the heading is out, firstBlock is ignored and the result is true, so a section can call
// this before any detail line. A false result means printing was stopped.
bool WipReport::ensureHeading(int firstBlock) {
  return client_.headingPrinted || printClientHeading(firstBlock);
}

// Prints four lines, a blank one first, or nothing at all when the sink has headings off. The wide
// head at column 82 matches the description column set in layoutFor().
void WipReport::printColumnHeads() {
  if (sink_.headingsOff()) return;
  const bool wide = options_.wide;
  sink_.endLine();
  sink_.writeText(26, "H T B R");
  sink_.writeText(74, "WRITE");
  sink_.endLine();
  sink_.writeText(3, "DATE   TIMEKPR CAT SRC P X C C TCODE REF #");
  sink_.writeText(48, "RATE  HOURS     AMOUNT   UP/DOWN");
  if (wide) sink_.writeText(82, "DESCRIPTION");
  sink_.endLine();
  sink_.writeText(3, "----   ------- --- --- - - - - ----- -----");
  sink_.writeText(48, "----  -----     ------   -------");
  if (wide) sink_.writeText(82, "-----------");
  sink_.endLine();
}

}  // namespace wipd
