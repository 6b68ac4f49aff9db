// QXEXP: the cost and payment entry program of the suite.
#include "apps/exp/cost_entry.h"
#include "core/console/program_main.h"

int main(int argc, char** argv) {
  return console::programMain(argc, argv, "QXEXP", cost::runCostEntry);
}
