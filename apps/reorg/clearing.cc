/*
 * Clears the month's totals file by file, then moves the reporting month on in the log's control
 * record. runClearing reads that record first, works out from it whether the year's totals go too,
 * shows what will happen and waits for a yes before it writes. The lock is held from that yes
 * until the log is closed. Paths that end early leave through returnToMenu, which does not come
 * back, so the steps after them can count on a reporting month and a confirmation.
 */
#include "apps/reorg/clearing.h"

#include <cstdio>

#include "apps/reorg/screen_answer.h"
#include "core/console/dates.h"
#include "core/console/title_box.h"
#include "core/records/control_record.h"
#include "core/records/error_sink.h"
#include "core/records/file_catalogue.h"
#include "core/records/header_count.h"
#include "core/records/lock_service.h"
#include "core/records/number_text.h"
#include "core/records/productivity_totals.h"
#include "core/records/receipt_allocation.h"
#include "core/records/record_file.h"

namespace reorg {
namespace {

using console::Frame;

constexpr int kLocationClearing = 7501;

std::string twoDigits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n % 100);
  return text;
}

// Asks at position until the field holds "OK" or "ok"; a back-up or escape ending also leaves.
void askOkExactly(Frame& frame, int position) {
  for (;;) {
    // The request is built anew in each round, so a refused entry is not carried into the next.
    // Mixed case such as "Ok" is refused.
    console::EditRequest request;
    request.position = position;
    request.type = "A";
    request.width = 2;
    request.allowEscape = true;
    request.allowNavigation = true;
    const console::EditResult r = console::editField(frame, request);
    if (r.text == "OK" || r.text == "ok" || r.ending == console::EditEnding::EndEscape ||
        r.ending == console::EditEnding::EndBackUp ||
        r.ending == console::EditEnding::EndLeftPastStart) {
      return;
    }
  }
}

void showTitle(Frame& frame) {
  frame.clearScreen();
  console::drawTitleBox(frame, 100, 2, kClearingTitle);
}

[[noreturn]] void warnNoReportingMonth(Frame& frame) {
  frame.positionCursor(400);
  frame.selectNormalBlink();
  frame.write("WARNING: ");
  writeAt(frame, 410, "The UPDATE STATEMENTS  program must be");
  writeAt(frame, 510, "run before productivity can be cleared.");
  writeAt(frame, 700, "Enter 'OK' to return to the Main Menu...");
  askOkExactly(frame, 740);
  frame.returnToMenu();
}

struct Control {
  records::ControlRecord main;
  records::ControlRecord reports;
};

void showLastDates(Frame& frame, const Control& c, bool yearEnd) {
  writeAt(frame, 300, "LAST CLEARED");
  writeAt(frame, 333, "MTD: " + c.main.dateShown(records::kMtdClearedDateOffset));
  writeAt(frame, 355, "YTD: " + c.main.dateShown(records::kYtdClearedDateOffset));
  writeAt(frame, 400, "LAST RECEIPT ALLOCATION REPORT: ");
  writeAt(frame, 438, c.reports.dateShown(records::kLastReceiptAllocReportOffset));
  writeAt(frame, 447, "(by Primary, Sec. or Orig. only)");
  // The productivity totals are cleared at year end alone, so the dates of their reports matter
  // only then.
  if (!yearEnd) return;
  writeAt(frame, 500, "LAST " + frame.handover().timekeeperTerm() + " PRODUCTIVITY REPORT: ");
  writeAt(frame, 538, c.reports.dateShown(records::kLastProductivityReportOffset));
  writeAt(frame, 600, "LAST CATEGORY PRODUCTIVITY REPORT: ");
  writeAt(frame, 638, c.reports.dateShown(records::kLastCategoryReportOffset));
}

// True for Y; false for N, a back-up or the escape key.
bool confirmed(Frame& frame) {
  for (;;) {
    writeAt(frame, 1200, "OK? (Y/N):");
    const Answer a = askAnswer(frame, 1211, 1, "", true, true);
    if (a.escaped() || a.backedUp() || a.text == "N") return false;
    if (a.text == "Y") return true;
  }
}

void clearProductivity(Frame& frame, std::string_view fileName, int count) {
  // One cleared image serves for the records 1 to count. There is no header record to skip here,
  // and a count of 0 writes nothing.
  records::ProductivityTotals cleared;
  cleared.clear();
  records::RecordFile f;
  f.open(frame.dataFile(fileName), records::kProductivityRecordLength, kLocationClearing);
  for (int r = 1; r <= count; ++r) {
    // The read fills the buffer first, so bytes that copyTo does not set keep their old content in
    // the write.
    f.read(static_cast<uint64_t>(r));
    cleared.copyTo(f.buffer());
    f.write(static_cast<uint64_t>(r));
  }
  f.close();
}

void removeWorkFile(Frame& frame, std::string_view fileName) {
  records::RecordFile f;
  f.open(frame.dataFile(fileName), records::kProductivityRecordLength, kLocationClearing);
  f.close();
  records::removeFile(frame.dataFile(fileName), kLocationClearing);
}

// The receipt allocation count, checked against the records the file holds.
uint64_t receiptCount(records::RecordFile& receipts) {
  const uint64_t n = records::readHeaderCount(receipts);
  const uint64_t physical = receipts.physicalCount();
  // Record 1 is the header, so n allocations need n + 1 records: a count of 5 in a file of 5
  // records is reported. A count of 0 skips the test.
  if (n > 0 && n + 1 > physical) {
    records::reportDamagedFile(kLocationClearing, "qkpymt.dta: count " + std::to_string(n) +
                                                      " above its " + std::to_string(physical) +
                                                      " records");
  }
  return n;
}

void clearReceipts(Frame& frame, records::RecordFile& receipts, uint64_t n, bool yearEnd) {
  writeAt(frame, 1500, "< CLEARING RECEIPT ALLOCATION TOTALS >");
  writeAt(frame, 1600, "TOTAL RECORDS:");
  // The 50 blanks wipe old digits but run past column 40, so the label there has to be written
  // after them.
  writeHighlightAt(frame, 1614, records::numberText(static_cast<double>(n)) + std::string(50, ' '));
  writeAt(frame, 1640, "CURRENT RECORD #:");
  for (uint64_t i = 1; i <= n; ++i) {
    records::ReceiptAlloc rec = records::readReceiptAlloc(receipts, i + 1);
    rec.setMtdTotal1(0);
    rec.setMtdTotal2(0);
    rec.setMtdTotal3(0);
    // The base is not zeroed like the totals: it takes over the carried balance, from which the
    // new month starts.
    rec.setMtdBase(rec.carriedBalance());
    if (yearEnd) {
      rec.setYtdTotal1(0);
      rec.setYtdTotal2(0);
      rec.setYtdTotal3(0);
      rec.setYtdBase(rec.carriedBalance());
    }
    writeHighlightAt(frame, 1657, records::numberText(static_cast<double>(i)));
    rec.copyTo(receipts.buffer());
    receipts.write(i + 1);
  }
}

void updateControl(Frame& frame, records::RecordFile& log, Control& c, const NextMonth& next) {
  const std::string today = console::displayDate(frame.handover().todayDate());
  c.main.setMtdClearedDate(today);
  if (next.yearEnd) c.main.setYtdClearedDate(today);
  c.main.setReportingMonth(next.text);
  records::writeControl(log, records::kControlMainRecord, c.main);
  // The report record is read from the log again and stored in the copy record as it is; the
  // reports image in c is not used for this.
  records::writeControl(log, records::kControlReportCopyRecord,
                        records::readControl(log, records::kControlReportRecord));
}

}  // namespace

NextMonth nextReportingMonth(const std::string& reportingMonth, int fiscalYearFirstMonth) {
  // The month is the first two characters and the year the last two. "12/99" gives 12 and 99; the
  // next month 13 becomes 1, the year 100 becomes 0, and the text is "01/00". With a fiscal year
  // that starts in month 1 this is also a year end.
  const int month = static_cast<int>(records::parseNumberText(reportingMonth.substr(0, 2)));
  int year = static_cast<int>(records::parseNumberText(
      reportingMonth.size() >= 2 ? reportingMonth.substr(reportingMonth.size() - 2)
                                 : reportingMonth));
  int next = month + 1;
  if (next == 13) {
    next = 1;
    year = (year + 1) % 100;
  }
  return {twoDigits(next) + "/" + twoDigits(year), next == fiscalYearFirstMonth};
}

void runClearing(Frame& frame) {
  records::RecordFile log;
  log.open(frame.dataFile(records::kLogFileName), records::kLogRecordLength, kLocationClearing);
  Control c{records::readControl(log, records::kControlMainRecord),
            records::readControl(log, records::kControlReportRecord)};
  showTitle(frame);
  if (c.main.reportingMonthNumber() < 1) warnNoReportingMonth(frame);
  const std::string month = c.main.reportingMonth();
  const NextMonth next = nextReportingMonth(month, frame.handover().fiscalYearFirstMonth());
  showLastDates(frame, c, next.yearEnd);
  writeAt(frame, 800,
          "TOTALS FOR REPORTING MONTH " + month.substr(0, 2) + "/" +
              month.substr(month.size() - 2) + " WILL BE CLEARED.");
  if (next.yearEnd) {
    frame.positionCursor(1000);
    frame.selectNormalBlink();
    frame.write("NOTE: ");
    frame.selectHighlight();
    frame.write("YEAR-TO-DATE TOTALS WILL ALSO BE CLEARED");
    frame.selectNormal();
  }
  // No record has been written up to here, so a refusal leaves the totals as they were.
  if (!confirmed(frame)) frame.returnToMenu();
  writeAt(frame, 1200, std::string(78, ' '));
  // The lock is taken after the answer, so the suite's data is not held locked while the question
  // waits.
  records::acquireLock(records::kLockSuiteData, records::kNetworkFileLogging);
  records::RecordFile receipts;
  receipts.open(frame.dataFile(records::kReceiptAllocFileName), records::kReceiptAllocRecordLength,
                kLocationClearing);
  // The count is checked before the productivity files are cleared, so damage is reported ahead of
  // the first change.
  const uint64_t n = receiptCount(receipts);
  if (next.yearEnd) {
    const std::string term = frame.handover().timekeeperTerm();
    writeAt(frame, 1200, "< CLEARING " + term + " PRODUCTIVITY >");
    clearProductivity(frame, records::kTimekeeperProdFileName, frame.handover().timekeeperCount());
    writeAt(frame, 1300, "< CLEARING CATEGORY PRODUCTIVITY >");
    clearProductivity(frame, records::kCategoryProdFileName, frame.handover().categoryCount());
    removeWorkFile(frame, records::kTimekeeperProdWorkFileName);
    removeWorkFile(frame, records::kCategoryProdWorkFileName);
  }
  clearReceipts(frame, receipts, n, next.yearEnd);
  receipts.close();
  // The year-end choice comes from the stored month. Were the month moved on before the totals are
  // cleared, a repeated run would work out another month and could miss the year end.
  updateControl(frame, log, c, next);
  log.close();
  records::releaseLock(records::kLockSuiteData, records::kNetworkFileLogging);
  writeAt(frame, 1800, "TASK COMPLETE - ENTER 'OK' TO CONTINUE...");
  askOkExactly(frame, 1841);
  frame.returnToMenu();
}

}  // namespace reorg
