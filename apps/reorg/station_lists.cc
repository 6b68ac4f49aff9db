/*
 * Carries the stations' verification lists over the renumbering of fees and costs in three steps
 * that must run in this order. read loads the entries and opens an empty placement for each
 * transaction they name, placed fills in the new record and sequence, and write builds each list
 * again from the placements and stages it. The two placement maps, one per transaction file, are
 * the only link between the steps.
 */
#include "apps/reorg/station_lists.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "apps/reorg/reorg_files.h"
#include "core/records/client_key.h"
#include "core/records/field_store.h"
#include "core/records/file_catalogue.h"
#include "core/records/record_file.h"

namespace reorg {
namespace {

constexpr int kLocationLists = 7105;
constexpr int kStations = 100;  // station suffixes 00 to 99

// True for a regular file (never a link, a FIFO or a folder planted under a list's name).
bool regularFile(const std::string& name) {
  struct stat st;
  return ::lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string entryText(const records::VerificationEntry& e) {
  // Converting a negative double to an unsigned integer is undefined, so a sequence below 0 is
  // shown as 0.
  return std::string(1, e.action) + ", reference " +
         std::to_string(static_cast<uint64_t>(std::max(e.sequence, 0.0))) + ", record " +
         std::to_string(e.record);
}

}  // namespace

void StationLists::read(WorkArea& work) {
  for (int file : {kFeeFile, kCostFile}) {
    const std::string_view prefix =
        file == kFeeFile ? records::kFeeVerificationPrefix : records::kCostVerificationPrefix;
    for (int station = 0; station < kStations; ++station) {
      char suffix[3];
      std::snprintf(suffix, sizeof suffix, "%02d", station);
      List list{records::stationFileName(prefix, suffix, ".dta"), file, {}};
      const std::string onDisk = records::resolveFileName(work.dataFile(list.name));
      if (!regularFile(onDisk)) continue;
      records::RecordFile f;
      f.open(onDisk, records::kVerificationRecordLength, kLocationLists);
      const uint64_t physical = f.physicalCount();
      if (physical > 0) {
        f.read(1);
        // A count above the entries on file takes the entries on file.
        const uint64_t n = std::min(records::countField(f.buffer(), records::kVerifyCountOffset,
                                                        records::kVerifyCountWidth),
                                    physical - 1);
        for (uint64_t k = 1; k <= n; ++k) {
          list.entries.push_back(records::readVerificationEntry(f, k));
          // Several entries may name the same record; emplace keeps the one placement already
          // there, and they all share it.
          placements(file).emplace(list.entries.back().record, Placement{});
        }
      }
      f.close();
      // A list without entries is not kept, so write stages nothing for it and its old file stays
      // in place.
      if (!list.entries.empty()) lists_.push_back(std::move(list));
    }
  }
}

void StationLists::placed(int file, uint64_t oldRecord, uint64_t newRecord, uint64_t sequence) {
  if (file != kFeeFile && file != kCostFile) return;
  auto& map = placements(file);
  const auto found = map.find(oldRecord);
  // Only transactions that some list names have a placement; the others are passed over, so the
  // map does not grow with the file.
  if (found != map.end()) found->second = {newRecord, sequence};
}

void StationLists::write(WorkArea& work, RejectStore& rejects) {
  for (const List& list : lists_) {
    records::RecordFile out;
    out.open(work.workFile(list.name), records::kVerificationRecordLength, kLocationLists);
    // The header goes out with a count of 0 before any entry, so a list whose entries are all left
    // out still replaces the old one, as an empty list.
    records::blankFill(out.buffer());
    records::storeCount(out.buffer(), records::kVerifyCountOffset, records::kVerifyCountWidth, 0);
    out.write(1);
    uint64_t k = 0;
    for (const records::VerificationEntry& e : list.entries) {
      // Counts the old entries, also those left out, so that the note gives the entry's place in
      // the old list.
      ++k;
      // at finds every record, because read made a placement for each entry it kept.
      const Placement p = placements(list.file).at(e.record);
      if (p.record == 0) {
        rejects.noteLine(list.name + " entry " + std::to_string(k) + " (" + entryText(e) +
                         "): the run dropped its transaction or left it without its client; the "
                         "entry is left out");
        continue;
      }
      records::verifyAppend(out, e.action, static_cast<double>(p.sequence), p.record);
    }
    out.sync();
    out.close();
    work.stage(work.workFile(list.name), work.dataFile(list.name));
  }
}

}  // namespace reorg
