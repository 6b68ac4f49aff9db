// The six files the reorganization rewrites, numbered as on its statistics screen, with what
// each pass needs to know of them: record length, screen name, whether record 1 is a count
// header, and where a record keeps its status and its link to the next record of its client.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/records/billing_address.h"
#include "core/records/cost_transaction.h"
#include "core/records/fee_transaction.h"
#include "core/records/file_catalogue.h"
#include "core/records/ledger_record.h"
#include "core/records/receipt_allocation.h"

namespace reorg {

inline constexpr size_t kNone = SIZE_MAX;

enum FileNumber : int {
  kClientFile = 1,
  kFeeFile = 2,
  kCostFile = 3,
  kLedgerFile = 4,
  kReceiptFile = 5,
  kBillToFile = 6,
};
inline constexpr int kFileCount = 6;
// Rows of the statistics screen after the six files.
inline constexpr int kTcodeRow = 7;
inline constexpr int kClientKeyRow = 8;
inline constexpr int kNameKeyRow = 9;
inline constexpr int kStatisticsRows = 9;

struct ReorgFile {
  int number;
  std::string_view name;
  size_t length;
  std::string_view screenName;
  bool header;       // record 1 holds the count; data records are 2 and on
  size_t status;     // offset of the status flag; kNone for the client and billing address
  size_t nextLink;   // offset of the link to the client's next record; kNone when none
  size_t firstDesc;  // fees and costs: offset of the first description link; else kNone
};

inline constexpr std::array<ReorgFile, kFileCount> kReorgFiles{{
    {kClientFile, records::kClientFileName, records::kClientRecordLength, "CLIENT", false, kNone,
     kNone, kNone},
    {kFeeFile, records::kFeeFileName, records::kFeeRecordLength, "FEE", false,
     records::kFeeHoldStatusOffset, records::kFeeNextTransOffset, records::kFeeFirstDescOffset},
    {kCostFile, records::kCostFileName, records::kCostRecordLength, "COST", false,
     records::kCostHoldStatusOffset, records::kCostNextTransOffset, records::kCostFirstDescOffset},
    {kLedgerFile, records::kLedgerFileName, records::kLedgerRecordLength, "LEDGER", true,
     records::kLedgerStatusOffset, records::kNextLedgerOffset, kNone},
    {kReceiptFile, records::kReceiptAllocFileName, records::kReceiptAllocRecordLength, "RECT ALLC",
     true, records::kReceiptStatusOffset, records::kNextReceiptAllocOffset, kNone},
    {kBillToFile, records::kBillToFileName, records::kBillToRecordLength, "BILLTO", true, kNone,
     kNone, kNone},
}};

// REQUIRES: 1 <= number <= 6.
inline const ReorgFile& reorgFile(int number) {
  return kReorgFiles[static_cast<size_t>(number - 1)];
}

// The record number of the first data record (2 behind a count header).
inline uint64_t firstDataRecord(const ReorgFile& f) {
  return f.header ? 2 : 1;
}

// The screen names of the nine rows of the statistics screen.
inline constexpr std::array<std::string_view, kStatisticsRows> kRowNames{
    {"CLIENT", "FEE", "COST", "LEDGER", "RECT ALLC", "BILLTO", "TCODE", "CLIENT KEY", "NAME KEY"}};

}  // namespace reorg
