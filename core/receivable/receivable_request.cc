/*
 * Gathers a client's and the office's values into a balance request, and converts dates between
 * entry and sorting form. Fields that requestForClient does not set keep the struct's defaults, so
 * a caller wanting a cut-off changes the returned request.
 */
#include "core/receivable/receivable_request.h"

namespace receivable {

ReceivableRequest requestForClient(const records::ClientRecordView& client,
                                   const OfficeSettings& office, const std::string& agingDate) {
  ReceivableRequest request;
  request.clientNumber = client.clientNumber();
  request.firstLedger = client.firstLedger();
  request.firstCost = client.firstCost();
  request.feeTaxCode = client.billingCodeFT();
  request.expenseTaxCode = client.billingCodeET();
  request.applicationOrder = client.billingCodeAM();
  request.advanceTaxCode = client.billingCodeAT();
  request.agingDate = agingDate;
  request.agingLimits = office.agingLimits;
  request.salesTaxRates = office.salesTaxRates;
  return request;
}

std::string sortingForm(const std::string& mmddyy) {
  std::string date = mmddyy;
  // Padding to six characters keeps substr from throwing on a short or empty date. For example,
  // 031599 becomes 990315.
  date.resize(6, ' ');
  return date.substr(4, 2) + date.substr(0, 2) + date.substr(2, 2);
}

std::string entryForm(const std::string& yymmdd) {
  std::string date = yymmdd;
  date.resize(6, ' ');
  return date.substr(2, 2) + date.substr(4, 2) + date.substr(0, 2);
}

}  // namespace receivable
