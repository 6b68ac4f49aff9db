// One data file of the directory as the integrity check reads it: opened only when it exists
// (the check creates no file), read once from front to back through a large block buffer, and
// afterwards read a record at a time only where a finding needs the exact bytes.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/client_files.h"
#include "core/records/client_key.h"
#include "core/records/header_count.h"
#include "core/records/record_file.h"
#include "tools/common/progress.h"
#include "tools/qkcheck/findings.h"

namespace qkcheck {

struct DataFile {
  std::string name;
  std::unique_ptr<records::RecordFile> file;
  uint64_t physical = 0;
  uint64_t counted = 0;  // the records the count covers, cut to the physical ones

  bool present() const { return file != nullptr; }

  // Opens the file name of dir when it exists; a failure to open it is a finding.
  void open(const std::string& dir, std::string_view fileName, size_t length, Findings& findings) {
    name = std::string(fileName);
    const std::string full = records::dataFileName(dir, name);
    if (!records::fileExists(full)) return;
    std::error_code error;
    const uintmax_t bytes = std::filesystem::file_size(records::resolveFileName(full), error);
    if (!error && bytes % length != 0) {
      findings.add(name + ": " + num(uint64_t{bytes}) + " bytes, not a whole number of " +
                   num(uint64_t{length}) + "-byte records");
    }
    findings.guarded(name, [&] {
      file = std::make_unique<records::RecordFile>();
      file->open(full, length);
      physical = file->physicalCount();
      findings.read(physical);
    });
  }

  // Hands records from .. to to f(record number, bytes), in order, each where a block read of
  // the file put it. With parts above 1 only the blocks part, part + parts, part + 2 * parts ...
  // (from 0) are read, so that that many threads can read the file between them; the progress
  // counts the records up to the block read last, in the whole range.
  template <class F>
  void scan(uint64_t from, uint64_t to, tools::Progress& progress, F f, uint64_t part = 0,
            uint64_t parts = 1) {
    if (!present()) return;
    progress.start(name, to >= from ? to - from + 1 : 0);
    if (to < from) return;
    const size_t length = file->recordLength();
    std::vector<uint8_t> block(scanBlock(to - from + 1));
    const uint64_t perBlock = block.size() / length;
    for (uint64_t r = from + part * perBlock; r <= to; r += (parts - 1) * perBlock) {
      const std::span<uint8_t> bytes(block.data(), std::min(perBlock, to - r + 1) * length);
      file->readRecords(r, bytes);
      for (size_t at = 0; at < bytes.size(); at += length, ++r) {
        f(r, bytes.subspan(at, length));
        progress.advance(r - from + 1);
      }
    }
  }

  // The count at offset 0 of record 1, as it stands (the check compares it with the file); 0 for
  // an empty file or a count that is no number of 1 or more.
  uint64_t headerCount(size_t width = records::kHeaderCountWidth) {
    if (physical == 0) return 0;
    return records::countField(record(1), records::kHeaderCountOffset, width);
  }

  // The bytes of record r, read on their own.
  std::span<uint8_t> record(uint64_t r) {
    file->read(r);
    return file->buffer();
  }

  // The block for reading records of this file in order: 1 MiB, or less for a small file.
  size_t scanBlock(uint64_t records) const {
    return static_cast<size_t>(std::min<uint64_t>(records, kScanBlock / file->recordLength())) *
           file->recordLength();
  }

  static constexpr size_t kScanBlock = 256 * 1024;
};

// A record link kept in 32 bits; links from kHugeLink up keep only that they are huge, and a
// finding that prints one reads it again from its record.
inline constexpr uint32_t kHugeLink = UINT32_MAX;
inline uint32_t compactLink(uint64_t link) {
  return link >= kHugeLink ? kHugeLink : static_cast<uint32_t>(link);
}

// The whole number from 1 to 2^31 - 1 held by the MBF number whose exponent byte is at
// b[width - 1] (an MbfDouble of 8 bytes, an MbfSingle of 4), or 0 when it holds another value.
inline uint64_t smallWholeNumber(const uint8_t* b, size_t width) {
  const int bits = b[width - 1] - 128;
  const int mantissaBits = static_cast<int>(width - 1) * 8;
  if (bits < 1 || bits > 31 || bits > mantissaBits || (b[width - 2] & 0x80) != 0) return 0;
  // The mantissa bytes, least significant first, with the sign bit forced to 1; loaded with the
  // exponent in one word and masked, as a load of fewer bytes would wait for their stores.
  uint64_t mantissa = 0;
  if constexpr (std::endian::native == std::endian::little) {
    if (width == 8) {
      std::memcpy(&mantissa, b, 8);
    } else {
      uint32_t word;
      std::memcpy(&word, b, 4);
      mantissa = word;
    }
    mantissa &= (uint64_t{1} << mantissaBits) - 1;
  } else {
    for (size_t i = width - 1; i-- > 0;) mantissa = mantissa << 8 | b[i];
  }
  mantissa |= uint64_t{1} << (mantissaBits - 1);
  const int dropped = mantissaBits - bits;
  if ((mantissa & ((uint64_t{1} << dropped) - 1)) != 0) return 0;
  return mantissa >> dropped;
}

// The record link at offset of rec, as getLink reads it: a whole record number below 2^31, the
// common case, is taken from the MbfDouble's bytes directly; every other value goes through
// getLink.
inline uint64_t linkAt(std::span<const uint8_t> rec, size_t offset) {
  const uint8_t* b = rec.data() + offset;
  if (b[7] == 0) return 0;
  const uint64_t n = smallWholeNumber(b, 8);
  return n != 0 ? n : records::getLink(rec, offset);
}

// The link at offset of rec, kept in 32 bits.
inline uint32_t compactLinkAt(std::span<const uint8_t> rec, size_t offset) {
  return compactLink(linkAt(rec, offset));
}

// The short record link (an MbfSingle) at offset of rec, kept in 32 bits.
inline uint32_t compactShortLinkAt(std::span<const uint8_t> rec, size_t offset) {
  const uint8_t* b = rec.data() + offset;
  if (b[3] == 0) return 0;
  const uint64_t n = smallWholeNumber(b, 4);
  return compactLink(n != 0 ? n : records::getShortLink(rec, offset));
}

}  // namespace qkcheck
