/*
 * Renders one computed balance as a text report or as a single line of JSON. The groups of totals
 * reach both forms through the same small functions that pair each amount with a name, so a name
 * or an order changed there changes both outputs. The text form splits the camel-case names into
 * words, prints amounts with two decimals and turns the whole report to capitals at the end; the
 * JSON form keeps the names as keys and rounds to whole cents.
 */
#include "tools/qkbal/balance_output.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "core/records/number_text.h"
#include "tools/common/period_label.h"

namespace qkbal {

namespace {

using receivable::ReceivableResult;

// Cents become units with two decimals, right-aligned in 14 characters: 123456 gives "1234.56"
// after seven blanks. A longer number widens the field, up to the 31 characters the buffer holds.
std::string money(double cents) {
  char text[32];
  std::snprintf(text, sizeof text, "%14.2f", cents / 100);
  return text;
}

// Rounds to the nearest whole cent, halves away from zero: 1234.5 gives 1235, which the JSON shows
// without a decimal point.
long long cents(double value) {
  return std::llround(value);
}

std::string line(std::string_view label, double amount) {
  std::string out(label);
  // resize both pads and cuts: a label longer than 28 characters would lose its end, so that the
  // amounts stay in one column.
  out.resize(28, ' ');
  return out + money(amount) + "\n";
}

using Named = std::vector<std::pair<std::string_view, double>>;

// The position in the array decides the name, so this list must follow the order of w. The names
// are string literals, which keeps the views in Named valid after the list is returned.
Named workInProcess(const ReceivableResult& r) {
  const auto& w = r.ledger.workInProcess;
  return {{"F", w[0]},  {"E", w[1]},  {"A", w[2]}, {"FC", w[3]},
          {"FT", w[4]}, {"ET", w[5]}, {"AT", w[6]}};
}

Named kinds(const receivable::PaymentKinds& k) {
  return {{"regular", k.regular}, {"fee", k.fee}, {"expense", k.expense}, {"advance", k.advance}};
}

Named statements(const ReceivableResult& r) {
  const receivable::StatementTotals& s = r.ledger.statements;
  return {{"billableHours", s.billableHours},
          {"nonBillableHours", s.nonBillableHours},
          {"feesBilled", s.feesBilled},
          {"nonBillableFees", s.nonBillableFees},
          {"expensesBilled", s.expensesBilled},
          {"nonBillableExpenses", s.nonBillableExpenses},
          {"advancesBilled", s.advancesBilled},
          {"nonBillableAdvances", s.nonBillableAdvances},
          {"finChgBilled", s.finChgBilled},
          {"feeTaxBilled", s.feeTaxBilled},
          {"expenseTaxBilled", s.expenseTaxBilled},
          {"advanceTaxBilled", s.advanceTaxBilled}};
}

Named openAmounts(const receivable::OpenAmounts& o) {
  return {{"fees", o.fees},
          {"expenses", o.expenses},
          {"advances", o.advances},
          {"finChg", o.finChg},
          {"feeTax", o.feeTax},
          {"expenseTax", o.expenseTax},
          {"advanceTax", o.advanceTax}};
}

// "billableHours" as "billable Hours": a blank before each capital.
std::string words(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (std::isupper(static_cast<unsigned char>(c))) out += ' ';
    out += c;
  }
  return out;
}

std::string textSection(std::string_view title, const Named& amounts) {
  std::string out = std::string(title) + "\n";
  // words() has to see the name before upper() runs, since capitals are its only sign of where a
  // word starts: "finChg" becomes "fin Chg" and at the end "FIN CHG".
  for (const auto& [name, amount] : amounts) out += line("  " + words(name), amount);
  return out;
}

std::string jsonObject(const Named& amounts) {
  std::string out = "{";
  for (size_t i = 0; i < amounts.size(); ++i) {
    if (i > 0) out += ", ";
    // The names go in unescaped, which holds as long as they are plain literals without quotes or
    // backslashes.
    out += "\"" + std::string(amounts[i].first) + "\": " + std::to_string(cents(amounts[i].second));
  }
  return out + "}";
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// A JSON string of text from a data file: quotes, backslashes and control bytes escaped.
std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    // Where char is signed, a byte such as 0xe9 would be negative and fail the range test below as
    // well as print wrongly.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7f) {
      char escaped[8];
      // Each byte is written as the code point of the same value, 0xe9 with the digits 00e9, so
      // the string is pure ASCII. Six characters and the terminator fit the buffer.
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string displayDate(const std::string& mmddyy) {
  // A missing or short date shows as nothing instead of making substr throw; "013124" shows as
  // 01/31/24.
  if (mmddyy.size() < 6) return "";
  return mmddyy.substr(0, 2) + "/" + mmddyy.substr(2, 2) + "/" + mmddyy.substr(4, 2);
}

}  // namespace

std::string balanceText(const BalanceHeading& h, const ReceivableResult& r) {
  std::string out = "CLIENT " + records::numberText(h.clientNumber).substr(1) + "  AGED AT " +
                    displayDate(h.agingDate) + "  PAYMENT ORDER " + h.applicationOrder + "\n\n";
  out += "PERIOD             FEES      EXPENSES      ADVANCES       FIN CHG\n";
  for (int p = 1; p <= receivable::AgingMatrix::kPeriods; ++p) {
    std::string row = tools::periodLabel(h.agingLimits, p);
    // The label is held to 10 characters and an amount takes 14, so the columns line up whichever
    // label periodLabel returns.
    row.resize(10, ' ');
    for (int c = 1; c <= receivable::AgingMatrix::kColumns; ++c) row += money(r.aging.at(p, c));
    out += row + "\n";
  }
  out += "\nLEDGER\n";
  out += textSection(" WORK IN PROCESS", workInProcess(r));
  out += textSection(" PAYMENTS", kinds(r.ledger.payments));
  out += textSection(" PAYMENTS NOT YET APPLIED", kinds(r.ledger.unappliedPayments));
  out += textSection(" STATEMENTS", statements(r));
  out += textSection(" OPEN", openAmounts(r.ledger.open));
  out += line("  P-flagged fees", r.ledger.pFlaggedFees);
  out += line("  P-flagged fee tax", r.ledger.pFlaggedFeeTax);
  out += line("  payments' other amounts", r.ledger.positivePaymentOther);
  out += "  latest payment " + displayDate(r.ledger.latestPaymentDate) +
         money(r.ledger.latestPaymentAmount) + "\n";
  out += "  latest statement " + displayDate(r.ledger.latestStatementDate) + "\n";
  out += textSection("APPLIED", openAmounts(r.applied.amounts));
  out += line("  P-flagged fees", r.applied.pFlaggedFees);
  out += textSection("REMAINDERS", kinds(r.remainders));
  out += "\n" + line("FEES:", r.aging.fees()) + line("COSTS:", r.aging.costs()) +
         line("FIN CHG:", r.aging.finChg()) + line("BAL DUE:", r.aging.balDue());
  // Capitals are made in one pass over the finished report, so the labels above may be written in
  // either case.
  return upper(out);
}

std::string balanceJson(const BalanceHeading& h, const ReceivableResult& r) {
  std::string out = "{\"client\": " + records::numberText(h.clientNumber).substr(1) +
                    ", \"agingDate\": " + jsonString(h.agingDate) + ", \"aging\": [";
  // Periods form the outer array and columns the inner one, so aging[1][0] holds the fees of
  // period 2. agingRows and agingColumns below name the same positions.
  for (int p = 1; p <= receivable::AgingMatrix::kPeriods; ++p) {
    out += p > 1 ? ", [" : "[";
    for (int c = 1; c <= receivable::AgingMatrix::kColumns; ++c) {
      out += (c > 1 ? ", " : "") + std::to_string(cents(r.aging.at(p, c)));
    }
    out += "]";
  }
  out += "], \"agingRows\": [";
  for (int p = 1; p <= receivable::AgingMatrix::kPeriods; ++p) {
    out += (p > 1 ? ", " : "") + jsonString(tools::periodLabel(h.agingLimits, p));
  }
  // These names are fixed text and must keep to the column order of at() and to kColumns.
  out += "], \"agingColumns\": [\"fees\", \"expenses\", \"advances\", \"finChg\"]";
  out += ", \"amountUnit\": \"cents\"";
  out += ", \"remainders\": " + jsonObject(kinds(r.remainders));
  out += ", \"fees\": " + std::to_string(cents(r.aging.fees()));
  out += ", \"costs\": " + std::to_string(cents(r.aging.costs()));
  out += ", \"finChg\": " + std::to_string(cents(r.aging.finChg()));
  out += ", \"balDue\": " + std::to_string(cents(r.aging.balDue()));
  out += ", \"applied\": " + jsonObject(openAmounts(r.applied.amounts));
  out += ", \"workInProcess\": " + jsonObject(workInProcess(r));
  out += ", \"payments\": " + jsonObject(kinds(r.ledger.payments));
  out += ", \"unappliedPayments\": " + jsonObject(kinds(r.ledger.unappliedPayments));
  out += ", \"statements\": " + jsonObject(statements(r));
  out += ", \"open\": " + jsonObject(openAmounts(r.ledger.open));
  // Dates keep the form the result holds, without the slashes of the text form.
  out += ", \"latestPaymentDate\": " + jsonString(r.ledger.latestPaymentDate);
  out += ", \"latestPaymentAmount\": " + std::to_string(cents(r.ledger.latestPaymentAmount));
  out += ", \"latestStatementDate\": " + jsonString(r.ledger.latestStatementDate) + "}";
  return out + "\n";
}

}  // namespace qkbal
