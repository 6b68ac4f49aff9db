// The two ways a run puts records in order give the same files: the order worked out in memory
// with the records gathered from maps of the old files, the external sort whose entries carry
// the records (taken off a local disk: the maps need the real file calls), and both in one run
// (the clients within the order's memory bound, the other files past it). On the messy office
// and on a seeded one with records of clients not on file and a client number held twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "apps/reorg/ordered_records.h"
#include "apps/reorg/reorganize.h"
#include "apps/reorg/sort_entry.h"
#include "core/records/client_record.h"
#include "core/records/error_sink.h"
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

// Five fees of clients 1 to 5 in record order, gathered in that order; change (given the open
// file) alters the file before or between the gathered records.
int gatherError(const std::string& name, uint64_t changedAfter,
                const std::function<void(records::RecordFile&)>& change) {
  auto old = std::make_unique<records::RecordFile>();
  old->open(name, records::kFeeRecordLength);
  for (uint64_t r = 1; r <= 5; ++r) {
    records::blankFill(old->buffer());
    records::FeeTransactionView(old->buffer()).setClientNumber(static_cast<double>(r));
    old->write(r);
  }
  old->mapForWalk();
  records::RecordFile& file = *old;
  std::vector<uint8_t> entry(reorg::kSortKeyWidth + records::kFeeRecordLength);
  try {
    if (changedAfter == 0) change(file);
    auto gathered = reorg::gatheredRecords(std::move(old), 5, {1, 2, 3, 4, 5}, 0, nullptr, nullptr);
    for (uint64_t k = 1; gathered->next(entry); ++k) {
      if (k == changedAfter) change(file);
    }
  } catch (const records::IoError& e) {
    return e.errorNumber();
  }
  return 0;
}

TEST_F(ReorgOrder, AnOldFileChangedUnderTheGatherStopsTheRunAsDamaged) {
  const auto shorten = [&](records::RecordFile&) {
    std::filesystem::resize_file(path("fees.dta"), 3 * records::kFeeRecordLength);
  };
  const auto renumber = [](records::RecordFile& f) {
    f.read(4);
    records::FeeTransactionView(f.buffer()).setClientNumber(1);
    f.write(4);
  };
  EXPECT_EQ(gatherError(path("fees.dta"), 0, shorten), records::kErrBadRecordNumber);
  EXPECT_EQ(gatherError(path("fees.dta"), 4, shorten), records::kErrBadRecordNumber);
  EXPECT_EQ(gatherError(path("fees.dta"), 2, renumber), records::kErrBadRecordNumber);
  EXPECT_EQ(gatherError(path("fees.dta"), 5, renumber), 0);  // read before it changed
}

}  // namespace
}  // namespace reorgtest
