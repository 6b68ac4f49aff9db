#include "core/records/append_slots.h"

#include <string>

#include "core/records/chain_walk.h"
#include "core/records/description_line.h"
#include "core/records/field_store.h"
#include "core/records/number_text.h"
#include "core/records/transaction_shape.h"

namespace records {
namespace {

// How many transactions back from the count the search for the latest one with lines goes.
constexpr uint64_t kLinesLookBack = 16;

[[noreturn]] void reportLiveSlot(const std::string& file, uint64_t record, uint64_t count,
                                 const std::string& why) {
  reportDamagedFile(kLocationTransactionCounts, file + ": record " + std::to_string(record) +
                                                    " past the count " + std::to_string(count) +
                                                    " " + why);
}

// A stop between the writes of an append and its counts leaves at most the records of that one
// append past a count; more mean that the count was lowered.
void checkStaleRest(const std::string& name, uint64_t records, uint64_t count, uint64_t most) {
  if (records > count + most) {
    reportLiveSlot(name, count + 1, count,
                   "is one of " + std::to_string(records - count) +
                       " records there, more than a stopped save leaves");
  }
}

bool chainReaches(TransactionFiles& files, const ClientRecordView& client, uint64_t record) {
  ChainGuard guard(
      files.transactions.physicalCount(), kLocationTransactionChain,
      files.transactionsName + " chain of client " + numberText(client.clientNumber()));
  const size_t nextOffset = shapeOf(files.kind).nextTrans;
  for (uint64_t link = firstTransaction(client, files.kind); link != 0;) {
    if (link == record) return true;
    guard.check(link);
    files.transactions.read(link);
    link = getLink(files.transactions.buffer(), nextOffset);
  }
  return false;
}

}  // namespace

// The transaction record past the count, when the file holds one: live when the client it names
// has it as its first or last transaction or in between in its chain. A stale record lies above
// the last transaction of its client, since appends take ever higher records.
void checkTransactionSlot(ClientFiles& clients, TransactionFiles& files, uint64_t count,
                          uint64_t held) {
  const uint64_t slot = count + 1;
  if (held < slot) return;
  checkStaleRest(files.transactionsName, held, count, 1);
  const TransactionShape& s = shapeOf(files.kind);
  files.transactions.read(slot);
  const double number = getMbfDouble(files.transactions.buffer(), s.clientNumber);
  const uint64_t clientRecord = getShortLink(files.transactions.buffer(), s.clientRecNo);
  if (clientRecord == 0 || clientRecord > clients.master.physicalCount()) return;
  clients.master.read(clientRecord);
  const ClientRecordView client(clients.master.buffer());
  if (client.clientNumber() != number) return;
  const uint64_t first = firstTransaction(client, files.kind);
  const uint64_t last = lastTransaction(client, files.kind);
  if (first == 0 || slot < first || slot > last) return;
  if (slot == first || slot == last || chainReaches(files, client, slot)) {
    reportLiveSlot(files.transactionsName, slot, count,
                   "is in the chain of client" + numberText(number));
  }
}

// Lines are counted with their transaction, so a transaction on file with a line past the count
// shows the count below lines in use. Appends take line records in the order of their
// transactions: the latest transaction with lines holds the highest ones.
void checkLineSlots(TransactionFiles& files, uint64_t count, uint64_t lineCount, uint64_t heldLines,
                    size_t newLines, std::span<const uint64_t> owners) {
  if (newLines == 0 || heldLines <= lineCount) return;
  checkStaleRest(files.linesName, heldLines, lineCount, kMaxDescriptionLines);
  const size_t firstDescOffset = shapeOf(files.kind).firstDesc;
  // Follows the owner's lines (12 at most) and returns its first line.
  const auto checkLinesOf = [&](uint64_t owner) {
    files.transactions.read(owner);
    const uint64_t first = getLink(files.transactions.buffer(), firstDescOffset);
    uint64_t line = first;
    for (size_t k = 0; line != 0 && line != kDamagedLink && k < kMaxDescriptionLines; ++k) {
      if (line > lineCount) {
        reportLiveSlot(files.linesName, line, lineCount,
                       "is a description line of " + files.transactionsName + " record " +
                           std::to_string(owner));
      }
      files.lines.read(line);
      line = DescriptionLineView(files.lines.buffer()).nextDesc();
    }
    return first;
  };
  uint64_t latest = 0;  // the latest transaction with lines, once found
  for (uint64_t r = count, looked = 0; r > 0 && looked < kLinesLookBack; --r, ++looked) {
    if (checkLinesOf(r) != 0) {
      latest = r;
      break;
    }
  }
  for (const uint64_t owner : owners) {
    if (owner != 0 && owner != latest && owner <= count) checkLinesOf(owner);
  }
}

}  // namespace records
