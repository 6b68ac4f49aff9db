// QXREORG: the reorganization of the data files and the clearing of productivity totals.
#include "apps/reorg/reorg_program.h"
#include "core/console/program_main.h"

int main(int argc, char** argv) {
  return console::programMain(argc, argv, "QXREORG", reorg::runReorgProgram);
}
