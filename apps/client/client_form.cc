/*
 * Describes the client screen as text, has console::readFieldTable turn that text into fields, and
 * carries the values between those fields and a client record. clientScreen gives an empty screen,
 * which newClientValues or loadClientValues then fills. checkField judges one value after it was
 * typed and may rewrite it in upper case, so it belongs before storeClientValues. The client
 * number goes its own way through parseClientNumber and is neither loaded nor stored with the
 * other values. Checks report by message text, where an empty string means accepted.
 */
#include "apps/client/client_form.h"

#include <cmath>
#include <cstdio>

#include "core/records/field_store.h"
#include "core/records/number_text.h"

namespace client {
namespace {

// Twelve nines, a whole number a double holds exactly, so the inclusive comparison in
// parseClientNumber has no rounding at its edge.
constexpr double kLargestClientNumber = 999999999999.0;
constexpr size_t kTermWidth = 12;

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

std::string trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  // Text of blanks alone ends here; substr would throw if it were given npos as its start.
  if (first == std::string_view::npos) return "";
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

bool blank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// One row of the table: label position, label, input position, type, width.
std::string row(int labelPos, std::string_view label, int inputPos, std::string_view type,
                std::string_view width) {
  // The leading comma lets rows be appended straight after the field count: , 500, "NAME", "N",
  // 526, "A", 50.
  return ", " + std::to_string(labelPos) + ", \"" + std::string(label) + "\", \"N\", " +
         std::to_string(inputPos) + ", \"" + std::string(type) + "\", " + std::string(width);
}

// A digit code of width characters: zero-padded (timekeepers) or blank-padded (category).
std::string digitCode(std::string_view value, size_t width, char pad) {
  // Blanks go first, then leading zeros down to one digit, so " 007" and "7" both give "007" with
  // width 3 and pad '0'. Empty text becomes pad characters alone.
  std::string digits = trimmed(value);
  while (digits.size() > 1 && digits[0] == '0') digits.erase(0, 1);
  // Keeps the rightmost digits, "1234" becoming "234" for width 3; without the cut the unsigned
  // subtraction below would wrap round.
  if (digits.size() > width) digits = digits.substr(digits.size() - width);
  return std::string(width - digits.size(), pad) + digits;
}

// The value of an "AD" field (units of its decimals) of a stored double.
std::string unitsOf(double value) {
  return trimmed(records::numberText(value));
}

double numberOf(const console::ScreenFields& screen, int field) {
  return records::parseNumberText(screen.value(field));
}

// A count of 0 or less switches the upper limit off. With lowest 1 and count 15, the values 1 and
// 15 pass while 0, 2.5 and 16 are refused.
std::string rangeMessage(double value, double lowest, int count, std::string_view what) {
  if (value < lowest || value != std::floor(value) || (count > 0 && value > count)) {
    return "INVALID " + std::string(what) + " NUMBER";
  }
  return "";
}

std::string letterMessage(std::string_view value, std::string_view allowed,
                          std::string_view message) {
  if (value.size() == 1 && allowed.find(value[0]) != std::string_view::npos) return "";
  return std::string(message);
}

}  // namespace

// Writes the field count and then one row per FormField value, in the order of that enum. A new
// field needs its enum value and its row at the same place, or the values land in the wrong
// fields.
std::string clientFieldTable(std::string_view clientTerm, std::string_view timekeeperTerm,
                             const console::ClientNumberLayout& numberLayout) {
  const std::string term = upper(timekeeperTerm.substr(0, kTermWidth));
  const std::string client = blank(clientTerm) ? "CLIENT" : upper(clientTerm.substr(0, kTermWidth));
  std::string table = std::to_string(kFieldLast);
  table += row(300, client + " NUMBER", 326, "A", std::to_string(numberLayout.width));
  table += row(500, "NAME", 526, "A", "50");
  table += row(600, "NAME LINE 2", 626, "A", "50");
  table += row(700, "SEARCH NAME", 726, "A", "8");
  table += row(800, "CONTACT", 826, "A", "25");
  table += row(855, "PHONE", 862, "A", "12");
  table += row(1000, "PRIMARY " + term, 1026, "N", "3");
  table += row(1100, "SECONDARY " + term, 1126, "N", "3");
  table += row(1200, "ORIGINATING " + term, 1226, "N", "3");
  table += row(1300, "CATEGORY", 1326, "N", "3");
  table += row(1400, "BILLING FREQUENCY", 1426, "A", "1");
  table += row(1500, "BILLABLE (Y/N)", 1526, "A", "1");
  // The position goes back from 1526 to 1066 here: a field's number follows from the order of the
  // rows, not from its place on the screen.
  table += row(1040, "FEE TAX CODE (FT)", 1066, "N", "1");
  table += row(1140, "COST TAX CODE (ET)", 1166, "N", "1");
  table += row(1240, "ADVANCE TAX CODE (AT)", 1266, "N", "1");
  table += row(1340, "RATE CODE", 1366, "N", "1");
  table += row(1440, "RATE", 1466, "AD", "9.2");
  table += row(1700, "BUDGET HOURS", 1726, "AD", "9.2");
  table += row(1740, "BUDGET AMOUNT", 1766, "AD", "12.2");
  return table;
}

console::ScreenFields clientScreen(const console::Frame& frame) {
  return console::readFieldTable(clientFieldTable(frame.handover().clientTerm(),
                                                  frame.handover().timekeeperTerm(),
                                                  frame.clientNumberLayout()));
}

void newClientValues(console::ScreenFields& screen) {
  // Begins after the number field, so a number held there is left alone.
  for (int field = kFieldName; field <= kFieldLast; ++field) screen.value(field).clear();
  screen.value(kFieldBillable) = "Y";
  for (int field : {kFieldTaxFT, kFieldTaxET, kFieldTaxAT, kFieldRateCode}) {
    screen.value(field) = "0";
  }
}

void loadClientValues(console::ScreenFields& screen, const records::ClientRecordView& client) {
  auto code = [&](size_t offset) { return std::string(1, client.billingCode(offset)); };
  screen.value(kFieldName) = client.clientName();
  screen.value(kFieldName2) = client.clientName2();
  screen.value(kFieldSearchName) = client.searchName();
  screen.value(kFieldContact) = client.contactName();
  screen.value(kFieldPhone) = client.phoneNumber();
  screen.value(kFieldPrimary) = unitsOf(client.primaryTimekeeper());
  screen.value(kFieldSecondary) = unitsOf(client.secondaryTimekeeper());
  screen.value(kFieldOriginating) = unitsOf(client.originatingTimekeeper());
  screen.value(kFieldCategory) = unitsOf(client.clientCategory());
  screen.value(kFieldFrequency) = code(records::kClientBillingFrequencyOffset);
  screen.value(kFieldBillable) = code(records::kClientBillingCodeNBOffset);
  screen.value(kFieldTaxFT) = code(records::kClientBillingCodeFTOffset);
  screen.value(kFieldTaxET) = code(records::kClientBillingCodeETOffset);
  screen.value(kFieldTaxAT) = code(records::kClientBillingCodeATOffset);
  screen.value(kFieldRateCode) = client.clientRateCode();
  screen.value(kFieldRate) = unitsOf(client.clientRate());
  screen.value(kFieldBudgetHours) = unitsOf(client.hoursBudget());
  screen.value(kFieldBudgetAmount) = unitsOf(client.amountBudget());
}

void storeClientValues(const console::ScreenFields& screen, records::ClientRecordView& client,
                       const std::vector<std::string>* loaded) {
  auto changed = [&](int field) {
    // Fields count from 1 and the vector from 0, so field 2 is compared with (*loaded)[1]. The
    // vector needs an entry for each field up to kFieldLast.
    return loaded == nullptr || (*loaded)[field - 1] != screen.value(field);
  };
  auto text = [&](int field, auto set) {
    if (changed(field)) (client.*set)(screen.value(field));
  };
  auto code = [&](int field, size_t width, char pad, auto set) {
    if (changed(field)) (client.*set)(digitCode(screen.value(field), width, pad));
  };
  auto letter = [&](int field, size_t offset) {
    const std::string& v = screen.value(field);
    // An emptied field is stored as a blank; v[0] of an empty string would put a zero byte into
    // the record.
    if (changed(field)) client.setBillingCode(offset, v.empty() ? ' ' : v[0]);
  };
  auto amount = [&](int field, auto set) {
    if (changed(field)) (client.*set)(numberOf(screen, field));
  };
  using View = records::ClientRecordView;
  text(kFieldName, &View::setClientName);
  text(kFieldName2, &View::setClientName2);
  text(kFieldSearchName, &View::setSearchName);
  text(kFieldContact, &View::setContactName);
  text(kFieldPhone, &View::setPhoneNumber);
  // Timekeeper 7 is stored as "007", while the category below is filled with blanks, "  7".
  code(kFieldPrimary, 3, '0', &View::setPrimaryTimekeeper);
  code(kFieldSecondary, 3, '0', &View::setSecondaryTimekeeper);
  code(kFieldOriginating, 3, '0', &View::setOriginatingTimekeeper);
  code(kFieldCategory, 3, ' ', &View::setClientCategory);
  letter(kFieldFrequency, records::kClientBillingFrequencyOffset);
  letter(kFieldBillable, records::kClientBillingCodeNBOffset);
  letter(kFieldTaxFT, records::kClientBillingCodeFTOffset);
  letter(kFieldTaxET, records::kClientBillingCodeETOffset);
  letter(kFieldTaxAT, records::kClientBillingCodeATOffset);
  code(kFieldRateCode, 1, '0', &View::setClientRateCode);
  amount(kFieldRate, &View::setClientRate);
  amount(kFieldBudgetHours, &View::setHoursBudget);
  amount(kFieldBudgetAmount, &View::setAmountBudget);
}

// The upper-case form is written back into the screen even if the value is then refused, so
// callers must show the field again.
std::string checkField(console::ScreenFields& screen, int field,
                       const console::HandoverValues& values) {
  std::string& value = screen.value(field);
  if (screen.def(field).type == console::kTypeAlpha) value = upper(value);
  const std::string term = upper(values.timekeeperTerm());
  switch (field) {
    case kFieldName:
      return blank(value) ? "NAME MUST BE ENTERED" : "";
    case kFieldSearchName:
      return blank(value) || value[0] == ' ' ? "SEARCH NAME MUST BEGIN WITH A LETTER OR DIGIT" : "";
    case kFieldPrimary:
      // The primary timekeeper must be at least 1; the two others accept 0 as well.
      return rangeMessage(numberOf(screen, field), 1, values.timekeeperCount(), term);
    case kFieldSecondary:
    case kFieldOriginating:
      return rangeMessage(numberOf(screen, field), 0, values.timekeeperCount(), term);
    case kFieldCategory:
      return rangeMessage(numberOf(screen, field), 1, values.categoryCount(), "CATEGORY");
    case kFieldFrequency:
      // A blank is accepted before letterMessage, which would refuse it because it is not among
      // the allowed letters.
      return blank(value) ? ""
                          : letterMessage(value, "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                          "BILLING FREQUENCY MUST BE A LETTER");
    case kFieldBillable:
      return blank(value) ? "" : letterMessage(value, "YN", "ENTER Y OR N");
    default:
      return "";
  }
}

// Uses 0 for a refusal, which cannot clash with a result because accepted numbers start at 1.
double parseClientNumber(std::string_view text, const console::ClientNumberLayout& numberLayout) {
  const std::string t = trimmed(text);
  if (t.empty()) return 0;
  const size_t point = t.find('.');
  const std::string whole = t.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : t.substr(point + 1);
  // A second point stays in fraction and is refused here, as are signs and blanks inside the text.
  for (char c : whole + fraction) {
    if (c < '0' || c > '9') return 0;
  }
  // Leading zeros count as digits. With 5 digits before the point and 2 decimals, "123.45" passes
  // and both "123456" and "1.234" give 0.
  if (static_cast<int>(whole.size()) > numberLayout.digitsBeforePoint ||
      static_cast<int>(fraction.size()) > numberLayout.decimals) {
    return 0;
  }
  const double n = records::parseNumberText(t);
  return n >= 1 && n <= kLargestClientNumber ? n : 0;
}

}  // namespace client
