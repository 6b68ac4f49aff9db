#include "apps/wipd/detail_line.h"

#include "core/console/dates.h"
#include "core/records/number_text.h"
#include "core/report/number_fill.h"

namespace wipd {
namespace {

// The number of a code field ("001", "  1") right-justified in width.
std::string rightIn(std::string_view text, size_t width) {
  std::string number = std::to_string(static_cast<long>(records::parseNumberText(text)));
  if (number.size() >= width) return number;
  return std::string(width - number.size(), ' ') + number;
}

std::string fiveDigits(int reference) {
  std::string text = std::to_string(reference);
  return std::string(text.size() < 5 ? 5 - text.size() : 0, '0') + text;
}

// Source at 23 unless "B"; status ("P" blank) and tax code ("0" blank) after a blank at 26.
void writeCodes(report::ReportSink& sink, char source, char status, char taxCode) {
  if (source != 'B') sink.writeText(23, std::string(1, source));
  std::string codes = " ";
  codes += status == 'P' ? ' ' : status;
  codes += taxCode == '0' ? ' ' : taxCode;
  sink.writeText(26, codes);
}

void writeDigitAbove0(report::ReportSink& sink, int column, char code) {
  if (code > '0') sink.writeText(column, std::string(1, code));
}

}  // namespace

void writeFeeLine(report::ReportSink& sink, const records::FeeTransactionView& fee,
                  const std::string& initials, int reference, double writeUpDown) {
  sink.writeText(1, console::displayDate(fee.transDate()));
  sink.writeText(10, rightIn(fee.timekeeper(), 3) + " " + initials);
  sink.writeText(18, rightIn(fee.category(), 3));
  writeCodes(sink, fee.source(), fee.holdStatus(), fee.salesTaxCode());
  writeDigitAbove0(sink, 30, fee.billCode());
  writeDigitAbove0(sink, 32, fee.rateCode());
  sink.writeText(35, rightIn(fee.tcode(), 3));
  sink.writeText(40, fiveDigits(reference));
  sink.writeNumber(45, fee.rate(), 7.2);
  sink.writeNumber(52, fee.hours(), 7.2);
  sink.writeNumber(59, fee.amount(), 11.2);
  if (fee.transType() == '6') {
    sink.writeText(72, "PROGRESS");
  } else if (writeUpDown != 0) {
    sink.writeNumber(70, writeUpDown, 10.2);
  }
}

void writeCostLine(report::ReportSink& sink, const records::CostTransactionView& cost,
                   int reference, double writeUpDown) {
  sink.writeText(1, console::displayDate(cost.transDate()));
  writeCodes(sink, cost.source(), cost.holdStatus(), cost.salesTaxCode());
  writeDigitAbove0(sink, 30, cost.billCode());
  writeDigitAbove0(sink, 32, cost.rateCode());
  sink.writeText(35, rightIn(cost.tcode(), 3));
  sink.writeText(40, fiveDigits(reference));
  sink.writeNumber(59, cost.amount(), 11.2);
  if (writeUpDown != 0) sink.writeNumber(70, writeUpDown, 10.2);
}

void writePaymentLine(report::ReportSink& sink, const records::CostTransactionView& payment,
                      int reference) {
  sink.writeText(1, console::displayDate(payment.transDate()));
  writeCodes(sink, payment.source(), payment.holdStatus(), payment.salesTaxCode());
  sink.writeText(35, rightIn(payment.tcode(), 3));
  sink.writeText(40, fiveDigits(reference));
  if (payment.statementNumber() > 0) {
    sink.writeText(46, "APPLY TO: " + payment.statementNumberText());
  }
  sink.writeNumber(60, payment.amount(), 10.2);
}

using report::numberExtraLines;

int feeLineExtra(const records::FeeTransactionView& fee, double writeUpDown) {
  const bool upDown = fee.transType() != '6' && writeUpDown != 0;
  return numberExtraLines(fee.rate(), 7.2) + numberExtraLines(fee.hours(), 7.2) +
         numberExtraLines(fee.amount(), 11.2) + (upDown ? numberExtraLines(writeUpDown, 10.2) : 0);
}

int costLineExtra(const records::CostTransactionView& cost, double writeUpDown) {
  return numberExtraLines(cost.amount(), 11.2) +
         (writeUpDown != 0 ? numberExtraLines(writeUpDown, 10.2) : 0);
}

int paymentLineExtra(const records::CostTransactionView& payment) {
  return numberExtraLines(payment.amount(), 10.2);
}

int hoursAmountLines(double hours, double amount) {
  return 1 + numberExtraLines(hours, 7.2) + numberExtraLines(amount, 11.2);
}

int amountLines(double amount) {
  return 1 + numberExtraLines(amount, 11.2);
}

int writeUpDownLines(double writeUp, double writeDown) {
  auto lines = [](double v) { return v != 0 ? 1 + numberExtraLines(v, 10.2) : 0; };
  return lines(writeUp) + lines(writeDown);
}

void writeFeeRule(report::ReportSink& sink) {
  sink.writeText(54, "-----");
  sink.writeText(62, "--------");
  sink.writeText(74, "------");
  sink.endLine();
}

void writeAmountRule(report::ReportSink& sink) {
  sink.writeText(62, "--------");
  sink.endLine();
}

void writeHoursAmount(report::ReportSink& sink, const std::string& label, double hours,
                      double amount) {
  sink.writeText(1, label);
  sink.writeNumber(52, hours, 7.2);
  sink.writeNumber(59, amount, 11.2);
  sink.endLine();
}

void writeAmount(report::ReportSink& sink, const std::string& label, double amount, int column) {
  sink.writeText(column, label);
  sink.writeNumber(59, amount, 11.2);
  sink.endLine();
}

void writeWriteUpDown(report::ReportSink& sink, const std::string& word, double writeUp,
                      double writeDown) {
  if (writeUp != 0) {
    sink.writeText(20, "TOTAL " + word + " WRITE UP");
    sink.writeNumber(70, writeUp, 10.2);
    sink.endLine();
  }
  if (writeDown != 0) {
    sink.writeText(20, "TOTAL " + word + " WRITE DOWN");
    sink.writeNumber(70, writeDown, 10.2);
    sink.endLine();
  }
}

}  // namespace wipd
