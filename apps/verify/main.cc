/*
 * Starts the verification list program under the name qxverwrt, holding its key help for the whole
 * run.
 */
#include "apps/verify/verification_list.h"
#include "core/console/key_help.h"
#include "core/console/program_main.h"

int main(int argc, char** argv) {
  const console::KeyHelpScope help(
      {"VERIFICATION LIST", {"ANSWER THE QUESTIONS OF THE REPORT; ANY KEY AT THE END GOES ON"}});
  return console::programMain(argc, argv, "qxverwrt", verify::runVerificationList);
}
