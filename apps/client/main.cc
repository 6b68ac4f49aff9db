/*
 * Starts the client maintenance run under the program name qxedclnt.
 */
#include "apps/client/client_maintenance.h"
#include "core/console/program_main.h"

int main(int argc, char** argv) {
  return console::programMain(argc, argv, "qxedclnt", clientmaint::runClientMaintenance);
}
