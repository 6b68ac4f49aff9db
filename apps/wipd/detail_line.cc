/*
 * Writes the fee, cost and payment lines, and the rules and totals under them, at fixed columns of
 * a report sink, and counts beforehand how many printed lines they take. The counting functions
 * repeat the number formats and conditions of the writers, so the two must change together, or the
 * caller asks for the wrong room on the page. The three detail writers leave their line open for
 * the caller, while the rules and totals end theirs.
 */
#include "apps/wipd/detail_line.h"

#include "core/console/dates.h"
#include "core/records/number_text.h"
#include "core/report/number_fill.h"

namespace wipd {
namespace {

// A short field's text built in place, never on the heap.
class FieldText {
 public:
  // The view points into this object. In a call such as rightIn(...).view() the temporary lives
  // until the end of the full statement, so the view holds for the call that takes it.
  std::string_view view() const { return {bytes_, size_}; }
  void add(char c) {
    // Characters past the 48th are dropped, so long initials are cut and cannot overrun the array.
    if (size_ < sizeof bytes_) bytes_[size_++] = c;
  }
  void add(std::string_view text) {
    for (char c : text) add(c);
  }
  // value right-justified in width, padded with pad; wider values as they are.
  void addNumber(long value, size_t width, char pad) {
    char digits[24];
    size_t n = 0;
    const bool negative = value < 0;
    // Negating as unsigned also works for the lowest long, whose positive value a long cannot
    // hold.
    unsigned long magnitude = negative ? 0UL - static_cast<unsigned long>(value) : value;
    // Digits come out last first, 120 as '0', '2', '1', and are added in reverse below. Testing at
    // the end gives the value 0 its one digit.
    do {
      digits[n++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (negative) digits[n++] = '-';
    for (size_t k = n; k < width; ++k) add(pad);
    while (n > 0) add(digits[--n]);
  }

 private:
  char bytes_[48];
  size_t size_ = 0;
};

// The number of a code field ("001", "  1") right-justified in width.
FieldText rightIn(std::string_view text, size_t width) {
  FieldText field;
  field.addNumber(static_cast<long>(records::parseNumberText(text)), width, ' ');
  return field;
}

FieldText fiveDigits(int reference) {
  FieldText field;
  // Reference 42 becomes "00042"; one of six digits is written in full.
  field.addNumber(reference, 5, '0');
  return field;
}

// Source at 23 unless "B"; status ("P" blank) and tax code ("0" blank) after a blank at 26.
void writeCodes(report::ReportSink& sink, char source, char status, char taxCode) {
  if (source != 'B') sink.writeText(23, std::string_view(&source, 1));
  // The array has no closing zero, so its length is passed along. Status 'H' with tax code '1'
  // gives " H1" in columns 26 to 28.
  const char codes[] = {' ', status == 'P' ? ' ' : status, taxCode == '0' ? ' ' : taxCode};
  sink.writeText(26, std::string_view(codes, sizeof codes));
}

void writeDigitAbove0(report::ReportSink& sink, int column, char code) {
  // This compares character codes, so a blank, which comes before '0', writes nothing either.
  if (code > '0') sink.writeText(column, std::string_view(&code, 1));
}

}  // namespace

void writeFeeLine(report::ReportSink& sink, const records::FeeTransactionView& fee,
                  const std::string& initials, int reference, double writeUpDown) {
  sink.writeText(1, console::displayDate(fee.transDate()));
  FieldText timekeeper = rightIn(fee.timekeeper(), 3);
  timekeeper.add(' ');
  timekeeper.add(initials);
  sink.writeText(10, timekeeper.view());
  sink.writeText(18, rightIn(fee.category(), 3).view());
  writeCodes(sink, fee.source(), fee.holdStatus(), fee.salesTaxCode());
  writeDigitAbove0(sink, 30, fee.billCode());
  writeDigitAbove0(sink, 32, fee.rateCode());
  sink.writeText(35, rightIn(fee.tcode(), 3).view());
  sink.writeText(40, fiveDigits(reference).view());
  // The number fields adjoin: seven columns from 45, seven from 52 and eleven from 59, so the
  // amount ends at column 69 and the write-up or write-down starts at 70.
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
  sink.writeText(35, rightIn(cost.tcode(), 3).view());
  sink.writeText(40, fiveDigits(reference).view());
  sink.writeNumber(59, cost.amount(), 11.2);
  if (writeUpDown != 0) sink.writeNumber(70, writeUpDown, 10.2);
}

void writePaymentLine(report::ReportSink& sink, const records::CostTransactionView& payment,
                      int reference) {
  sink.writeText(1, console::displayDate(payment.transDate()));
  writeCodes(sink, payment.source(), payment.holdStatus(), payment.salesTaxCode());
  sink.writeText(35, rightIn(payment.tcode(), 3).view());
  sink.writeText(40, fiveDigits(reference).view());
  if (payment.statementNumber() > 0) {
    sink.writeText(46, "APPLY TO: " + payment.statementNumberText());
  }
  // Ten columns from 60 end at column 69, where the eleven from 59 of a cost amount end too.
  sink.writeNumber(60, payment.amount(), 10.2);
}

using report::numberExtraLines;

int feeLineExtra(const records::FeeTransactionView& fee, double writeUpDown) {
  // The same choice as in writeFeeLine: type '6' prints PROGRESS in place of the number, which
  // then needs no extra lines.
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
  // A zero value takes no line, just as writeWriteUpDown skips it. A write-up of 2000 cents
  // without a write-down counts as one line.
  auto lines = [](double v) { return v != 0 ? 1 + numberExtraLines(v, 10.2) : 0; };
  return lines(writeUp) + lines(writeDown);
}

void writeFeeRule(report::ReportSink& sink) {
  // The dashes end at columns 58, 69 and 79, the last columns of the hours, the amount and the
  // write-up or write-down.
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
