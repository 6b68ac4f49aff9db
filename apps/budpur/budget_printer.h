// The printed budget report: the page heading with the timekeeper line and the column heads, and
// one block per client (the client line; billed, work-in-process and total figures, each with its
// percentages of the budget). Every line is preceded by the escape test and the page room test.
#pragma once

#include <string>
#include <vector>

#include "apps/budpur/budget_figures.h"
#include "apps/budpur/budget_files.h"
#include "apps/budpur/budget_options.h"
#include "apps/report/report_pages.h"
#include "core/report/report_sink.h"

namespace budpur {

class BudgetPrinter {
 public:
  BudgetPrinter(report::ReportSink& sink, const BudgetOptions& options, BudgetFiles& files);

  // The pages of timekeeper t start.
  void beginGroup(int t);
  // Tests the escape key; true once the report was stopped.
  bool stopRequested();
  // Prints the block of a client with a budget; false when the report was stopped.
  bool printClient(const records::ClientRecordView& client);
  // The end of t's pages: a form feed and the normal printer codes when pages were printed.
  void endGroup();
  bool printedAny() const { return printed_; }

 private:
  void heading();
  // The room test before a line; false when the report was stopped.
  bool line();
  bool clientLine(const records::ClientRecordView& client);
  // A number of a line: its column, value and format.
  struct Cell {
    int column;
    double value;
    double format;
  };
  struct Row {
    const char* label;
    std::vector<Cell> cells;
  };
  // Hours, fees, expenses, advances and their total in the columns of the heads; the same as
  // percentages of the budget; the totals with the two budgets.
  static std::vector<Cell> amountCells(double hours, double fees, double expenses, double advances);
  static std::vector<Cell> percentCells(double hours, double fees, double expenses, double advances,
                                        const BudgetFigures& f);
  static std::vector<Cell> totalCells(const BudgetFigures& f);
  // The lines under the client line.
  static std::vector<Row> blockRows(const BudgetFigures& f);
  bool printRow(const Row& row);

  report::ReportSink& sink_;
  const BudgetOptions& options_;
  BudgetFiles& files_;
  clientreport::ReportPages pages_;
  std::string title_;
  int timekeeper_ = 0;
  bool printed_ = false;
};

}  // namespace budpur
