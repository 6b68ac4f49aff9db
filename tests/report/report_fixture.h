// A report sink on a virtual console for the report tests: the hand-over values of a data
// directory of the test's own, verbs to feed keys and read a stretch of the screen at a
// ScreenPos, and the bytes of the report file.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/console/frame.h"
#include "core/console/virtual_console.h"
#include "core/report/report_sink.h"
#include "tests/support/temp_dir.h"

namespace report {

class ReportFixture : public testsupport::TempDirTest {
 protected:
  static constexpr int kHighlight = 15;
  static constexpr int kNormal = 7;

  void SetUp() override {
    TempDirTest::SetUp();
    start(console::HandoverValues::standaloneDefaults(dir_));
  }

  // A fresh frame and sink on these values (the station suffix is fixed when a frame starts).
  void start(console::HandoverValues values) {
    sink_.reset();
    frame_ = std::make_unique<console::Frame>(screen_, std::move(values));
    sink_ = std::make_unique<ReportSink>(*frame_);
  }

  void setValue(int entry, const std::string& value) { frame_->handover().setText(entry, value); }

  // Answers for a file in the test's directory.
  void toFile(bool formFeeds, bool display = false, bool headings = true,
              const std::string& pageMode = "C") {
    ReportAnswers answers = sink_->answers();
    answers.reportDestination = "S";
    answers.formFeeds = formFeeds;
    answers.displayWhilePrinting = display;
    answers.printHeadings = headings;
    answers.pageMode = pageMode;
    answers.reportFileName = "OUT.TXT";
    answers.filePrefix = dir_;
    sink_->setAnswers(answers);
  }

  // The report file as the sink wrote it, after closing it.
  std::string reportBytes() {
    sink_->closeReportOutput();
    return contents("OUT.TXT");
  }

  void feed(const std::string& keys) { screen_.feedKeys(keys); }

  // The width characters of the screen from ScreenPos pos on.
  std::string at(int pos, int width) const {
    return screen_.rowText(pos / 100).substr(pos % 100, width);
  }
  int colourAt(int pos) const { return screen_.colourAt(pos / 100, pos % 100 + 1); }

  console::VirtualConsole screen_;
  std::unique_ptr<console::Frame> frame_;
  std::unique_ptr<ReportSink> sink_;
};

}  // namespace report
