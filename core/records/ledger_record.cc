/*
 * Moves single ledger records through the RecordFile's own buffer, so each read or write here
 * replaces what that buffer held. The chain walk is built on the single read and fetches a record
 * only after its link has been checked.
 */
#include "core/records/ledger_record.h"

#include <string>

#include "core/records/chain_walk.h"
#include "core/records/error_sink.h"
#include "core/records/header_count.h"
#include "core/records/record_file.h"

namespace records {

uint64_t readLedgerCount(RecordFile& ledger) {
  return readHeaderCount(ledger, kLedgerCountWidth);
}

LedgerRecord readLedger(RecordFile& ledger, uint64_t n) {
  ledger.read(n);
  return LedgerRecord(ledger.buffer());
}

void writeLedger(RecordFile& ledger, uint64_t n, const LedgerRecord& rec) {
  rec.copyTo(ledger.buffer());
  ledger.write(n);
}

void walkLedger(RecordFile& ledger, uint64_t firstLedger,
                const std::function<bool(uint64_t, const LedgerRecord&)>& visit, int location) {
  ChainGuard guard(ledger, firstLedger, location, ledger.path() + " ledger chain");
  for (uint64_t n = firstLedger; n != 0;) {
    // Record 1 does exist in the file, so a check against the file's length alone would not catch
    // this link.
    if (n == 1) {
      reportDamagedFile(location, ledger.path() + ": ledger link 1 names the count header");
    }
    guard.check(n);
    LedgerRecord rec = readLedger(ledger, n);
    if (!visit(n, rec)) return;
    // The link comes from rec as read before visit ran.
    n = rec.nextLedger();
  }
}

void walkLedger(RecordFile& ledger, const ClientRecordView& client,
                const std::function<bool(uint64_t, const LedgerRecord&)>& visit, int location) {
  walkLedger(ledger, client.firstLedger(), visit, location);
}

}  // namespace records
