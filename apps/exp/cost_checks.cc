/*
 * Checks the cost screen's fields 1 to 8 and updates the transaction record to match. checkField
 * picks the check by field number; a refusal puts its text in message_ and returns false. The
 * transaction code drives the other fields: checkTcode keeps the code's record in tcode_, stores
 * type and kind, and for a changed code has applyNewCode propose bill, rate and tax codes. The
 * values last applied (codeBefore_, typeBefore_, rateCodeBefore_) keep a repeated check from
 * overwriting what the user has altered since.
 */
#include <cmath>

#include "apps/entry/screen_text.h"
#include "apps/exp/cost_entry.h"
#include "apps/exp/cost_layout.h"
#include "core/console/dates.h"
#include "core/records/number_text.h"

namespace cost {
namespace {

using entry::browsing;
using entry::quiet;

// An empty value reads as a blank, which the bill code and rate code checks both refuse.
char firstOf(const std::string& value) {
  return value.empty() ? ' ' : value[0];
}

// By the texts shown beside the field, 0 is billable and printable, 1 is neither, 2 is
// non-billable but printable, and 3 is billable but non-printable.
bool nonBillableCode(char bill) {
  return bill == '1' || bill == '2';
}

}  // namespace

bool CostEntry::checkField(int field, CheckMode mode) {
  switch (field) {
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
    case kFieldStatement:
      return checkStatement(mode);
    case kFieldAmount:
      return checkAmount(mode);
    // The description fields, 9 to 20, have no check here and pass.
    default:
      return true;
  }
}

bool CostEntry::checkDate(CheckMode mode) {
  return checkDateYear(kFieldDate, mode, kDateWarningWidth);
}

// The rule that S needs a type 4 transaction is not part of this call; checkTcode applies it.
bool CostEntry::checkHold(CheckMode mode) {
  return checkHoldStatus(kFieldHold, mode, "H,S or P **");
}

bool CostEntry::checkSalesTax(CheckMode mode) {
  return checkTaxCode(kFieldSalesTax, mode, {kSalesTaxTextPosition, kTaxTextWidth, "    "});
}

bool CostEntry::checkTcode(CheckMode mode) {
  if (mode == CheckMode::kBlank) {
    entry::writeNormal(frame_, kShortCodeTextPosition, "   ");
    return true;
  }
  std::optional<FoundCode> found =
      lookUpCode(kFieldTcode, mode, kTcodePosition, [](const records::TcodeRecord& t) {
        // Type 6 is tested ahead of class F, so a code that is both gets the progress-fee message.
        if (t.tcodeType() == '6') return std::string(kProgressFeeRefused);
        if (t.tcodeClass() == 'F') return std::string(kFeeCodeRefused);
        return std::string();
      });
  if (!found) return false;
  tcode_ = found->record;
  entry::writeNormal(frame_, kShortCodeTextPosition,
                     found->byShortCode ? tcode_.tcodeNumberText() : std::string("   "));
  // A repaint needs only tcode_ and the short code text. The steps below write to the record,
  // which must not change by being redrawn.
  if (mode == CheckMode::kRepaint) return true;
  // Type and kind are stored before applyNewCode and applyNewType run, since both read the type
  // back from the record.
  trans().setTransType(tcode_.tcodeType());
  trans().setCostKind(tcode_.tcodeClass());
  trans().setTcode(entry::rightThree(found->code));
  if (isPayment() && trans().rateCode() != '0') {
    trans().setRateCode('0');
    redisplay(kFieldRateCode);
  }
  if (found->code != codeBefore_) {
    codeBefore_ = found->code;
    applyNewCode();
  }
  // A balance passed over while browsing is shown when its code is taken.
  if (trans().transType() != typeBefore_ || (balanceDue_ && !browsing(mode))) {
    typeBefore_ = trans().transType();
    applyNewType(mode);
  }
  if (trans().holdStatus() == 'S' && trans().transType() != '4') {
    message_ = kOnlyTextSaved;
    return false;
  }
  // A type 4 entry carries no amount. Rate code 0 is set ahead of applyRateCode, which could
  // otherwise fill in the code's standard amount for rate code 8.
  if (trans().transType() == '4') {
    trans().setAmount(0);
    redisplay(kFieldAmount);
    trans().setRateCode('0');
  }
  redisplay(kFieldBillCode);
  showBillCodeTexts(mode);
  applyRateCode();
  redisplay(kFieldRateCode);
  showRateText(mode);
  return true;
}

void CostEntry::applyNewCode() {
  showTypeTexts(CheckMode::kEntry);
  records::CostTransactionView t = trans();
  t.setBillCode(tcode_.tcodeBillCode());
  // With N, a proposed 0 or 3 becomes 2, while 1 and 2 stand; checkBillCode would refuse the
  // billable codes for this client.
  if (client().billingCodeNB() == 'N' && !nonBillableCode(t.billCode())) t.setBillCode('2');
  redisplay(kFieldBillCode);
  t.setRateCode('0');
  // Rate code 7 is tested last and so wins: a code with an amount of 2500 and a rate of 900 gets
  // 7, one with the amount alone gets 8.
  if (tcode_.tcodeAmount() != 0) t.setRateCode('8');
  if (tcode_.tcodeRate() != 0) t.setRateCode('7');
  redisplay(kFieldRateCode);
  // Reads the bill code back from the record, so it has to follow the replacement above: a 0
  // turned into 2 makes the cost untaxed.
  const bool untaxed = tcode_.tcodeFlag() == 'N' || nonBillableCode(t.billCode());
  const char taxCode =
      tcode_.tcodeClass() == 'E' ? client().billingCodeET() : client().billingCodeAT();
  t.setSalesTaxCode(untaxed ? '0' : taxCode);
  redisplay(kFieldSalesTax);
  placeStandardDescription(tcode_);
}

// Payments and type 9 show the client's balance; other types blank the row. While browsing,
// balanceDue_ is raised instead, and checkTcode calls this again on its first accepted pass that
// is not browsing.
void CostEntry::applyNewType(CheckMode mode) {
  const char type = trans().transType();
  const bool balanceShown = isPayment() || type == '9';
  balanceDue_ = balanceShown && browsing(mode);
  if (balanceShown && !browsing(mode)) balance_.show(frame_, client(), files_.transactions);
  if (!balanceShown) entry::writeNormal(frame_, kBalanceRow, std::string(kBalanceRowWidth, ' '));
  showStatementField();
}

void CostEntry::showTypeTexts(CheckMode mode) {
  const bool blank = mode == CheckMode::kBlank;
  const char type = blank ? ' ' : trans().transType();
  entry::writeNormal(frame_, kTypeNamePosition, costTypeName(type));
  std::string kind(kTextWidth, ' ');
  if (type == '0' || type == '3' || type == '5') {
    kind = entry::padded(trans().costKind() == 'A' ? kAdvance : kExpense, kTextWidth);
  }
  entry::writeNormal(frame_, kCostKindPosition, kind);
}

bool CostEntry::checkBillCode(CheckMode mode) {
  if (quiet(mode)) {
    showBillCodeTexts(mode);
    return true;
  }
  const char c = firstOf(screen_.value(kFieldBillCode));
  const char type = trans().transType();
  // This is the amount last stored. checkAmount repeats the credit tests from its side, as either
  // field may be changed after the other.
  const bool credit = trans().amount() < 0;
  // The first rule that applies gives the message: code 1 on a payment is refused as non-billable,
  // so the non-printable tests need to look for 3 only.
  if (c < '0' || c > '3') {
    message_ = kInvalidBillCode;
  } else if (nonBillableCode(c) && isPayment()) {
    message_ = kNonBillablePayment;
  } else if (nonBillableCode(c) && type == '9') {
    message_ = kNonBillableFinChg;
  } else if (nonBillableCode(c) && credit) {
    message_ = kNonBillableCredits;
  } else if (c == '3' && isPayment()) {
    message_ = kNonPrintablePayment;
  } else if (c == '3' && credit) {
    message_ = kNonPrintableCredit;
  } else if (client().billingCodeNB() == 'N' && !nonBillableCode(c)) {
    message_ = "** BILLABLE COSTS NOT ALLOWED FOR A NON-BILLABLE " +
               frame_.handover().clientTerm() + " **";
  }
  // A text left in message_ from before would refuse a valid code here, so it has to be empty on
  // entry.
  if (!message_.empty()) return false;
  trans().setBillCode(c);
  if (nonBillableCode(c)) {
    trans().setSalesTaxCode('0');
    redisplay(kFieldSalesTax);
  }
  showBillCodeTexts(mode);
  return true;
}

void CostEntry::showBillCodeTexts(CheckMode mode) {
  const char c = trans().billCode();
  const bool blank = mode == CheckMode::kBlank;
  entry::writeNormal(
      frame_, kNonBillablePosition,
      !blank && nonBillableCode(c) ? std::string(kNonBillable) : std::string(12, ' '));
  entry::writeNormal(
      frame_, kNonPrintablePosition,
      !blank && (c == '1' || c == '3') ? std::string(kNonPrintable) : std::string(13, ' '));
}

bool CostEntry::checkRateCode(CheckMode mode) {
  if (quiet(mode)) return true;
  const char c = firstOf(screen_.value(kFieldRateCode));
  if (c != '0' && c != '7' && c != '8') {
    message_ = kInvalidRateCode;
    return false;
  }
  if (c != '0' && isPayment()) {
    message_ = kRateCodesForPayments;
    return false;
  }
  trans().setRateCode(c);
  applyRateCode();
  showRateText(mode);
  return true;
}

void CostEntry::applyRateCode() {
  // An unchanged rate code leaves the amount alone. Going from 0 to 8 with a code amount of 2500
  // stores 2500; if the user then types 3000, the next pass finds 8 remembered and keeps it.
  if (trans().rateCode() == rateCodeBefore_) return;
  rateCodeBefore_ = trans().rateCode();
  if (rateCodeBefore_ != '8') return;
  trans().setAmount(tcode_.tcodeAmount());
  redisplay(kFieldAmount);
}

void CostEntry::showRateText(CheckMode mode) {
  const char c = mode == CheckMode::kBlank ? ' ' : trans().rateCode();
  std::string_view text = c == '7' ? kTcodeRate : c == '8' ? kTcodeAmount : std::string_view();
  entry::writeNormal(frame_, kRateTextPosition, entry::padded(text, kTextWidth));
}

bool CostEntry::checkStatement(CheckMode mode) {
  if (quiet(mode)) return true;
  const double number = records::parseNumberText(screen_.value(kFieldStatement));
  const double count = client().statementCount();
  // The count itself passes: with 12 statements, 12 is accepted and 13 refused. The number is only
  // tested here, not stored.
  if (number <= count) return true;
  message_ = "** THERE ARE ONLY" + records::numberText(count) + " STATEMENTS FOR THIS CLIENT **";
  return false;
}

// The credit limit is asked for only on a type 9 amount that is not positive, as it may have to
// compute the balance. Passing transRecord_ keeps the credit being edited from counting against
// itself: with 10000 due and 3000 in other unbilled credits the limit is 7000, so -7000 passes and
// -7001 is refused.
bool CostEntry::checkAmount(CheckMode mode) {
  if (quiet(mode)) return true;
  const double amount = records::parseNumberText(screen_.value(kFieldAmount));
  const char type = trans().transType();
  const char bill = trans().billCode();
  if (type == '4' && amount > 0) {
    message_ = kAmountForText;
  } else if (type == '9' && amount > 0) {
    message_ = kFinChgPositive;
  } else if (type == '9' &&
             std::fabs(amount) >
                 balance_.creditLimit(frame_, client(), files_.transactions, transRecord_)) {
    message_ = kFinChgExceeds;
  } else if (bill == '3' && amount < 0) {
    message_ = kNonPrintableCredit;
  } else if (nonBillableCode(bill) && amount < 0) {
    message_ = kNonBillableCredits;
  } else if (client().billingFrequency() == 'I' && amount > 0 && !isPayment()) {
    // Zero amounts do not come here, so they pass for an inactive client as well.
    message_ = "** ONLY CREDITS AND PAYMENTS ALLOWED FOR AN INACTIVE " +
               frame_.handover().clientTerm() + " **";
  } else if (isPayment() && amount < 0) {
    message_ = kNegativePayment;
  }
  if (!message_.empty()) return false;
  trans().setAmount(amount);
  return true;
}

}  // namespace cost
