// What the receivable balance of one client is computed from: its number, the heads of its ledger
// and cost/payment chains, its tax codes and payment application order, the aging date, the
// cut-offs, the three switches and the office's aging limits and tax rates.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/records/client_record.h"

namespace receivable {

// The cut-off that stands for none: 31 December 2069 in sorting form.
inline constexpr const char* kNoCutoff = "691231";

struct ReceivableRequest {
  double clientNumber = 0;   // the client whose chains these are
  uint64_t firstLedger = 0;  // head of the ledger chain, 0 = no history
  uint64_t firstCost = 0;    // head of the cost/payment chain, 0 = none
  char feeTaxCode = '0';     // digit "0" to "9" into salesTaxRates
  char expenseTaxCode = '0';
  char advanceTaxCode = '0';
  char applicationOrder = '1';              // payment application order "1" to "5"
  std::string agingDate;                    // sorting form YYMMDD
  std::string statementCutoff = kNoCutoff;  // sorting form; statements after it are left out
  std::string paymentCutoff = kNoCutoff;    // sorting form; unbilled payments after it too
  bool includeUnbilledPayments = true;      // false: the cost/payment chain is not read
  bool offsetCreditsAndAge = true;          // false: no credit offset, no aging
  bool chargeLeftoverCredit = true;  // false: a regular payment's leftover stays off the matrix
  std::array<int, 6> agingLimits{};  // elements 1 to 5: upper age in days, 0 = not used
  std::array<double, 10> salesTaxRates{};  // rate of tax code 0 to 9 as a fraction
};

// The office's settings a calculation takes (the hand-over values agingLimits and
// salesTaxRates).
struct OfficeSettings {
  std::array<int, 6> agingLimits{};
  std::array<double, 10> salesTaxRates{};
};

// The request for a client as the cost entry and the report make it: the chains, tax codes and
// order from the client record, limits and rates from the office's settings, no cut-offs, every
// switch on. agingDate in sorting form YYMMDD.
ReceivableRequest requestForClient(const records::ClientRecordView& client,
                                   const OfficeSettings& office, const std::string& agingDate);

// The sorting form YYMMDD of an entry-form date MMDDYY.
std::string sortingForm(const std::string& mmddyy);
// The entry form MMDDYY of a sorting-form date YYMMDD.
std::string entryForm(const std::string& yymmdd);

}  // namespace receivable
