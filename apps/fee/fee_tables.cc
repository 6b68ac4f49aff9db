/*
 * Opens the fee program's record files under one data path, each with its own record length;
 * neither method needs the other to have run first.
 */
#include "apps/fee/fee_tables.h"

#include "core/records/client_files.h"
#include "core/records/client_rates.h"
#include "core/records/file_catalogue.h"

namespace fee {

void FeeTables::openClientRates(std::string_view dataPath) {
  clientRates.open(records::dataFileName(dataPath, records::kClientRateFileName),
                   records::kClientRateRecordLength);
  // The count is read out of the file just opened, so the open has to come first.
  clientRateCount = records::clientRatesCount(clientRates);
}

void FeeTables::openCodeTables(std::string_view dataPath) {
  timekeepers.open(records::dataFileName(dataPath, records::kTimekeeperFileName),
                   records::kTimekeeperRecordLength);
  timekeeperKey.open(records::dataFileName(dataPath, records::kTimekeeperKeyFileName),
                     records::kTimekeeperKeyRecordLength);
  categories.open(records::dataFileName(dataPath, records::kCategoryFileName),
                  records::kCategoryRecordLength);
}

}  // namespace fee
