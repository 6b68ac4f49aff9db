// The two ways a run puts records in order give the same files: the order worked out in memory
// with the records gathered from maps of the old files, the external sort whose entries carry
// the records (taken off a local disk: the maps need the real file calls), and both in one run
// (the clients within the order's memory bound, the other files past it). On the messy office
// and on a seeded one with records of clients not on file and a client number held twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "apps/reorg/reorganize.h"
#include "core/records/client_record.h"
#include "core/records/fee_transaction.h"
#include "core/records/record_file.h"
#include "tests/reorg/messy_office.h"
#include "tests/support/forwarding_file_io.h"
#include "tests/support/shell_run.h"

namespace reorgtest {
namespace {

using Files = std::map<std::string, std::string>;

enum class Way { kInMemory, kExternalSort, kClientsInMemory };

// Every file under dir with its bytes.
Files filesOf(const std::string& dir) {
  Files files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    if (e.is_regular_file()) {
      files[std::filesystem::relative(e.path(), dir).string()] = testsupport::slurp(e.path());
    }
  }
  return files;
}

// Reorganizes a copy of the office in from the given way and gives the files it leaves.
Files reorganizedCopy(const std::string& from, const std::string& to, Way way) {
  std::filesystem::remove_all(to);
  std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
  reorg::ReorgRequest request;
  request.dataPath = to;
  request.stationSuffix = "01";
  request.stamp = "20270104-120000";
  if (way == Way::kClientsInMemory) {
    // Room for the client file's order while it is read, none for a fee file as large.
    request.orderBound =
        std::filesystem::file_size(to + "qkclient.dta") / records::kClientRecordLength * 24;
  }
  records::ForwardingFileIo unmapped;
  if (way == Way::kExternalSort) records::setFileIo(&unmapped);
  reorg::SilentProgress quiet;
  reorg::reorganize(request, quiet);
  records::setFileIo(nullptr);
  return filesOf(to);
}

void expectSameFiles(const Files& want, const Files& got, const std::string& way) {
  for (const auto& [name, bytes] : want) {
    const auto other = got.find(name);
    EXPECT_TRUE(other != got.end() && other->second == bytes) << name << " differs " << way;
  }
  EXPECT_EQ(want.size(), got.size()) << way;
}

class ReorgOrder : public MessyOffice {
 protected:
  void expectEveryWayTheSame(const std::string& office) {
    const Files inMemory = reorganizedCopy(office, path("memory/"), Way::kInMemory);
    ASSERT_TRUE(inMemory.count("qkfee.dta"));
    expectSameFiles(inMemory, reorganizedCopy(office, path("sorted/"), Way::kExternalSort),
                    "through the external sort");
    expectSameFiles(inMemory, reorganizedCopy(office, path("mixed/"), Way::kClientsInMemory),
                    "with the clients in memory and the rest sorted");
  }
};

TEST_F(ReorgOrder, TheMessyOfficeComesOutTheSameEveryWay) {
  std::filesystem::create_directory(path("office"));
  for (const auto& e : std::filesystem::directory_iterator(dir_)) {
    if (e.is_regular_file()) std::filesystem::copy(e.path(), path("office/"));
  }
  expectEveryWayTheSame(path("office/"));
}

TEST_F(ReorgOrder, ASeededOfficeWithRecordsOfNoClientComesOutTheSameEveryWay) {
  const std::string office = path("seeded/");
  ASSERT_EQ(testsupport::runShell(std::string(BUILD_BIN_DIR) + "/qkseed --quiet --out " + office +
                                      " --clients 200 --fees 5000 --costs 1500 --ledger 800",
                                  dir_)
                .status,
            0);
  {
    // Fees of numbers no client has, below, between and above the clients, several to a number;
    // the second client given the first one's number.
    records::RecordFile fees, clients;
    fees.open(office + "qkfee.dta", records::kFeeRecordLength);
    const double numbers[] = {1, 3, 2, 1, 999999999998.0, 999999999999.0, 3};
    for (size_t k = 0; k < std::size(numbers); ++k) {
      const uint64_t r = 1 + 37 * k;
      fees.read(r);
      records::FeeTransactionView(fees.buffer()).setClientNumber(numbers[k]);
      fees.write(r);
    }
    clients.open(office + "qkclient.dta", records::kClientRecordLength);
    clients.read(1);
    const double first = records::ClientRecordView(clients.buffer()).clientNumber();
    clients.read(2);
    records::ClientRecordView(clients.buffer()).setClientNumber(first);
    clients.write(2);
  }
  records::RecordFile::closeAll();
  expectEveryWayTheSame(office);
  const Files after = filesOf(path("memory/"));
  EXPECT_NE(after.at("qkreject/20270104-120000/rejected.txt").find("also held by record"),
            std::string::npos);
}

}  // namespace
}  // namespace reorgtest
