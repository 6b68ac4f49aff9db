// QXBUDPUR: the budget report and the archive purge of the suite.
#include "apps/budpur/budpur_program.h"
#include "core/console/program_main.h"
#include "core/report/report_key_help.h"

int main(int argc, char** argv) {
  const console::KeyHelpScope help(report::reportKeyHelp("BUDGET REPORT AND ARCHIVE PURGE"));
  return console::programMain(argc, argv, "QXBUDPUR", budpur::runBudpur);
}
