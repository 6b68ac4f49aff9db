/*
 * Checks that dateKey turns month-day-year text into a number that sorts by calendar, adding 100
 * to years below 70: 010100 becomes 1000101, and a blank date counts as year 0.
 */
#include "core/records/date_key.h"

#include <gtest/gtest.h>

namespace records {
namespace {

TEST(DateKeyTest, KeysCountYearsBelow70AsTheTwoThousands) {
  struct Case {
    const char* date;
    long key;
  };
  const Case cases[] = {
      {"123199", 991231},  {"010100", 1000101}, {"010170", 700101},
      {"123169", 1691231}, {"063085", 850630},  {"      ", 1000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    EXPECT_EQ(dateKey(c.date), c.key);
  }
  EXPECT_LT(dateKey("123199"), dateKey("010100"));
  EXPECT_LT(dateKey("010170"), dateKey("123169"));
}

}  // namespace
}  // namespace records
