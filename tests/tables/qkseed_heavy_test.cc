// qkseed at the size of a large office: 100 000 clients, 2 000 000 fees, 1 000 000 costs and
// 500 000 ledger records, checked by qkcheck.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tables_test {
namespace {

TEST(QkseedHeavy, LargeOfficePassesQkcheck) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("qkseed_heavy_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const std::string bin = BUILD_BIN_DIR;
  const std::string seed = bin + "/qkseed --out " + dir.string() +
                           " --clients 100000 --fees 2000000 --costs 1000000 --ledger 500000";
  // std::system gives the raw wait status, and 0 there means that the shell ended normally with
  // exit code 0, so a crash of the tool fails here too.
  EXPECT_EQ(std::system(seed.c_str()), 0);
  EXPECT_EQ(std::filesystem::file_size(dir / "qkfee.dta"), 2000000u * 74);
  EXPECT_EQ(std::filesystem::file_size(dir / "qkexp.dta"), 1000000u * 65);
  // The ledger file holds one record more than --ledger asks for, so 500 001 records of 234 bytes;
  // the other three files measured here are exactly count times record length.
  EXPECT_EQ(std::filesystem::file_size(dir / "qkledger.dta"), 500001u * 234);
  EXPECT_EQ(std::filesystem::file_size(dir / "qkclient.dta"), 100000u * 710);
  // Without this stop a missing qkcheck would look like a failed check of the data.
  ASSERT_TRUE(std::filesystem::exists(bin + "/qkcheck")) << "qkcheck is not built";
  EXPECT_EQ(std::system((bin + "/qkcheck " + dir.string() + " > /dev/null").c_str()), 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tables_test
