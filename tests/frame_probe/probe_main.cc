// qxprobe: the smallest program of the suite's frame. It opens the client file of its data
// directory, shows its program option and waits for a key: "S" starts itself again as a sibling
// with the option raised by one, "Q" leaves to the operating system, any other key returns to the
// menu.
#include "core/console/program_main.h"
#include "core/records/file_catalogue.h"
#include "core/records/record_file.h"

namespace {

constexpr int kOpenClientFile = 12;

void probe(console::Frame& frame) {
  records::RecordFile clients;
  clients.open(frame.dataFile("qkclient.dta"), records::kClientRecordLength, kOpenClientFile);
  frame.clearScreen();
  frame.positionCursor(1000);
  frame.selectHighlight();
  frame.write("PROBE OPTION " + std::to_string(frame.handover().programOption()));
  frame.selectNormal();
  console::Key key = frame.console().readKey();
  if (key.code == 'S') {
    frame.handover().setProgramOption(frame.handover().programOption() + 1);
    frame.startSiblingProgram("QXPROBE");
  }
  if (key.code == 'Q') frame.leaveToSystem();
  frame.returnToMenu();
}

}  // namespace

int main(int argc, char** argv) {
  return console::programMain(argc, argv, "qxprobe", probe);
}
