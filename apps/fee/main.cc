// QXFEE: the fee entry program of the suite.
#include "apps/fee/fee_entry.h"
#include "core/console/program_main.h"

int main(int argc, char** argv) {
  return console::programMain(argc, argv, "QXFEE", fee::runFeeEntry);
}
