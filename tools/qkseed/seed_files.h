// The writers of the files of a seeded data directory, called in this order: the code tables,
// the transactions, the ledger and its side files, then the client master and keys (which take
// the links and counts the others filled into the office), then the remaining files.
#pragma once

#include <span>
#include <string>

#include "core/records/layout_field.h"
#include "tools/qkseed/seed_office.h"

namespace qkseed {

// qktcode.dta, qktcdesc.dta, qktcode.key, qkempl.dta, qkempl.key, qkcat.dta.
void writeCodeTables(Office& office, const std::string& dir);
// qkfee.dta, qkfdesc1.dta, qkexp.dta, qkedesc1.dta.
void writeTransactions(Office& office, const std::string& dir);
// qkledger.dta, qkpymalc.dta, qkpymt.dta, qkbillto.dta.
void writeLedgerFiles(Office& office, const std::string& dir);
// qkclient.dta, qkclient.key, qkname.key.
void writeClientFiles(const Office& office, const std::string& dir);
// qkclrate.dta, qkemplpr.dta, qkcatpr.dta, qklog.dta, qkfarch.dta, qkcarch.dta, qxheader.dta,
// wvmstr.key, wvmstr.dta.
void writeOtherFiles(Office& office, const std::string& dir);

// The general-ledger product's files: a chart of accounts with its key, the journal names, an
// empty journal with its count and verification files, and the control file.
void writeGeneralLedgerFiles(const std::string& dir);

// value in decimal, filled on the left with pad to width characters.
std::string padded(int value, size_t width, char pad);
// dir and name joined by "/".
std::string pathIn(const std::string& dir, std::string_view name);
// Sets every binary field of the table (MbfDouble, MbfSingle, links; fillers too when asked) to
// zero bytes, the value 0: a record starts as blanks, which no binary field may keep.
template <size_t N>
void zeroBinaryFields(std::span<uint8_t> rec, const std::array<records::LayoutField, N>& table,
                      bool fillersToo = false) {
  using records::FieldEncoding;
  for (const records::LayoutField& f : table) {
    const bool binary =
        f.encoding == FieldEncoding::kMbfDouble || f.encoding == FieldEncoding::kMbfSingle ||
        f.encoding == FieldEncoding::kLink || f.encoding == FieldEncoding::kShortLink;
    if (binary || (fillersToo && f.encoding == FieldEncoding::kFiller)) {
      for (size_t i = 0; i < f.width; ++i) rec[f.offset + i] = 0;
    }
  }
}

}  // namespace qkseed
