// QXBUDPUR: the budget report and the archive purge of the suite.
#include "apps/budpur/budpur_program.h"
#include "core/console/program_main.h"

int main(int argc, char** argv) {
  return console::programMain(argc, argv, "QXBUDPUR", budpur::runBudpur);
}
