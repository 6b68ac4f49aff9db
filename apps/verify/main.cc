/*
 * Hands the arguments and the verification list run to the console wrapper, whose result becomes
 * the exit status.
 */
#include "apps/verify/verification_list.h"
#include "core/console/program_main.h"

int main(int argc, char** argv) {
  return console::programMain(argc, argv, "qxverwrt", verifylist::runVerificationList);
}
