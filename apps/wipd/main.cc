// QXWIPD: the detail work-in-process report of the suite.
#include "apps/wipd/wip_program.h"
#include "core/console/program_main.h"

int main(int argc, char** argv) {
  return console::programMain(argc, argv, "QXWIPD", wipd::runWipReport);
}
