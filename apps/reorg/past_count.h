// Fee and cost records past the count the client key keeps for their file. A save that stops
// before it writes the count back leaves its record there: one that a chain reaches (a client's
// first or last link, or another record's next link) was linked by that save and is kept, as the
// entry programs' repair would keep it; one that nothing reaches was never saved, as its screen
// said, and is kept out (with a copy in the reject folder), so that a user who typed it again
// does not find it twice. Links are gathered while the files are read: the clients first, then
// each file's records, so a record is decided once its whole file has been read.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>

namespace reorg {

class PastCount {
 public:
  // The fee and cost counts of the client key in dataPath; none when the key has no header.
  static PastCount read(const std::string& dataPath);

  // The count of file (fees and costs only); nullopt for the other files or without a header.
  std::optional<uint64_t> count(int file) const;
  // Takes note of the first and last fee and cost links of a client record.
  void linksOfClient(std::span<const uint8_t> client);
  // Takes note of a link into file.
  void linkInto(int file, uint64_t link);
  // False when record r of file lies past the count and no chain noted so far reaches it.
  bool keeps(int file, uint64_t r) const;

 private:
  struct Counted {
    std::optional<uint64_t> count;
    std::unordered_set<uint64_t> linked;  // links past the count only
  };
  // The place of file in files_: fees 0, costs 1; none for the other files.
  static std::optional<size_t> indexOf(int file);

  std::array<Counted, 2> files_;  // fees, costs
};

}  // namespace reorg
