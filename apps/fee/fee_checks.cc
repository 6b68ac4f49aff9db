/*
 * Checks the values typed on the fee screen and carries their consequences into the transaction
 * being edited. checkField routes a field number to its check, which reads the screen text, may
 * write to the record and redisplays the fields it changed. The transaction code has the widest
 * effect: it sets the type, bill and tax codes and can bring in a new rate. Hours then turn the
 * rate into an amount, while a typed amount can work back to the sign of the hours and to the
 * rate. These later steps depend on effectiveCode_, amountHours_ and amountRate_ left by earlier
 * ones.
 */
#include <cmath>

#include "apps/entry/screen_text.h"
#include "apps/entry/yes_no_question.h"
#include "apps/fee/fee_entry.h"
#include "apps/fee/fee_layout.h"
#include "apps/fee/fee_rates.h"
#include "core/records/code_tables.h"
#include "core/records/number_text.h"
#include "core/records/short_code.h"

namespace fee {
namespace {

constexpr double kMostHours = 999999;   // 9999.99 hours in hundredths
constexpr double kLeastHours = -99999;  // -999.99 hours
constexpr int kChangeRateAnswer = 2226;
constexpr int kRecomputeAnswer = 2231;

using entry::browsing;
using entry::quiet;

using entry::stepped;

using entry::rightThree;

bool typeWithoutRate(char type) {
  return type == '4' || type == '6';
}

}  // namespace

bool FeeEntry::checkField(int field, CheckMode mode) {
  switch (field) {
    case kFieldTimekeeper:
      return checkTimekeeper(mode);
    case kFieldCategory:
      return checkCategory(mode);
    case kFieldDate:
      return checkDate(mode);
    case kFieldHold:
      return checkHold(mode);
    case kFieldSalesTax:
      return checkSalesTax(mode);
    case kFieldTcode:
      return checkTcode(mode);
    case kFieldBillCode:
      return checkBillCode(mode);
    case kFieldRateCode:
      return checkRateCode(mode);
    case kFieldRate:
      return checkRate(mode);
    case kFieldHours:
      return checkHours(mode);
    case kFieldAmount:
      return checkAmount(mode);
    default:
      return true;
  }
}

// Resolves a typed number or short code to a timekeeper, or steps to a neighbour when browsing,
// and shows the number and name. The loop ends at the first usable timekeeper, or as not on file
// once the number falls outside 1 to count.
bool FeeEntry::checkTimekeeper(CheckMode mode) {
  if (mode == CheckMode::kBlank) {
    entry::writeNormal(frame_, kTimekeeperNumberPosition, "     ");
    entry::writeNormal(frame_, kTimekeeperNamePosition, std::string(kNameWidth, ' '));
    return true;
  }
  std::string entered = screen_.value(kFieldTimekeeper);
  int number = 0;
  bool typedCode = !entry::isNumberEntry(entered);
  if (typedCode) {
    // Short codes are looked up in upper case and padded to three characters, so "ab" is searched
    // as "AB ". A code without an entry becomes number 0, which the range test below refuses.
    std::string code = entry::upperCase(entry::trimmedRight(entered));
    screen_.value(kFieldTimekeeper) = entry::padded(code, 3);
    showValue(kFieldTimekeeper);
    number = records::findShortCode(tables_.timekeeperKey, entry::padded(code, 3)).value_or(0);
  } else {
    number = static_cast<int>(records::parseNumberText(entered));
  }
  const int count = frame_.handover().timekeeperCount();
  // A short code not on file is timekeeper 0 as it stands: no step is taken from it.
  const bool stepping = browsing(mode) && !(typedCode && number == 0);
  for (;;) {
    if (stepping) number = stepped(number, mode, count);
    // An unknown short code stays on the screen as typed, because overwriting it with a
    // zero-filled 0 would hide what was entered. A number, or a code that was found, is replaced
    // by the zero-filled number.
    if (number != 0 || !typedCode) {
      screen_.value(kFieldTimekeeper) = records::zeroFilled(number);
      entry::writeHighlight(frame_, kTimekeeperNumberPosition, records::zeroFilled(number) + "  ");
    }
    // The rate rules look up the timekeeper shown, also when it is not on file (a repaint).
    timekeeperNumber_ = number;
    if (number < 1 || number > count) break;
    timekeeper_ = records::readTimekeeper(tables_.timekeepers, number);
    // A name beginning with an asterisk marks an entry that cannot be chosen: browsing passes over
    // it, while typing its number gives the same result as a number not on file.
    if (timekeeper_.timekeeperName().starts_with("*")) {
      if (stepping) continue;
      number = 0;
      break;
    }
    entry::writeNormal(frame_, kTimekeeperNamePosition, timekeeper_.timekeeperName(),
                       entry::TextSource::kDataFile);
    const char type = trans().transType();
    const int stored = static_cast<int>(records::parseNumberText(trans().timekeeper()));
    const int rateCode = trans().rateCode() - '0';
    // The question comes up only when an entry in change mode replaces the stored timekeeper, the
    // type carries a rate and the rate code is not 7, 8 or 9. The record takes the new number
    // before the question, so it is already there when determineRate runs, and it stays there if
    // the answer keeps the old rate.
    if (mode == CheckMode::kEntry && mode_ == entry::EntryMode::kChange && !typeWithoutRate(type) &&
        rateCode <= 6 && number != stored) {
      trans().setTimekeeper(records::zeroFilled(number));
      char answer =
          entry::askYesNo(frame_, entry::kMessageLine, kChangeRateQuestion, kChangeRateAnswer, 'Y');
      entry::writeNormal(frame_, entry::kMessageLine, std::string(30, ' '));
      if (answer == 'Y') {
        determineRate();
        redisplay(kFieldRate);
      }
    }
    return true;
  }
  entry::writeNormal(frame_, kTimekeeperNamePosition, entry::padded(kNotOnFile, kNameWidth));
  return false;
}

// Follows the same pattern as checkTimekeeper, but accepts numbers only. Asterisk entries are
// skipped while browsing and refused when typed directly.
bool FeeEntry::checkCategory(CheckMode mode) {
  if (mode == CheckMode::kBlank) {
    entry::writeNormal(frame_, kCategoryTextPosition, std::string(kNameWidth, ' '));
    return true;
  }
  int number = static_cast<int>(records::parseNumberText(screen_.value(kFieldCategory)));
  const int count = frame_.handover().categoryCount();
  for (;;) {
    if (browsing(mode)) {
      number = stepped(number, mode, count);
      screen_.value(kFieldCategory) = std::to_string(number);
      showValue(kFieldCategory);
    }
    if (number < 1 || number > count) break;
    std::string text = records::readCategory(tables_.categories, number).categoryText();
    if (text.starts_with("*")) {
      if (browsing(mode)) continue;
      break;
    }
    entry::writeNormal(frame_, kCategoryTextPosition, text.substr(0, kNameWidth),
                       entry::TextSource::kDataFile);
    return true;
  }
  entry::writeNormal(frame_, kCategoryTextPosition, entry::padded(kNotOnFile, kNameWidth));
  return false;
}

bool FeeEntry::checkDate(CheckMode mode) {
  return checkDateYear(kFieldDate, mode, kMessageWidth);
}

bool FeeEntry::checkHold(CheckMode mode) {
  return checkHoldStatus(kFieldHold, mode, "S,H or P **");
}

bool FeeEntry::checkSalesTax(CheckMode mode) {
  return checkTaxCode(kFieldSalesTax, mode, {kSalesTaxTextPosition, kTextWidth, "     "});
}

bool FeeEntry::checkTcode(CheckMode mode) {
  if (mode == CheckMode::kBlank) {
    entry::writeNormal(frame_, kShortCodeTextPosition, "   ");
    return true;
  }
  int code = 0;
  bool found = lookUpTcode(mode, code);
  if (mode == CheckMode::kRepaint) return found;
  if (!found) return false;
  // The type tested here is that of the code just entered, since lookUpTcode has already stored it
  // in the record.
  if (trans().holdStatus() == 'S' && !textOrProgress()) {
    message_ = kOnlyTextOrProgress;
    return false;
  }
  // Adding works out the rate on every pass. In change mode the stored rate is kept unless the
  // rate code differs from the one it was last determined with, so passing through this field does
  // not overwrite a rate by accident.
  if (mode_ == entry::EntryMode::kAdd || trans().rateCode() - '0' != rateCodeOfRate_) {
    determineRate();
  }
  // This has to follow determineRate, so that the zeros win over any rate it has set. Type 4 loses
  // its amount as well; type 6 keeps the amount but is forced to bill code 0.
  if (textOrProgress()) {
    if (trans().transType() == '6') trans().setBillCode('0');
    trans().setRate(0);
    trans().setHours(0);
    redisplay(kFieldRate);
    redisplay(kFieldHours);
    if (trans().transType() == '4') {
      trans().setAmount(0);
      redisplay(kFieldAmount);
    }
  }
  redisplay(kFieldBillCode);
  showBillCodeTexts(mode);
  redisplay(kFieldRateCode);
  return true;
}

bool FeeEntry::lookUpTcode(CheckMode mode, int& code) {
  std::optional<FoundCode> found =
      lookUpCode(kFieldTcode, mode, kTcodePosition, [](const records::TcodeRecord& t) {
        const char type = t.tcodeType();
        if (type == '9') return std::string(kFinanceChargeRefused);
        if (type == '1' || type == '2' || type == '3') return std::string(kPaymentRefused);
        return std::string();
      });
  if (!found) return false;
  code = found->code;
  tcode_ = found->record;
  // A repaint only shows the code again; the type and code held in the record must not change with
  // it.
  if (mode != CheckMode::kRepaint) {
    trans().setTransType(tcode_.tcodeType());
    trans().setTcode(rightThree(code));
  }
  entry::writeNormal(frame_, kShortCodeTextPosition,
                     found->byShortCode ? tcode_.tcodeNumberText() : std::string("   "));
  // The defaults of a code are applied only when it differs from the last one handled. Confirming
  // the same code again therefore keeps a bill code, tax code or description edited since.
  if (code != codeBefore_ && mode != CheckMode::kRepaint) {
    codeBefore_ = code;
    applyNewCode();
  }
  return true;
}

void FeeEntry::applyNewCode() {
  entry::writeNormal(frame_, kTypeNamePosition, entry::transTypeName(tcode_.tcodeType()));
  records::FeeTransactionView t = trans();
  t.setBillCode(tcode_.tcodeBillCode());
  // With an 'N' here the client may have only bill codes 1 and 2, the same rule checkBillCode
  // enforces. A code whose default is 0 or 3 is turned into 2.
  if (client().billingCodeNB() == 'N' && t.billCode() != '1' && t.billCode() != '2') {
    t.setBillCode('2');
  }
  redisplay(kFieldBillCode);
  // This reads the bill code after the adjustment above, so a fee just made non-billable also gets
  // tax code 0.
  const bool untaxed = tcode_.tcodeFlag() == 'N' || t.billCode() == '1' || t.billCode() == '2';
  t.setSalesTaxCode(untaxed ? '0' : client().billingCodeFT());
  redisplay(kFieldSalesTax);
  placeStandardDescription(tcode_);
}

bool FeeEntry::checkBillCode(CheckMode mode) {
  if (quiet(mode)) {
    showBillCodeTexts(mode);
    return true;
  }
  const std::string& entered = screen_.value(kFieldBillCode);
  const char c = entered.empty() ? ' ' : entered[0];
  const bool nonBillable = c == '1' || c == '2';
  if (nonBillable) {
    trans().setSalesTaxCode('0');
    redisplay(kFieldSalesTax);
  }
  if (c < '0' || c > '3') {
    message_ = kInvalidBillCode;
    return false;
  }
  if (client().billingCodeNB() == 'N' && !nonBillable) {
    message_ =
        "** BILLABLE FEE NOT ALLOWED FOR A NON-BILLABLE " + frame_.handover().clientTerm() + " **";
    return false;
  }
  if (nonBillable && trans().amount() < 0) {
    message_ = kNonBillableCredits;
    return false;
  }
  if (c == '3' && trans().amount() < 0) {
    message_ = kNonPrintableCredits;
    return false;
  }
  trans().setBillCode(c);
  showBillCodeTexts(mode);
  return true;
}

// Works from the bill code in the record, not the one on the screen, so checkBillCode stores an
// accepted code before calling it. Code 1 shows both texts, 2 only the first, 3 only the second
// and 0 neither; the unused places are overwritten with spaces.
void FeeEntry::showBillCodeTexts(CheckMode mode) {
  const char c = trans().billCode();
  const bool blank = mode == CheckMode::kBlank;
  entry::writeNormal(
      frame_, kNonBillablePosition,
      !blank && (c == '1' || c == '2') ? std::string(kNonBillable) : std::string(12, ' '));
  entry::writeNormal(
      frame_, kNonPrintablePosition,
      !blank && (c == '1' || c == '3') ? std::string(kNonPrintable) : std::string(13, ' '));
}

bool FeeEntry::checkRateCode(CheckMode mode) {
  if (quiet(mode)) return true;
  const std::string& entered = screen_.value(kFieldRateCode);
  const char c = entered.empty() ? ' ' : entered[0];
  if (c < '0' || c > '9') {
    message_ = kInvalidRateCode;
    return false;
  }
  // Leaving an unchanged code alone in change mode protects the stored rate, which determineRate
  // might otherwise replace. When adding, the rate is worked out even if the code is the same.
  if (mode_ == entry::EntryMode::kChange && c == trans().rateCode()) return true;
  trans().setRateCode(c);
  determineRate();
  return true;
}

bool FeeEntry::checkRate(CheckMode mode) {
  if (quiet(mode)) return true;
  if (textOrProgress() && records::parseNumberText(screen_.value(kFieldRate)) > 0) {
    message_ = kRateForText;
    return false;
  }
  return true;
}

bool FeeEntry::checkHours(CheckMode mode) {
  if (quiet(mode)) return true;
  const double hours = records::parseNumberText(screen_.value(kFieldHours));
  if (hours > kMostHours) {
    message_ = kHoursTooHigh;
    return false;
  }
  if (hours < kLeastHours) {
    message_ = kHoursTooLow;
    return false;
  }
  if (textOrProgress() && hours > 0) {
    message_ = kHoursForText;
    return false;
  }
  // Under effective code 8 the amount comes from the transaction code, so hours must not recompute
  // it.
  if (effectiveCode_ == 8) return true;
  if (mode_ == entry::EntryMode::kAdd) return computeAmount(hours);
  // In change mode there is nothing to ask while hours and rate match those behind the present
  // amount. Answering 'N' keeps the amount and leaves the remembered pair as it was, so the
  // question returns the next time the field is checked with the same difference.
  if (hours == amountHours_ && trans().rate() == amountRate_) return true;
  char answer =
      entry::askYesNo(frame_, entry::kMessageLine, kRecomputeQuestion, kRecomputeAnswer, 'Y');
  entry::writeNormal(frame_, entry::kMessageLine, std::string(32, ' '));
  return answer == 'N' || computeAmount(hours);
}

// Multiplies the record's rate by the hours passed in: 15000 cents per hour and 250 hundredths
// give 37500 cents. A result outside the limits leaves the amount and the remembered hours and
// rate untouched; a good one updates all three, which is what lets checkHours skip its question.
bool FeeEntry::computeAmount(double hoursUnits) {
  std::optional<double> amount = recomputeAmount(trans().rate(), hoursUnits);
  if (!amount) {
    message_ = kAmountLimit;
    return false;
  }
  trans().setAmount(*amount);
  amountHours_ = hoursUnits;
  amountRate_ = trans().rate();
  redisplay(kFieldAmount);
  return true;
}

bool FeeEntry::checkAmount(CheckMode mode) {
  if (quiet(mode)) return true;
  const double amount = records::parseNumberText(screen_.value(kFieldAmount));
  const char bill = trans().billCode();
  if (trans().transType() == '4' && amount > 0) {
    message_ = kAmountForText;
  } else if (bill == '3' && amount < 0) {
    message_ = kNonPrintableCredit;
  } else if ((bill == '1' || bill == '2') && amount < 0) {
    message_ = kNonBillableCredits;
  } else if (client().billingFrequency() == 'I' && amount > 0) {
    message_ = "** ONLY CREDITS ALLOWED FOR AN INACTIVE " + frame_.handover().clientTerm() + " **";
  }
  // Any text in message_ counts as a refusal, so it must be empty when this check begins.
  if (!message_.empty()) return false;
  trans().setAmount(amount);
  const double hours = trans().hours();
  // Hours follow the sign of the amount: entering -5000 with 100 hundredths of an hour turns the
  // hours into -100.
  if ((amount > 0 && hours < 0) || (amount < 0 && hours > 0)) {
    trans().setHours(-hours);
    redisplay(kFieldHours);
  }
  // A positive rate is kept even if the typed amount no longer equals rate times hours. Under code
  // 8, or without a rate, the rate is derived instead: 37500 cents over 250 hundredths gives 15000
  // cents per hour. Zero hours give rate 0, as there is nothing to divide by.
  if (effectiveCode_ != 8 && trans().rate() > 0) return true;
  if (trans().hours() == 0) {
    trans().setRate(0);
  } else if (!textOrProgress()) {
    trans().setRate(recomputeRate(amount, trans().hours()));
  }
  redisplay(kFieldRate);
  return true;
}

bool FeeEntry::textOrProgress() {
  return typeWithoutRate(trans().transType());
}

}  // namespace fee
