/*
 * Runs the built qkbal program as a separate process against data files in the fixture's
 * directory, and checks its exit status and standard output. A test adds its statements and costs
 * first, then calls writeFiles and writeClientFiles, since the client record's links depend on
 * what was added, and only then starts the tool. The statuses expected here are 0 for a balance, 1
 * for an unknown client or damaged data, and 64 for a bad command line or handover file.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>

#include "tests/support/ledger_fixture.h"

namespace receivable {
namespace {

struct ToolRun {
  int status = -1;
  std::string out;
};

// Hands the command to the shell as it stands, so args must already be fit for it, with no blanks
// inside a path. Standard error is dropped. A status of -1 means that the pipe could not be opened
// or the shell did not exit normally, which matches no status the tests expect.
ToolRun runQkbal(const std::string& args) {
  const std::string command = std::string(BUILD_BIN_DIR) + "/qkbal " + args + " 2>/dev/null";
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char chunk[4096];
  // The output is read to its end before pclose, because closing the pipe early could break off a
  // tool that is still writing.
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) run.out.append(chunk, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class Qkbal : public LedgerFixture {
 protected:
  // One client, 1001, at record 1 of the master, with its ledger and cost chains from record 2
  // and record 1; payment application order 1.
  void writeClientFiles() {
    std::string client(710, ' ');
    putDouble(client, 0, kClient);
    putText(client, 411, "  1");
    // These number fields must not keep the blanks the record was filled with. Offsets 632 and 674
    // lie inside the two cleared ranges, which is why the chain starts are set only afterwards.
    for (size_t offset = 584; offset < 648; offset += 8) putDouble(client, offset, 0);
    for (size_t offset = 658; offset < 690; offset += 8) putDouble(client, offset, 0);
    putDouble(client, 632, costs_.empty() ? 0 : 1);
    // The ledger chain starts at record 2, after the count record; the cost file has no such
    // header and starts at 1. A link of 0 says there is no chain.
    putDouble(client, 674, ledger_.empty() ? 0 : 2);
    putText(client, 530, "0 010");
    putDouble(client, 702, 0);
    std::ofstream(path("qkclient.dta"), std::ios::binary) << client;

    std::string key(256, ' ');
    putText(key, 0, rightNumber(1, 8));
    putText(key, 8, rightNumber(1, 8));
    std::string entries(256, ' ');
    putDouble(entries, 0, kClient);
    putDouble(entries, 8, 1);
    std::ofstream(path("qkclient.key"), std::ios::binary) << key + entries;
    std::string names(256, ' ');
    putText(names, 0, rightNumber(0, 8));
    std::ofstream(path("qkname.key"), std::ios::binary) << names;
  }
};

TEST_F(Qkbal, PrintsTheAgedBalanceAsJsonAndText) {
  add(Stmt{.date = "061426", .number = 1, .fees = 100000, .expenses = 2000, .finChg = 150});
  add(Stmt{.date = "121626", .number = 2, .fees = 5000, .advances = 700});
  addCost(Cost{.date = "122026", .type = '1', .amount = 1150});
  writeFiles();
  writeClientFiles();

  ToolRun json = runQkbal("--data " + dir_ + " --client 1001 --date 123126 --json");
  ASSERT_EQ(json.status, 0);
  // The regular payment takes the older statement's finance charge, then 1000 of its expenses.
  EXPECT_NE(json.out.find("\"aging\": [[5000, 0, 700, 0], [0, 0, 0, 0], [0, 0, 0, 0], "
                          "[0, 0, 0, 0], [0, 0, 0, 0], [100000, 1000, 0, 0]]"),
            std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find("\"agingRows\": [\"0-30\", \"31-60\", \"61-90\", \"91-120\", "
                          "\"121-150\", \"OVER 150\"], \"agingColumns\": [\"fees\", "
                          "\"expenses\", \"advances\", \"finChg\"], \"amountUnit\": \"cents\""),
            std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find("\"remainders\": {\"regular\": 0, \"fee\": 0, \"expense\": 0, "
                          "\"advance\": 0}"),
            std::string::npos)
      << json.out;
  // In cents: fees 100000 + 5000, costs 1000 + 700. The total equals the 107850 open less the
  // payment of 1150.
  EXPECT_NE(json.out.find("\"fees\": 105000, \"costs\": 1700, \"finChg\": 0, \"balDue\": 106700"),
            std::string::npos)
      << json.out;
  EXPECT_FALSE(std::filesystem::exists(path("qkledg01.dta")));  // the tool's own work file

  ToolRun text = runQkbal("--data " + dir_ + " --client 1001 --date 123126");
  ASSERT_EQ(text.status, 0);
  EXPECT_NE(text.out.find("0-30"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("OVER 150"), std::string::npos) << text.out;
  const size_t balDue = text.out.find("BAL DUE:");
  ASSERT_NE(balDue, std::string::npos) << text.out;
  const std::string balDueLine = text.out.substr(balDue, text.out.find('\n', balDue) - balDue);
  EXPECT_EQ(balDueLine.substr(balDueLine.find_last_of(' ') + 1), "1067.00");
  EXPECT_NE(text.out.find("BILLABLE HOURS"), std::string::npos);
}

TEST_F(Qkbal, TakesAgingLimitsAndStationFromTheHandoverFile) {
  add(Stmt{.date = "111626", .number = 1, .fees = 10000, .feeTax = 600});  // 45 days old
  writeFiles();
  writeClientFiles();
  // With 60 as the first limit, 45 days falls in period 1, where a limit of 30 would put it in
  // period 2; the cell holds fees and tax, 10000 + 600. The command gives no --data, so the
  // directory has to come from dataPath.
  std::ofstream(path("handover.txt"))
      << "1 stationNumber = 3\n21 dataPath = " << dir_
      << "\n38 agingLimits = 0,60,90,0,0,0\n40 salesTaxRates = 0,0.05,0.06,0,0,0,0,0,0,0\n";
  ToolRun json =
      runQkbal("--handover " + path("handover.txt") + " --client 1001 --date 123126 --json");
  ASSERT_EQ(json.status, 0);
  EXPECT_NE(json.out.find("\"aging\": [[10600, 0, 0, 0], [0, 0, 0, 0]"), std::string::npos)
      << json.out;
  EXPECT_FALSE(std::filesystem::exists(path("qkledg03.dta")));
  // The office is only read: a work file the station already has stays as it was.
  std::ofstream(path("qkledg03.dta"), std::ios::binary) << std::string(234, ' ');
  ASSERT_EQ(runQkbal("--handover " + path("handover.txt") + " --client 1001").status, 0);
  EXPECT_EQ(contents("qkledg03.dta"), std::string(234, ' '));

  std::ofstream(path("bad.txt")) << "21 dataPath = " << dir_ << "\n38 agingLimits\n";
  EXPECT_EQ(runQkbal("--handover " + path("bad.txt") + " --client 1001").status, 64);
}

// A negative link in the cost chain is damage, never a chain that ends early and drops the
// payment after it from the balance; so is a payment amount whose exponent byte is 0xFF, never
// a payment of 1.7e38.
TEST_F(Qkbal, DamagedCostChainsAreDamageNotABalance) {
  // Empty bytes select the link case, which writes a number; otherwise bytes replace part of the
  // record. The amount starts at 20, and its last byte, at 27, holds the exponent.
  struct Case {
    const char* what;
    size_t offset;  // in cost 1
    std::string bytes;
  } cases[] = {
      {"a negative link", 30, std::string()},
      {"an amount of exponent FF", 20 + 7, std::string(1, '\xFF')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    costs_.clear();
    ledger_.clear();
    add(Stmt{.date = "121626", .number = 1, .fees = 5000});
    addCost(Cost{.date = "122026", .type = '1', .amount = 1000});
    addCost(Cost{.date = "122126", .type = '1', .amount = 1500});
    writeFiles();
    writeClientFiles();
    std::string costs = contents("qkexp.dta");
    if (c.bytes.empty()) {
      putDouble(costs, c.offset, -2);  // cost 1's nextTrans
    } else {
      costs.replace(c.offset, c.bytes.size(), c.bytes);
    }
    std::ofstream(path("qkexp.dta"), std::ios::binary) << costs;
    const ToolRun run = runQkbal("--data " + dir_ + " --client 1001 --date 123126 --json");
    // Nothing may reach standard output, so a caller cannot take part of a result for a balance.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(Qkbal, RefusesUnknownClientsAndBadCommandLines) {
  writeFiles();
  writeClientFiles();
  EXPECT_EQ(runQkbal("--data " + dir_ + " --client 77").status, 1);
  EXPECT_EQ(runQkbal("--data " + dir_).status, 64);
  EXPECT_EQ(runQkbal("--data " + dir_ + " --client 1001 --date 133126").status, 64);
  EXPECT_EQ(runQkbal("--client 1001 --bogus").status, 64);
  // The same files with a good command line give 0, so the refusals above come from the arguments.
  EXPECT_EQ(runQkbal("--data " + dir_ + " --client 1001 --date 123126").status, 0);
}

}  // namespace
}  // namespace receivable
