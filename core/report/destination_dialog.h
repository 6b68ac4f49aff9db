// The dialog that asks where a report goes, on one row of the report's selection screen:
// "DISPLAY, PRINT OR SAVE TO A FILE? (D/P/S):", then for a file its name (checked by opening it)
// and the form-feed, display and heading questions, or for the screen and the printer the page
// mode, ending with a summary of the answers on that row.
#pragma once

#include <string>
#include <string_view>

#include "core/report/report_sink.h"

namespace report {

inline constexpr std::string_view kDestinationQuestion =
    "DISPLAY, PRINT OR SAVE TO A FILE? (D/P/S):";
inline constexpr std::string_view kFileNameQuestion = "PATH & FILENAME: ";
inline constexpr std::string_view kFormFeedQuestion = "FORM FEED? (Y/N):";
inline constexpr std::string_view kDisplayQuestion = "DISPLAY? (Y/N):";
inline constexpr std::string_view kHeadingsQuestion = "HEADINGS? (Y/N):";
inline constexpr std::string_view kPageModeQuestion = "CONTINUOUS OR SINGLE PAGES? (C/S):";
inline constexpr std::string_view kPrepareText = "< PREPARE THE PRINTER >";
inline constexpr std::string_view kInvalidPathText = "INVALID FILE PATH";
inline constexpr int kInvalidPathPosition = 2332;
inline constexpr int kFileNameWidth = 40;

// Runs the dialog at position (a ScreenPos; the reports use 400) and leaves the answers in the
// sink. Returns with escapeRequested set when the escape key was pressed at the first question.
void chooseReportDestination(ReportSink& sink, int position);

// The name typed for a file: raised to upper case and cut at its first blank.
std::string typedReportFileName(std::string_view typed);

// True when the file prefix + name can be opened for reading and writing (the file is created
// when missing); nothing is reported to the error trap.
bool reportFileUsable(const std::string& path);

}  // namespace report
