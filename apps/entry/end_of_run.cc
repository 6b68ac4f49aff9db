/*
 * Winds up an entry run by cleaning up its files and leaving for the list program or the menu.
 * endEntryRun goes straight through: close, delete, choose the way out, and show a full-file
 * message through showFull where one applies. The counters in files are still consulted after the
 * files are closed.
 */
#include "apps/entry/end_of_run.h"

#include "apps/entry/screen_text.h"
#include "core/console/ok_prompt.h"
#include "core/records/file_catalogue.h"
#include "core/records/record_file.h"

namespace entry {
namespace {

constexpr int kFirstMessage = 300;
constexpr int kSecondMessage = 400;
constexpr int kOkPrompt = 700;
// The prompt is 25 characters long, so the answer follows it at 700 + 25.
constexpr int kOkAnswer = 725;
constexpr int kPreparingPosition = 530;
constexpr std::string_view kOkText = "ENTER 'OK' TO CONTINUE...";
constexpr std::string_view kPreparingList = "...PREPARING LIST...";

void showFull(console::Frame& frame, const std::string& first, const std::string& second) {
  frame.clearScreen();
  writeHighlight(frame, kFirstMessage, first);
  writeHighlight(frame, kSecondMessage, second);
  writeNormal(frame, kOkPrompt, kOkText);
  console::waitForOk(frame, kOkAnswer);
}

}  // namespace

void endEntryRun(console::Frame& frame, EntryFiles& files) {
  records::RecordFile::closeAll();
  records::removeFile(files.scanName);
  for (const std::string& name : files.workFiles) records::removeFile(name);
  // No else follows, so this relies on returnToMenu not coming back. A full data file is therefore
  // not reported when the verification list is empty.
  if (files.verificationEntries == 0) frame.returnToMenu();
  // When both files are full, just the verification message is shown.
  if (files.verificationFull()) {
    showFull(frame,
             "VERIFICATION FILE IS FULL -> " + std::to_string(records::kMaxVerificationEntries) +
                 " ENTRIES.",
             "NO MORE ENTRIES ALLOWED UNTIL LIST IS PRINTED OR DELETED.");
  } else if (files.dataFull()) {
    showFull(
        frame,
        "DATA FILE IS FULL -> " + std::to_string(records::kMaxTransactionRecords) + " ENTRIES.",
        "NO MORE ENTRIES ALLOWED UNTIL SOME ENTRIES ARE DELETED.");
  }
  frame.clearScreen();
  writeHighlight(frame, kPreparingPosition, kPreparingList);
  frame.startSiblingProgram(kVerificationListProgram);
}

}  // namespace entry
