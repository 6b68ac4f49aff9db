/*
 * Checks how an error number and a failure description become text for the operator, once as a
 * single line led by a program name and once as screen rows. Both tests walk a table of cases and
 * compare the complete result, so a change of wording, order or punctuation shows at once. Most
 * descriptions have the shape operation, path, colon, reason; the other cases cover text without a
 * path and text that is empty.
 */
#include "core/console/failure_line.h"

#include <gtest/gtest.h>

namespace {

// The record layer's descriptions of failed steps, and the line each becomes.
TEST(FailureLine, NamesErrorFileAndOperation) {
  struct Case {
    int error;
    const char* failure;
    const char* line;
  } cases[] = {
      {76, "open /srv/office/qkclient.dta: No such file or directory",
       "QXFEE: error 76: path not found: /srv/office/qkclient.dta (open)"},
      {61, "write data/qkfee.dta: written short",
       "QXFEE: error 61: disk full: data/qkfee.dta (write)"},
      {70, "sync directory of /srv/a b/qkfee.dta: Permission denied",
       "QXFEE: error 70: permission denied: /srv/a b/qkfee.dta (sync directory of)"},
      {72, "size of /x/qkfee.dta: Input/output error",
       "QXFEE: error 72: disk-media error: /x/qkfee.dta (size of)"},
      {53, "replace /x/qktcode.dta: no /x/qktemp.dta",
       "QXFEE: error 53: file not found: /x/qktcode.dta (replace)"},
      {63, "damaged file: /x/qkfee.dta: the chain loops",
       "QXFEE: error 63: damaged file: /x/qkfee.dta: the chain loops"},
      {51, "bad optional access", "QXFEE: error 51: internal error: bad optional access"},
      {7, "", "QXFEE: error 7: out of memory"},
      {99, "opening", "QXFEE: error 99: error: opening"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failure);
    EXPECT_EQ(console::failureLine("QXFEE", c.error, c.failure), c.line);
  }
}

// The cause as the "ERROR #" screen shows it: the file name as it stands, the rest upper case,
// rows of at most 80 characters.
TEST(FailureLine, ScreenRowsNameCauseAndFile) {
  // The directory has 5 + 90 = 95 characters and "/f" makes the path 97. A row holds 80 and the
  // label "FILE:  " takes 7, so the first row carries 73 characters of the path and the second the
  // other 24, indented by 7 blanks.
  const std::string longDir = "/srv/" + std::string(90, 'd');
  struct Case {
    int error;
    std::string failure;
    std::vector<std::string> rows;
  } cases[] = {
      {76,
       "open /srv/Office/qkclient.dta: No such file or directory",
       {"CAUSE: PATH NOT FOUND (OPEN: NO SUCH FILE OR DIRECTORY)",
        "FILE:  /srv/Office/qkclient.dta"}},
      {63,
       "damaged file: /x/qkfee.dta: count 240 above its 239 records",
       {"CAUSE: DAMAGED FILE: COUNT 240 ABOVE ITS 239 RECORDS", "FILE:  /x/qkfee.dta"}},
      {51, "bad optional access", {"CAUSE: INTERNAL ERROR: BAD OPTIONAL ACCESS"}},
      {7, "", {}},
      {61,
       "write " + longDir + "/f: written short",
       {"CAUSE: DISK FULL (WRITE: WRITTEN SHORT)", "FILE:  " + longDir.substr(0, 73),
        "       " + longDir.substr(73) + "/f"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failure);
    EXPECT_EQ(console::failureScreenRows(c.error, c.failure), c.rows);
  }
}

}  // namespace
