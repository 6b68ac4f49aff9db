// The lines the detail sections are made of: the detail line of a fee and of a cost or payment,
// the rules above totals, and the total lines with hours and amount or a write-up and
// write-down. None of them ends the detail line (its description follows); the others do.
#pragma once

#include <string>

#include "core/records/cost_transaction.h"
#include "core/records/fee_transaction.h"
#include "core/report/report_sink.h"

namespace wipd {

// Date, timekeeper with initials, category, source, status and tax code, bill and rate codes,
// transaction code, reference, rate, hours, amount and "PROGRESS" or the write-up/down.
void writeFeeLine(report::ReportSink& sink, const records::FeeTransactionView& fee,
                  const std::string& initials, int reference, double writeUpDown);
// The same columns for an expense or advance: no timekeeper, category, rate or hours.
void writeCostLine(report::ReportSink& sink, const records::CostTransactionView& cost,
                   int reference, double writeUpDown);
// A payment: date, source, status and tax code, code, reference, the statement it applies to
// and the amount.
void writePaymentLine(report::ReportSink& sink, const records::CostTransactionView& payment,
                      int reference);

// The lines a detail line takes below its own, one for each number that fills its field.
int feeLineExtra(const records::FeeTransactionView& fee, double writeUpDown);
int costLineExtra(const records::CostTransactionView& cost, double writeUpDown);
int paymentLineExtra(const records::CostTransactionView& payment);

// "-----", "--------" and "------" at 54, 62 and 74 over hours, amount and write-up/down.
void writeFeeRule(report::ReportSink& sink);
// "--------" at 62 over a cost amount.
void writeAmountRule(report::ReportSink& sink);
// label at 1, hours 7.2 at 52 and amount 11.2 at 59.
void writeHoursAmount(report::ReportSink& sink, const std::string& label, double hours,
                      double amount);
// label at 1 and amount 11.2 at 59.
void writeAmount(report::ReportSink& sink, const std::string& label, double amount, int column = 1);
// "TOTAL " + word + " WRITE UP" and "... WRITE DOWN" at 20 with 10.2 at 70, each when not zero.
void writeWriteUpDown(report::ReportSink& sink, const std::string& word, double writeUp,
                      double writeDown);
// The lines the three above print, numbers that fill their fields included.
int hoursAmountLines(double hours, double amount);
int amountLines(double amount);
int writeUpDownLines(double writeUp, double writeDown);

}  // namespace wipd
