// How the work-in-process report fills its pages: no page runs past its length (lines moved by
// numbers that fill their fields included), none holds headings alone, none begins with a
// description line or inside a recap; on the small office with every page-break position swept,
// and on a large generated office, whose balances due agree with qkbal's as well.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/wipd/wip_report_fixture.h"

namespace wiptest {
namespace {

struct Page {
  std::vector<std::string> lines;  // from the "DATE:" line on
};

// The pages of a report given as its lines; a form feed begins a page.
std::vector<Page> pagesOf(const Lines& lines) {
  std::vector<Page> pages;
  for (std::string line : lines) {
    if (!line.empty() && line[0] == '\f') {
      pages.emplace_back();
      line.erase(0, 1);
    }
    if (pages.empty()) pages.emplace_back();
    if (!pages.back().lines.empty() || line.rfind("DATE:", 0) == 0) {
      pages.back().lines.push_back(line);
    }
  }
  return pages;
}

bool blank(const std::string& line) {
  return line.find_first_not_of(' ') == std::string::npos;
}

// What a partner would not want to see on the pages; empty when there is nothing.
std::vector<std::string> pageFaults(const std::vector<Page>& pages, size_t length) {
  std::vector<std::string> faults;
  for (size_t p = 0; p < pages.size(); ++p) {
    const std::vector<std::string>& lines = pages[p].lines;
    const std::string where = "page " + std::to_string(p + 1);
    // The trailing empty line of the file's last line end is no line of the page.
    size_t count = lines.size();
    while (count > 0 && p + 1 == pages.size() && lines[count - 1].empty()) --count;
    if (count > length) faults.push_back(where + ": " + std::to_string(count) + " lines");
    bool continued = false;
    size_t body = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      continued = continued || lines[i].find("(CONT.)") != std::string::npos;
      if (lines[i].rfind("  ----   -------", 0) == 0) {
        body = i + 1;
        break;
      }
    }
    if (!continued || body == 0) continue;
    size_t first = body;
    while (first < count && blank(lines[first])) ++first;
    if (first >= count) {
      faults.push_back(where + ": headings alone");
      continue;
    }
    const std::string& line = lines[body];
    const bool description = line.size() > 2 && line.rfind("  ", 0) == 0 && line[2] != ' ';
    const bool insideRecap = line.rfind("PREV BAL:", 0) == 0 || line.rfind("0/", 0) == 0 ||
                             line.rfind("BUDGET", 0) == 0 || line.rfind("OTHER WIP", 0) == 0;
    if (description || insideRecap) faults.push_back(where + " begins with: " + line);
  }
  return faults;
}

using WipPagesTest = WipReportTest;

TEST_F(WipPagesTest, EveryPageBreakPositionKeepsItsBlocksTogether) {
  // Bright's fees, each with two description lines and a rate of 1000.00 that fills its field
  // (one line more each): as their number grows, the page break moves through every kind of
  // line of the client, its recap with billing history and codes included.
  for (int n = 10; n <= 32; ++n) {
    SCOPED_TRACE(n);
    Client& bright = clients_[1];
    bright.fees.clear();
    for (int i = 0; i < n; ++i) {
      char date[8];
      std::snprintf(date, sizeof date, "01%02d26", 1 + i % 28);
      bright.fees.push_back({.timekeeper = "002",
                             .date = date,
                             .tcode = "  2",
                             .hours = 100,
                             .amount = 100000,
                             .rate = 100000,
                             .lines = {"FIRST LINE", "SECOND LINE"}});
    }
    writeOffice();
    const Lines got = report({.firstClient = "1001",
                              .lastClient = "1003",
                              .newPage = 'N',
                              .billingCodes = 'Y',
                              .history = 'Y'});
    const std::vector<Page> pages = pagesOf(got);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pageFaults(pages, 56), std::vector<std::string>{});
  }
}

// qkbal's balance due of a client, from its text output.
std::string qkbalDue(const std::string& dir, const std::string& client) {
  const std::string command =
      std::string(BUILD_BIN_DIR) + "/qkbal --data " + dir + " --client " + client + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  std::string out;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  pclose(pipe);
  std::smatch m;
  return std::regex_search(out, m, std::regex("BAL DUE:\\s+(-?[0-9.]+)")) ? m[1].str() : "";
}

class LargeOffice : public testsupport::TempDirTest {};

TEST_F(LargeOffice, TheNightlyReportOfTwoHundredClients) {
  const std::string bin = std::string(BUILD_BIN_DIR) + "/";
  ASSERT_EQ(std::system((bin + "qkseed --out " + dir_ +
                         " --clients 200 --fees 3000 --costs 1000 --ledger 800 --seed 7 --quiet")
                            .c_str()),
            0);
  ASSERT_EQ(std::system((bin + "QXWIPD --data " + dir_ + " --keys " + SOURCE_DIR +
                         "/docs/nightly-wip.keys --headless --no-chain > /dev/null")
                            .c_str()),
            0);
  std::istringstream in(contents("WIPNIGHT.TXT"));
  Lines lines;
  for (std::string line; std::getline(in, line, '\n');) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  const std::vector<Page> pages = pagesOf(lines);
  ASSERT_GT(pages.size(), 200u);
  EXPECT_EQ(pageFaults(pages, 56), std::vector<std::string>{});
  // Each client's BAL DUE, from its recap, against qkbal's.
  std::map<std::string, std::string> due;
  std::string client;
  const std::regex heading("^CLIENT: (.{12}). ");
  const std::regex balance("BAL DUE:\\s+(-?[0-9.]+)");
  for (const std::string& line : lines) {
    std::smatch m;
    if (line.find("(CONT.)") == std::string::npos && std::regex_search(line, m, heading)) {
      client = m[1].str().substr(m[1].str().find_first_not_of(' '));
    } else if (!client.empty() && std::regex_search(line, m, balance)) {
      due[client] = m[1].str();
    }
  }
  ASSERT_GT(due.size(), 150u);
  for (const auto& [number, amount] : due) {
    EXPECT_EQ(amount, qkbalDue(dir_, number)) << "client " << number;
  }
}

}  // namespace
}  // namespace wiptest
