// A strict reader of the CSV the exports write, written here from the CSV rules alone: fields
// parted by commas, a quoted field may hold commas, CR, LF and doubled quotes, every row ends in
// CR LF (a lone CR or LF outside quotes is a fault), every row has as many fields as the header.
// Rows are read as maps from the header's names.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace exporttest {

using Row = std::map<std::string, std::string>;

struct CsvTable {
  std::vector<std::string> header;
  std::vector<Row> rows;
  std::string fault;  // empty when the text kept every rule

  // The rows whose column has value.
  std::vector<Row> where(const std::string& column, const std::string& value) const {
    std::vector<Row> out;
    for (const Row& r : rows) {
      if (r.at(column) == value) out.push_back(r);
    }
    return out;
  }
};

inline std::vector<std::vector<std::string>> splitRecords(const std::string& text,
                                                          std::string& fault) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false, afterQuote = false;
  for (size_t i = 0; i < text.size() && fault.empty(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        quoted = false;
        afterQuote = true;
      }
    } else if (c == ',') {
      fields.push_back(field);
      field.clear();
      afterQuote = false;
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      fields.push_back(field);
      records.push_back(fields);
      fields.clear();
      field.clear();
      afterQuote = false;
      ++i;
    } else if (c == '\r' || c == '\n') {
      fault = "a lone CR or LF at byte " + std::to_string(i);
    } else if (c == '"' && field.empty() && !afterQuote) {
      quoted = true;
    } else if (c == '"' || afterQuote) {
      fault = "a quote inside an unquoted field at byte " + std::to_string(i);
    } else {
      field += c;
    }
  }
  if (fault.empty() && (quoted || !field.empty() || !fields.empty())) {
    fault = "the last row does not end in CR LF";
  }
  return records;
}

inline CsvTable readCsv(const std::string& text) {
  CsvTable table;
  std::vector<std::vector<std::string>> records = splitRecords(text, table.fault);
  if (records.empty()) {
    if (table.fault.empty()) table.fault = "no header row";
    return table;
  }
  table.header = records.front();
  for (size_t r = 1; r < records.size(); ++r) {
    if (records[r].size() != table.header.size()) {
      table.fault = "row " + std::to_string(r) + " has " + std::to_string(records[r].size()) +
                    " fields, the header " + std::to_string(table.header.size());
      return table;
    }
    Row row;
    for (size_t f = 0; f < table.header.size(); ++f) row[table.header[f]] = records[r][f];
    table.rows.push_back(row);
  }
  return table;
}

// A plain decimal of the exports in hundredths ("-12.34" -> -1234); fails on any other form.
inline long long hundredths(const std::string& text) {
  const size_t point = text.find('.');
  EXPECT_TRUE(point != std::string::npos && point + 3 == text.size() && point > 0)
      << "not an amount with two places: \"" << text << "\"";
  if (point == std::string::npos) return 0;
  const bool negative = text[0] == '-';
  const long long whole = std::llabs(std::atoll(text.substr(0, point).c_str()));
  const long long cents = whole * 100 + std::atoll(text.substr(point + 1).c_str());
  return negative ? -cents : cents;
}

}  // namespace exporttest
