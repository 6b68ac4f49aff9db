/*
 * Walks old chains by their next-line links while appending the lines to the new side file. Since
 * lines are only appended, the new number of a line follows from how many records have been
 * written.
 */
#include "apps/reorg/line_chains.h"

#include "core/records/field_store.h"

namespace reorg {
namespace {

bool inFile(const LineChain& chain, uint64_t link) {
  return link >= chain.oldFirst && link <= chain.oldLast;
}

}  // namespace

void copyChain(LineChain& chain, std::span<uint8_t> record, size_t linkOffset, int file,
               uint64_t oldRecord, RejectStore& rejects) {
  uint64_t link = records::getLink(record, linkOffset);
  if (link == 0) return;
  if (!inFile(chain, link)) {
    records::setLink(record, linkOffset, 0);
    rejects.note(file, oldRecord,
                 std::string(chain.what) + " link " + std::to_string(link) +
                     " outside its file: no lines kept");
    return;
  }
  // The number the first append below will get.
  records::setLink(record, linkOffset, chain.out.written() + 1);
  for (uint64_t copied = 1;; ++copied) {
    chain.old.read(link);
    auto line = chain.old.buffer();
    // Taken out before the link in the buffer is overwritten below.
    const uint64_t next = records::getLink(line, chain.nextOffset);
    // The length limit also ends a chain that loops back on itself.
    const bool goOn = next != 0 && inFile(chain, next) && copied < chain.maxLines;
    // Counted before the append: with 10 records written this line becomes 11 and its successor
    // 12.
    records::setLink(line, chain.nextOffset, goOn ? chain.out.written() + 2 : 0);
    chain.out.append(line);
    if (next != 0 && !goOn) {
      rejects.note(file, oldRecord,
                   std::string(chain.what) + " cut after " + std::to_string(copied) +
                       " lines at link " + std::to_string(next));
    }
    if (!goOn) return;
    link = next;
  }
}

std::vector<std::string> chainTexts(LineChain& chain, uint64_t first, size_t textWidth) {
  std::vector<std::string> texts;
  for (uint64_t link = first; link != 0 && inFile(chain, link) && texts.size() < chain.maxLines;) {
    chain.old.read(link);
    texts.push_back(records::getText(chain.old.buffer(), 0, textWidth));
    link = records::getLink(chain.old.buffer(), chain.nextOffset);
  }
  return texts;
}

}  // namespace reorg
