// QXFEE: the fee entry program of the suite.
#include "apps/entry/entry_key_help.h"
#include "apps/fee/fee_entry.h"
#include "core/console/program_main.h"

int main(int argc, char** argv) {
  const console::KeyHelpScope help(entry::entryKeyHelp("FEE ENTRY"));
  return console::programMain(argc, argv, "QXFEE", fee::runFeeEntry);
}
