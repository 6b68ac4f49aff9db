/*
 * Runs client maintenance under the program name qxedclnt, with a key help object that lives until
 * programMain returns.
 */
#include "apps/client/client_maintenance.h"
#include "core/console/key_help.h"
#include "core/console/program_main.h"

int main(int argc, char** argv) {
  const console::KeyHelpScope help(
      {"CLIENT MAINTENANCE",
       {"EACH FIELD: THE VALUE, ENTER; ESC: BACK TO THE PROGRAM THAT STARTED IT"}});
  return console::programMain(argc, argv, "qxedclnt", client::runClientMaintenance);
}
