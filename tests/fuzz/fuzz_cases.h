// The cases the fuzz targets run on one input, as plain functions, so that the libFuzzer
// targets and the corpus test (every saved input, crashes found included, run under the
// sanitizers of the test build) share them. Each returns normally for every input: a refusal
// the interface documents is caught, anything else (a crash, an unexpected exception, a hang)
// is a finding.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace fuzzcases {

// The hand-over file parser, every typed value of what it read, and its rewrite.
void handover(std::span<const uint8_t> input);
// The key-script parser and its round trip through keyScriptText.
void keyScript(std::span<const uint8_t> input);
// Client look-up by number and by name, both client chains, every fee and cost chain with its
// lines, and the receivable balance's ledger walk, on an office built from the input.
void recordWalks(std::span<const uint8_t> input);
// qkcheck on an office built from the input.
void qkcheck(std::span<const uint8_t> input);

// The work files read back from the shared directory: the replacement journal's parser, the
// redo log's, a station's pending booking; the general-ledger files through qkcheck's checks;
// the report-file name resolved in the office.
void replacementJournal(std::span<const uint8_t> input);
void redoLog(std::span<const uint8_t> input);
void pendingBooking(std::span<const uint8_t> input);
void generalLedger(std::span<const uint8_t> input);
// The archive purge over fee and cost archives built from the input.
void archivePurge(std::span<const uint8_t> input);
void reportName(std::span<const uint8_t> input);

struct FuzzCase {
  std::string_view name;  // also the folder of its corpus
  void (*run)(std::span<const uint8_t>);
};

inline constexpr FuzzCase kFuzzCases[] = {
    {"handover", handover},
    {"key_script", keyScript},
    {"record_walks", recordWalks},
    {"qkcheck", qkcheck},
    {"replacement_journal", replacementJournal},
    {"redo_log", redoLog},
    {"pending_booking", pendingBooking},
    {"general_ledger", generalLedger},
    {"archive_purge", archivePurge},
    {"report_name", reportName},
};

}  // namespace fuzzcases
