// QXEXP: the cost and payment entry program of the suite.
#include "apps/entry/entry_key_help.h"
#include "apps/exp/cost_entry.h"
#include "core/console/program_main.h"

int main(int argc, char** argv) {
  const console::KeyHelpScope help(entry::entryKeyHelp("COST/PAYMENT ENTRY"));
  return console::programMain(argc, argv, "QXEXP", cost::runCostEntry);
}
