// QXWIPD: the detail work-in-process report of the suite.
#include "apps/wipd/wip_program.h"
#include "core/console/program_main.h"
#include "core/report/report_key_help.h"

int main(int argc, char** argv) {
  const console::KeyHelpScope help(report::reportKeyHelp("WORK-IN-PROCESS REPORT"));
  return console::programMain(argc, argv, "QXWIPD", wipd::runWipReport);
}
