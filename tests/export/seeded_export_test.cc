// A seeded office of 200 clients: the work-in-process rows of every client, summed by what they
// count as, give the totals of the nightly work-in-process report, and every aging row equals
// what qkbal computes for that client.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "tests/export/export_run.h"
#include "tests/support/temp_dir.h"

namespace exporttest {
namespace {

class SeededExport : public testsupport::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    const testsupport::ShellOutcome seeded = testsupport::runShell(
        bin("qkseed") + " --out " + path("office") +
            " --clients 200 --fees 3000 --costs 2000 --ledger 1500 --seed 27 --quiet",
        dir_);
    ASSERT_EQ(seeded.status, 0) << seeded.err;
    handover_ = path("office/handover.txt");
  }

  // The report file's lines, form feeds kept at the start of their line.
  std::vector<std::string> nightlyReport() const {
    const testsupport::ShellOutcome run =
        testsupport::runShell(bin("QXWIPD") + " --handover " + handover_ + " --keys " + SOURCE_DIR +
                                  "/docs/nightly-wip.keys --headless --no-chain",
                              dir_);
    EXPECT_EQ(run.status, 0) << run.err;
    std::istringstream in(contents("office/WIPNIGHT.TXT"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }

  std::string handover_;
};

TEST_F(SeededExport, WipRowsAddUpToTheReportAndAgingRowsEqualQkbal) {
  const testsupport::ShellOutcome wip =
      qkexport("wip --quiet --handover " + handover_ + " --out " + path("wip.csv"), dir_);
  ASSERT_EQ(wip.status, 0) << wip.err;
  const CsvTable rows = exported(contents("wip.csv"));
  const CsvTable totals =
      exported(qkexport("wip --totals --quiet --handover " + handover_, dir_).out);
  ASSERT_GT(totals.rows.size(), 100u);

  // The detail rows summed by section and what they count as give the totals row.
  std::map<std::string, std::map<std::string, long long>> summed;
  for (const Row& r : rows.rows) {
    std::map<std::string, long long>& s = summed[r.at("client")];
    const std::string& section = r.at("section");
    const std::string& as = r.at("counts_as");
    const long long amount = hundredths(r.at("amount"));
    if (section == "fee") {
      const std::string prefix = as == "billable"       ? "billable_fee"
                                 : as == "non_billable" ? "non_billable_fee"
                                 : as == "credit"       ? "fee_credit"
                                                        : "progress_fee";
      s[prefix + "s"] += amount;
      if (as != "progress") s[prefix + "_hours"] += hundredths(r.at("hours"));
      const long long upDown = hundredths(r.at("write_up_down"));
      s[upDown < 0 ? "fee_write_down" : "fee_write_up"] += upDown;
    } else if (section == "payment") {
      s[as == "payment" ? "payments" : "held_payments"] += amount;
    } else {
      const std::string prefix = as == "billable"       ? ""
                                 : as == "non_billable" ? "non_billable_"
                                                        : "";
      const std::string name = section == "expense" ? "expense" : "advance";
      s[as == "credit" ? name + "_credits" : prefix + name + "s"] += amount;
      const long long upDown = hundredths(r.at("write_up_down"));
      s[name + (upDown < 0 ? "_write_down" : "_write_up")] += upDown;
    }
  }
  for (const Row& t : totals.rows) {
    SCOPED_TRACE("client " + t.at("client"));
    for (const auto& [column, value] : t) {
      if (column == "client" || column == "client_name") continue;
      EXPECT_EQ(hundredths(value), summed[t.at("client")][column]) << column;
    }
  }
  EXPECT_EQ(summed.size(), totals.rows.size());

  // The totals rows against the report's printed figures.
  const ReportFigures report = reportFigures(nightlyReport());
  ASSERT_GT(report.size(), 100u);
  expectTotalsAgree(totals, report);

  // Every client's aging row against qkbal, aged at the office's date.
  const testsupport::ShellOutcome aging = qkexport("aging --quiet --handover " + handover_, dir_);
  ASSERT_EQ(aging.status, 0) << aging.err;
  const CsvTable balances = exported(aging.out);
  ASSERT_EQ(balances.rows.size(),
            exported(qkexport("clients --quiet --handover " + handover_, dir_).out).rows.size());
  const std::string iso = balances.rows.front().at("aged_at");
  const std::string mmddyy = iso.substr(5, 2) + iso.substr(8, 2) + iso.substr(2, 2);
  expectAgingEqualsQkbal(balances, handover_, mmddyy, dir_);
}

}  // namespace
}  // namespace exporttest
