/*
 * Copies the transaction codes in their old order and rewrites their description lines so that
 * each chain lies in consecutive records. For each code, copyCode sets the new first link and
 * copyLines follows the old chain, both predicting record numbers from how many lines have been
 * written. The line file starts with a placeholder header, whose count is filled in after the
 * writers are closed.
 */
#include "apps/reorg/tcode_pass.h"

#include <vector>

#include "apps/reorg/file_pass.h"
#include "core/records/buffered_writer.h"
#include "core/records/error_sink.h"
#include "core/records/field_store.h"
#include "core/records/number_text.h"
#include "core/records/record_file.h"
#include "core/records/tcode_record.h"

namespace reorg {
namespace {

constexpr int kLocationTcodes = 7401;
constexpr uint64_t kLargestLink = 32767;
constexpr size_t kCountWidth = 8;
constexpr size_t kReadAhead = 64 * 1024;

class TcodePass {
 public:
  TcodePass(WorkArea& work, ReorgTotals& totals, ReorgProgress& progress)
      : work_(work), totals_(totals), progress_(progress) {}

  void run() {
    progress_.status(statusText("REORGANIZING TCODES...", 20));
    codes_.open(work_.dataFile(records::kTcodeFileName), records::kTcodeRecordLength,
                kLocationTcodes);
    codes_.setReadAhead(kReadAhead);
    lines_.open(work_.dataFile(records::kTcodeDescFileName), records::kTcodeDescRecordLength,
                kLocationTcodes);
    lineCount_ = lines_.physicalCount();
    lines_.read(1);
    // A copy is needed because later reads of lines_ reuse its buffer.
    const std::vector<uint8_t> header(lines_.buffer().begin(), lines_.buffer().end());
    newCodes_.create(work_.workFile(records::kTcodeFileName), records::kTcodeRecordLength,
                     kLocationTcodes);
    newLines_.create(work_.workFile(records::kTcodeDescFileName), records::kTcodeDescRecordLength,
                     kLocationTcodes);
    // Takes up record 1, so the first line lands in record 2. The right count is not known until
    // all chains are copied.
    newLines_.append(header);
    const uint64_t n = codes_.physicalCount();
    // Every code is appended, none skipped, so each keeps its record number.
    for (uint64_t code = 1; code <= n; ++code) copyCode(code);
    codes_.close();
    lines_.close();
    newCodes_.close();
    newLines_.close();
    // Opens the same work file again, so the buffered writer must be closed first.
    writeHeader(header);
    totals_.row(kTcodeRow).old = n;
    totals_.row(kTcodeRow).added = n;
    // Less 1 for the header record.
    totals_.tcodeLines = newLines_.written() - 1;
  }

 private:
  void copyCode(uint64_t code) {
    progress_.count(kTcodeRow, CountColumn::kOld, code);
    codes_.read(code);
    auto rec = codes_.buffer();
    const uint64_t first = records::getLink(rec, records::kFirstTcodeDescOffset);
    // A code of type '*' loses its chain: the link is cleared and its lines are not copied.
    if (rec[records::kTcodeTypeOffset] == '*') {
      records::setLink(rec, records::kFirstTcodeDescOffset, 0);
    } else if (first != 0) {
      // Must be set before copyLines runs, while written() + 1 is still the record its first line
      // will get.
      records::setLink(rec, records::kFirstTcodeDescOffset, newLines_.written() + 1);
      copyLines(code, first);
    }
    newCodes_.append(rec);
    progress_.count(kTcodeRow, CountColumn::kNew, code);
  }

  void copyLines(uint64_t code, uint64_t link) {
    for (uint64_t steps = 0; link != 0; ++steps) {
      checkLink(code, link, steps);
      lines_.read(link);
      auto line = lines_.buffer();
      const uint64_t next = records::getLink(line, records::kNextTcodeDescOffset);
      // The current line becomes record written() + 1 and its successor the one after. With 4
      // records written, this line is record 5 and links to 6. The old link was saved above
      // because it is overwritten here.
      if (next != 0) records::setLink(line, records::kNextTcodeDescOffset, newLines_.written() + 2);
      newLines_.append(line);
      // Tested after the append, so record 32767 itself is still accepted.
      if (newLines_.written() > kLargestLink) {
        records::reportDamagedFile(kLocationTcodes, "qktcdesc.dta: more than 32767 records");
      }
      link = next;
    }
  }

  // Rejects the header record, links past the end and links above the limit. The step count
  // catches loops: a chain that has already taken as many steps as the file has records must have
  // repeated one.
  void checkLink(uint64_t code, uint64_t link, uint64_t steps) {
    if (link < records::kFirstTcodeDescRecord || link > lineCount_ || link > kLargestLink ||
        steps >= lineCount_) {
      records::reportDamagedFile(kLocationTcodes, "qktcdesc.dta: the chain of code " +
                                                      std::to_string(code) + " reaches link " +
                                                      std::to_string(link));
    }
  }

  void writeHeader(const std::vector<uint8_t>& header) {
    records::RecordFile f;
    f.open(work_.workFile(records::kTcodeDescFileName), records::kTcodeDescRecordLength,
           kLocationTcodes);
    // The old header is restored in full, then only its first 8 bytes are replaced by the new
    // count.
    std::copy(header.begin(), header.end(), f.buffer().begin());
    records::leftStore(f.buffer(), 0, kCountWidth,
                       records::numberText(static_cast<double>(newLines_.written() - 1)));
    f.write(1);
    f.close();
  }

  WorkArea& work_;
  ReorgTotals& totals_;
  ReorgProgress& progress_;
  records::RecordFile codes_;
  records::RecordFile lines_;
  uint64_t lineCount_ = 0;
  records::BufferedWriter newCodes_;
  records::BufferedWriter newLines_;
};

}  // namespace

void reorganizeTcodes(WorkArea& work, ReorgTotals& totals, ReorgProgress& progress) {
  TcodePass(work, totals, progress).run();
}

}  // namespace reorg
