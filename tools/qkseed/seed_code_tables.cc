/*
 * Writes the transaction codes, timekeepers and categories in office order, so that the place of
 * an entry in its list is its number. Codes and timekeepers also get a key file that leads from a
 * short code to that number. The longer texts of the transaction codes go to a second file written
 * in step with the first, because each code record holds the record number of its first extra
 * line.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "core/records/category_record.h"
#include "core/records/file_catalogue.h"
#include "core/records/number_text.h"
#include "core/records/short_code.h"
#include "core/records/tcode_record.h"
#include "core/records/timekeeper_record.h"
#include "tools/qkseed/seed_files.h"
#include "tools/qkseed/sequential_writer.h"

namespace qkseed {

namespace {

using namespace records;

// Takes the list by value so that it can sort its own copy. Pairs sort by short code and then by
// number, so equal codes are all kept, lowest number first. An empty list still gives a header,
// with count 0.
void writeShortCodes(const std::string& path, std::vector<std::pair<std::string, int>> codes) {
  std::sort(codes.begin(), codes.end());
  SequentialWriter out(path, kTcodeKeyRecordLength);
  ShortCodeEntry header;
  rightStore(header.bytes(), kShortCodeCountOffset, kShortCodeCountWidth,
             numberText(static_cast<double>(codes.size())));
  out.append(header.bytes());
  for (const auto& [shortCode, code] : codes) {
    ShortCodeEntry entry;
    entry.setShortCode(shortCode);
    entry.setCodeNumber(code);
    out.append(entry.bytes());
  }
  out.close();
}

void writeTcodes(const Office& office, const std::string& dir) {
  SequentialWriter codes(pathIn(dir, kTcodeFileName), kTcodeRecordLength);
  SequentialWriter lines(pathIn(dir, kTcodeDescFileName), kTcodeDescRecordLength);
  // The header with the line total is the first record and the file is written front to back, so
  // the lines are counted before any is written.
  size_t lineCount = 0;
  for (const TcodePlan& plan : office.tcodes) lineCount += plan.moreLines.size();
  TcodeDescLine header;
  leftStore(header.bytes(), kTcodeDescCountOffset, kTcodeDescCountWidth,
            numberText(static_cast<double>(lineCount)));
  header.setNextTcodeDesc(0);
  lines.append(header.bytes());
  std::vector<std::pair<std::string, int>> shortCodes;
  int number = 0;
  for (const TcodePlan& plan : office.tcodes) {
    ++number;
    TcodeRecord t;
    // Must come before the setters, as it would wipe the binary values they store.
    zeroBinaryFields(t.bytes(), kTcodeFields);
    t.setTcodeType(plan.type);
    t.setTcodeNumberText(std::to_string(number));
    t.setTcodeText(plan.text);
    // The column follows the end of the text but is held to 49 at most.
    t.setTcodeCursorColumn(static_cast<int>(std::min<size_t>(plan.text.size(), 49)));
    t.setTcodeRate(plan.rateTenths);
    t.setTcodeAmount(plan.amount);
    t.setTcodeFlag(plan.type == '*' ? 'N' : 'Y');
    t.setGlAccountA(plan.glAccountA);
    t.setGlAccountB(plan.glAccountB);
    t.setTcodeClass(plan.codeClass);
    t.setTcodeBillCode(plan.billCode);
    // Continuation lines are chained in order; each line's record follows the one before.
    if (!plan.moreLines.empty()) t.setFirstTcodeDesc(lines.written() + 1);
    for (size_t i = 0; i < plan.moreLines.size(); ++i) {
      TcodeDescLine line;
      line.setTcodeDescText(plan.moreLines[i]);
      line.setTcodeDescCursorColumn(static_cast<int>(plan.moreLines[i].size()));
      // The line about to be written becomes record written() + 1, so its successor is written() +
      // 2. With only the header written, the first of two lines becomes record 2 and links to 3,
      // and the second ends the chain with 0.
      line.setNextTcodeDesc(i + 1 < plan.moreLines.size() ? lines.written() + 2 : 0);
      lines.append(line.bytes());
    }
    codes.append(t.bytes());
    // A code without a short code is missing from the key but still uses up its number.
    if (!plan.shortCode.empty()) shortCodes.emplace_back(plan.shortCode, number);
  }
  codes.close();
  lines.close();
  writeShortCodes(pathIn(dir, kTcodeKeyFileName), std::move(shortCodes));
}

void writeTimekeepers(const Office& office, const std::string& dir) {
  SequentialWriter out(pathIn(dir, kTimekeeperFileName), kTimekeeperRecordLength);
  std::vector<std::pair<std::string, int>> shortCodes;
  int number = 0;
  for (const TimekeeperPlan& plan : office.timekeepers) {
    ++number;
    TimekeeperRecord t;
    t.setTimekeeperName(plan.name);
    t.setTimekeeperInitials(plan.initials);
    for (int level = 1; level <= 6; ++level) t.setLevelRate(level, plan.levelRates[level - 1]);
    t.setTimekeeperLevel(plan.level);
    out.append(t.bytes());
    std::string shortCode = plan.initials;
    // Pads or cuts the initials to the key's width. Timekeepers whose initials become equal each
    // keep an entry.
    shortCode.resize(kShortCodeWidth, ' ');
    shortCodes.emplace_back(shortCode, number);
  }
  out.close();
  writeShortCodes(pathIn(dir, kTimekeeperKeyFileName), std::move(shortCodes));
}

// This table has neither a header nor a key: the first category is record 1.
void writeCategories(const Office& office, const std::string& dir) {
  SequentialWriter out(pathIn(dir, kCategoryFileName), kCategoryRecordLength);
  for (const std::string& text : office.categories) {
    CategoryRecord c;
    c.setCategoryText(text);
    out.append(c.bytes());
  }
  out.close();
}

}  // namespace

std::string pathIn(const std::string& dir, std::string_view name) {
  return dir + "/" + std::string(name);
}

void writeCodeTables(Office& office, const std::string& dir) {
  writeTcodes(office, dir);
  writeTimekeepers(office, dir);
  writeCategories(office, dir);
}

}  // namespace qkseed
