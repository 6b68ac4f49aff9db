/*
 * Moves field values between the fee record and the screen and decides which field follows or
 * precedes another. For fields 1 to 11 valueFromRecord and storeField are opposites: one gives the
 * text the editor starts with, the other writes the entered value back. The field order depends on
 * the transaction type, bill code and hold status in the record, so a value must be stored before
 * the next field is asked for.
 */
#include "apps/entry/screen_text.h"
#include "apps/fee/fee_entry.h"
#include "apps/fee/fee_layout.h"
#include "core/console/dates.h"
#include "core/records/number_text.h"

namespace fee {
using entry::rightThree;
using entry::unitsText;

std::string FeeEntry::valueFromRecord(int field) {
  records::FeeTransactionView t = trans();
  switch (field) {
    case kFieldTimekeeper:
      return t.timekeeper();
    case kFieldCategory:
      return unitsText(records::parseNumberText(t.category()));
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
    case kFieldRate:
      return unitsText(t.rate());
    case kFieldHours:
      return unitsText(t.hours());
    case kFieldAmount:
      return unitsText(t.amount());
    default:
      // Description lines are not held in the fee record, so the screen value is itself the
      // current text.
      return screen_.value(field);
  }
}

void FeeEntry::storeField(int field) {
  records::FeeTransactionView t = trans();
  const std::string& value = screen_.value(field);
  // One-character fields take only the first character, and an empty value is stored as a blank.
  char first = value.empty() ? ' ' : value[0];
  switch (field) {
    case kFieldTimekeeper:
      t.setTimekeeper(value);
      break;
    case kFieldCategory:
      t.setCategory(rightThree(records::parseNumberText(value)));
      break;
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
      t.setTcode(rightThree(records::parseNumberText(value)));
      break;
    case kFieldBillCode:
      t.setBillCode(first);
      break;
    case kFieldRateCode:
      t.setRateCode(first);
      break;
    case kFieldRate:
      t.setRate(records::parseNumberText(value));
      break;
    case kFieldHours:
      t.setHours(records::parseNumberText(value));
      break;
    case kFieldAmount:
      t.setAmount(records::parseNumberText(value));
      break;
    default:
      break;
  }
}

// Type 6 leaves out rate and hours but keeps the amount, so field 6 leads to 7, 8, 9 and from
// there to 11. Type 4 leaves out all three and leads to 12.
int FeeEntry::nextField(int field) {
  const char type = trans().transType();
  int next = field + 1;
  if (next == kFieldHold && trans().holdStatus() == 'U') ++next;
  if (next == kFieldSalesTax) ++next;
  if (next == kFieldBillCode) ++next;
  if (next == kFieldRateCode) ++next;
  if (next >= kFieldRate && next <= kFieldAmount && type == '4') next = kFirstDescField;
  if (next >= kFieldRate && next <= kFieldHours && type == '6') next = kFieldAmount;
  return next;
}

// Field 1 would give 0, so the caller has to handle leaving the first field itself. The sales tax
// test comes before the hold test so that a step from 5 down to 4 is still checked for status U.
int FeeEntry::previousField(int field) {
  const char type = trans().transType();
  const char bill = trans().billCode();
  int previous = field - 1;
  if (previous >= kFieldRate && previous <= kFieldAmount && type == '4') previous = kFieldRateCode;
  if (previous >= kFieldRate && previous <= kFieldHours && type == '6') previous = kFieldRateCode;
  if (previous == kFieldSalesTax && (type == '4' || bill == '1' || bill == '2')) --previous;
  if (previous == kFieldHold && trans().holdStatus() == 'U') --previous;
  return previous;
}

}  // namespace fee
