#include <cmath>
#include <cstdio>

#include "apps/entry/screen_text.h"
#include "apps/fee/fee_entry.h"
#include "apps/fee/fee_layout.h"
#include "core/console/dates.h"
#include "core/records/number_text.h"

namespace fee {
namespace {

// A whole number of units as the editor's value text ("-15000").
std::string unitsText(double units) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", std::round(units));
  return text;
}

// A code number right-justified in three characters ("  1").
std::string rightThree(double number) {
  std::string text = unitsText(number);
  return text.size() >= 3 ? text.substr(text.size() - 3) : std::string(3 - text.size(), ' ') + text;
}

bool isDescription(int field) {
  return field >= kFirstDescField && field <= kLastDescField;
}

}  // namespace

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
      return screen_.value(field);
  }
}

void FeeEntry::storeField(int field) {
  records::FeeTransactionView t = trans();
  const std::string& value = screen_.value(field);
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

void FeeEntry::redisplay(int field) {
  screen_.value(field) = valueFromRecord(field);
  showValue(field);
}

void FeeEntry::showValue(int field) {
  std::optional<std::string>& shown = shown_[field - 1];
  if (shown == screen_.value(field)) return;
  shown = screen_.value(field);
  if (isDescription(field)) {
    entry::drawDescriptionLine(frame_, descriptionLines(), linePositions_, field - kFirstDescField);
    return;
  }
  console::EditRequest request = requestFor(field);
  console::showField(frame_, request);
}

void FeeEntry::forgetShown(int first, int last) {
  for (int f = first; f <= last; ++f) shown_[f - 1].reset();
}

console::EditRequest FeeEntry::requestFor(int field) {
  console::EditRequest request = console::requestForField(screen_, field);
  request.allowEscape = mode_ == entry::EntryMode::kChange || isDescription(field);
  request.allowEmbed = isDescription(field);
  return request;
}

std::string FeeEntry::editorValue(int field, const console::EditResult& result) {
  const console::FieldDef& def = screen_.def(field);
  if (def.type == "D" || def.type == "AD") return unitsText(result.units);
  return result.text;
}

std::span<std::string> FeeEntry::descriptionLines() {
  return std::span<std::string>(screen_.values())
      .subspan(kFirstDescField - 1, entry::kDescriptionLines);
}

}  // namespace fee
