/*
 * Keeps a station's list of entries behind a header record that holds their number. An append
 * takes the checked count, writes the entry past it and then raises the header. All steps share
 * the file's one buffer, so its contents change with each read.
 */
#include "core/records/verification_file.h"

#include "core/records/chain_walk.h"
#include "core/records/client_key.h"
#include "core/records/field_store.h"
#include "core/records/number_text.h"
#include "core/records/record_file.h"

namespace records {

uint64_t verifyCount(RecordFile& verification) {
  const uint64_t records = verification.physicalCount();
  verification.read(1);
  const uint64_t count = countField(verification.buffer(), kVerifyCountOffset, kVerifyCountWidth);
  // The header is not an entry: 5 records allow a count of at most 4. An empty file allows 0,
  // since the unsigned subtraction would wrap.
  checkCount(count, records > 0 ? records - 1 : 0, kLocationVerificationCount, verification.path());
  return count;
}

void verifyAppend(RecordFile& verification, char action, double sequence, uint64_t record) {
  const bool fresh = verification.physicalCount() == 0;
  const uint64_t count = verifyCount(verification) + 1;
  auto rec = verification.buffer();
  blankFill(rec);
  rec[kVerifyActionOffset] = static_cast<uint8_t>(action);
  // Right-justified in the full width: a sequence of five digits loses its leading blank.
  leftStore(rec, kVerifySequenceOffset, kVerifySequenceWidth,
            numberTextFixed(sequence, kVerifySequenceWidth));
  setLink(rec, kVerifyRecordOffset, record);
  verification.write(count + 1);
  // The buffer still holds the entry just written. Until the header is rewritten the old count
  // stands, and a repeated append takes the same record.
  verification.read(1);
  if (fresh) blankFill(verification.buffer());  // the header of a new list is blanks
  storeCount(verification.buffer(), kVerifyCountOffset, kVerifyCountWidth, count);
  verification.write(1);
}

VerificationEntry readVerificationEntry(RecordFile& verification, uint64_t k) {
  verification.read(k + 1);
  const auto rec = verification.buffer();
  VerificationEntry entry;
  entry.action = static_cast<char>(rec[kVerifyActionOffset]);
  entry.sequence = getNumber(rec, kVerifySequenceOffset, kVerifySequenceWidth);
  entry.record = getLink(rec, kVerifyRecordOffset);
  return entry;
}

}  // namespace records
