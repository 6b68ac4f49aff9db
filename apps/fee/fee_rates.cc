/*
 * Computes amount and rate from each other and works out which rate applies to a fee. decideRate
 * only chooses, reading the transaction, timekeeper, client and code records, which must already
 * be loaded for the fee at hand. determineRate writes the choice into the record and remembers the
 * rate code used, and showRateSource explains it on screen from effectiveCode_.
 */
#include "apps/fee/fee_rates.h"

#include <cmath>
#include <cstdio>

#include "apps/entry/screen_text.h"
#include "apps/fee/fee_entry.h"
#include "apps/fee/fee_layout.h"
#include "core/records/client_rates.h"
#include "core/records/number_text.h"

namespace fee {
namespace {

constexpr double kRateFileCode = 10;

}  // namespace

// At 150.00 an hour, 1.5 hours give 15000 x 150 / 100 = 22500 cents. Halves go upward for either
// sign: 166.5 becomes 167 and -166.5 becomes -166.
std::optional<double> recomputeAmount(double rateCents, double hoursHundredths) {
  // The product is exact in cents x hundredths; one division then rounds once.
  double amount = std::floor(rateCents * hoursHundredths / 100 + 0.5);
  if (amount < kLeastAmount || amount > kMostAmount) return std::nullopt;
  return amount;
}

double recomputeRate(double amountCents, double hoursHundredths) {
  if (hoursHundredths == 0) return 0;
  // The sign is dropped only after rounding, so halves differ by sign: over 200 hundredths, amount
  // 3 gives 1.5 and then 2, amount -3 gives -1.5 and then 1.
  return std::fabs(std::floor(amountCents * 100 / hoursHundredths + 0.5));
}

int FeeEntry::timekeeperLevel() const {
  char level = timekeeper_.timekeeperLevel();
  return level >= '1' && level <= '9' ? level - '0' : 0;
}

double FeeEntry::tableEntry() {
  int level = timekeeperLevel();
  return level == 0 ? 0 : client().clientRates(level);
}

RateDecision FeeEntry::decideRate() {
  records::FeeTransactionView t = trans();
  records::ClientRecordView c = client();
  RateDecision decision;
  const int rateCode = t.rateCode() - '0';
  decision.effective = rateCode;
  if (textOrProgress()) {
    decision.noRate = true;
    return decision;
  }
  const char kind = c.clientRateKind();
  const double entry = tableEntry();
  const double clientCode = records::parseNumberText(c.clientRateCode());
  if (rateCode == 0) {
    if (tables_.clientRateCount > 0) {
      std::optional<records::ClientRates> rates =
          records::findClientRates(tables_.clientRates, c.clientNumber());
      // There is no early exit, so among several entries for the timekeeper the last one wins. A
      // match outranks everything the client record says.
      for (int k = 1; rates && k <= static_cast<int>(records::kRateEntryCount); ++k) {
        if (records::parseNumberText(rates->rateKey(k)) == timekeeperNumber_) {
          decision.rate = rates->rateValue(k);
        }
      }
      if (decision.rate) {
        decision.effective = kRateFileCode;
        return decision;
      }
    }
    decision.effective = clientCode;
    // The level entry is a rate in cents for kind R but a rate code for kind C. An entry of 0
    // falls back to the client's own code, and a 0 there becomes code 1.
    if (kind == 'R' || kind == 'C') decision.effective = entry != 0 ? entry : clientCode;
    if (decision.effective == 0) decision.effective = 1;
    if (kind == 'R' && entry != 0) {
      decision.rate = entry;
      return decision;
    }
  }
  const double e = decision.effective;
  // A code taken from the client may be fractional or out of range; then neither rate nor amount
  // is set, and determineRate leaves the record's values alone.
  if (e >= 1 && e <= 6 && e == std::floor(e)) {
    decision.rate = timekeeper_.levelRate(static_cast<int>(e));
  } else if (e == 7) {
    decision.rate = tcode_.feeRateCents();
  } else if (e == 8) {
    decision.amount = tcode_.tcodeAmount();
  } else if (e == 9) {
    decision.rate = c.clientRate();
  }
  return decision;
}

void FeeEntry::determineRate() {
  RateDecision decision = decideRate();
  effectiveCode_ = decision.effective;
  rateCodeOfRate_ = trans().rateCode() - '0';
  // Text and progress fees keep the rate in the record and the source texts already on screen.
  if (decision.noRate) return;
  if (decision.rate) trans().setRate(*decision.rate);
  if (decision.amount) {
    trans().setAmount(*decision.amount);
    redisplay(kFieldAmount);
  }
  showRateSource(CheckMode::kEntry);
}

void FeeEntry::showRateSource(CheckMode mode) {
  const std::string blanks(kTextWidth, ' ');
  entry::writeNormal(frame_, kRateSourcePosition, blanks);
  entry::writeNormal(frame_, kRateSourceSecondPosition, blanks);
  if (mode == CheckMode::kBlank) return;
  if (effectiveCode_ == kRateFileCode) {
    entry::writeNormal(frame_, kRateSourcePosition, "RATE FILE");
    return;
  }
  auto codeText = [](char code) -> std::string_view {
    return code == '7' ? "TCODE RATE" : code == '8' ? "TCODE AMOUNT" : "CLIENT RATE";
  };
  // May be replaced further down: with rate code 0 the client's code is worked out again and
  // written to the same position.
  if (effectiveCode_ == 7 || effectiveCode_ == 8 || effectiveCode_ == 9) {
    entry::writeNormal(frame_, kRateSourceSecondPosition,
                       codeText(static_cast<char>('0' + static_cast<int>(effectiveCode_))));
  }
  if (trans().rateCode() != '0') return;
  records::ClientRecordView c = client();
  const char kind = c.clientRateKind();
  const double entry = tableEntry();
  const std::string level(1, timekeeper_.timekeeperLevel());
  if (kind == 'R' && entry != 0) {
    entry::writeNormal(frame_, kRateSourcePosition, "LEVEL " + level + ": RATE");
    return;
  }
  char code = c.clientRateCode()[0];
  // For kind C the level entry takes the place of the client's code: 17.5 is cut to 17, whose last
  // digit gives 7, shown as TCODE RATE.
  if (kind == 'C' && entry != 0) {
    entry::writeNormal(frame_, kRateSourcePosition, "LEVEL " + level + ": CODE");
    // The last digit of the entry's whole part; taken without a conversion to an integer, as an
    // entry of a damaged record may lie beyond every integer type.
    code = static_cast<char>('0' + static_cast<int>(std::fmod(std::trunc(std::fabs(entry)), 10)));
  }
  // Agrees with decideRate, where a code of 0 also becomes 1.
  if (code == '0') code = '1';
  entry::writeNormal(frame_, kRateSourceSecondPosition,
                     code > '6' && code <= '9' ? std::string(codeText(code))
                                               : "RATE CODE: " + std::string(1, code));
}

}  // namespace fee
