/*
 * Moves fields 1 to 8 between the screen and the cost transaction, and works out which field
 * follows or precedes another. The skips read type, bill code and hold status from the
 * transaction, not from the screen, so a changed value must be stored there before a move is
 * worked out. Ahead of the amount, a new entry with rate code 7 is asked for units, and the amount
 * is computed from them.
 */
#include <cstdio>

#include "apps/entry/screen_text.h"
#include "apps/exp/cost_entry.h"
#include "apps/exp/cost_layout.h"
#include "core/console/field_editor.h"
#include "core/records/number_text.h"

namespace cost {
namespace {

constexpr int kStatementLabelWidth = 12;  // "STATEMENT #:"
constexpr double kUnitsWidth = 6.2;

// A statement number as stored: four digits with leading zeros.
std::string fourDigits(double number) {
  // The remainder keeps the last four digits: 12 gives "0012", 12345 gives "2345".
  char text[32];
  std::snprintf(text, sizeof text, "%04lld", static_cast<long long>(number) % 10000);
  return text;
}

}  // namespace

std::string CostEntry::valueFromRecord(int field) {
  records::CostTransactionView t = trans();
  switch (field) {
    case kFieldDate:
      return t.transDate();
    case kFieldHold:
      return std::string(1, t.holdStatus());
    case kFieldSalesTax:
      return std::string(1, t.salesTaxCode());
    case kFieldTcode:
      return t.tcode();
    case kFieldBillCode:
      return std::string(1, t.billCode());
    case kFieldRateCode:
      return std::string(1, t.rateCode());
    case kFieldStatement:
      return t.statementNumberText();
    case kFieldAmount:
      return entry::unitsText(t.amount());
    default:
      // Other fields are not read from the record here; the screen's own value comes back.
      return screen_.value(field);
  }
}

void CostEntry::storeField(int field) {
  records::CostTransactionView t = trans();
  const std::string& value = screen_.value(field);
  const char first = value.empty() ? ' ' : value[0];
  switch (field) {
    case kFieldDate:
      t.setTransDate(value);
      break;
    case kFieldHold:
      t.setHoldStatus(first);
      break;
    case kFieldSalesTax:
      t.setSalesTaxCode(first);
      break;
    case kFieldTcode:
      t.setTcode(entry::rightThree(records::parseNumberText(value)));
      break;
    case kFieldBillCode:
      t.setBillCode(first);
      break;
    case kFieldRateCode:
      t.setRateCode(first);
      break;
    case kFieldStatement:
      t.setStatementNumberText(fourDigits(records::parseNumberText(value)));
      break;
    case kFieldAmount:
      t.setAmount(records::parseNumberText(value));
      break;
    default:
      break;
  }
}

// The tests run in ascending order on one number, so a skip can lead into the next: from field 4
// it passes 5 and 6 to 7, goes on to 8 unless the type is a payment, and to 9 for type 4. Sales
// tax, bill code and rate code are never returned here.
int CostEntry::nextField(int field) {
  int next = field + 1;
  if (next == kFieldHold && trans().holdStatus() == 'U') ++next;
  if (next == kFieldSalesTax) ++next;
  if (next == kFieldBillCode) ++next;
  if (next == kFieldRateCode) ++next;
  if (next == kFieldStatement && !isPayment()) ++next;
  if (next == kFieldAmount && trans().transType() == '4') ++next;
  return next;
}

// Descending order, for the same reason. Unlike the way forward, this stops at the rate and bill
// codes: from field 9 with type 4 it passes 8 and 7 and returns 6.
int CostEntry::previousField(int field) {
  const char type = trans().transType();
  const char bill = trans().billCode();
  int previous = field - 1;
  if (previous == kFieldAmount && type == '4') --previous;
  if (previous == kFieldStatement && !isPayment()) --previous;
  const bool untaxed =
      isPaymentType(type) || type == '4' || type == '9' || bill == '1' || bill == '2';
  if (previous == kFieldSalesTax && untaxed) --previous;
  if (previous == kFieldHold && trans().holdStatus() == 'U') --previous;
  return previous;
}

std::optional<int> CostEntry::beforeEdit(int field) {
  if (field != kFieldAmount) return std::nullopt;
  if (mode_ != entry::EntryMode::kAdd || trans().rateCode() != '7') {
    entry::writeNormal(frame_, kUnitsLabelPosition, std::string(kTextWidth, ' '));
    return std::nullopt;
  }
  entry::writeNormal(frame_, kUnitsLabelPosition, kUnitsLabel);
  console::EditRequest request;
  request.position = kUnitsPosition;
  request.type = "D";
  request.width = kUnitsWidth;
  request.value = entry::unitsText(unitsHundredths_);
  request.allowNavigation = true;
  console::EditResult result = console::editField(frame_, request);
  if (result.ending == console::EditEnding::EndBackUp ||
      result.ending == console::EditEnding::EndLeftPastStart) {
    // Backing out leaves the remembered units and the amount as they were.
    return kFieldRateCode;
  }
  // Units are kept in hundredths, 100 being 1.00, the form unitsText takes to fill the question.
  unitsHundredths_ = result.units;
  trans().setAmount(unitsAmount(unitsHundredths_, tcode_.tcodeRate()));
  return std::nullopt;
}

void CostEntry::showStatementField() {
  const console::FieldDef& def = screen_.def(kFieldStatement);
  if (isPayment()) {
    entry::writeNormal(frame_, def.labelPosition, def.label + ":");
    redisplay(kFieldStatement);
    return;
  }
  entry::writeNormal(frame_, def.labelPosition, std::string(kStatementLabelWidth, ' '));
  entry::writeNormal(frame_, def.inputPosition, std::string(console::wholeWidth(def.width), ' '));
}

}  // namespace cost
