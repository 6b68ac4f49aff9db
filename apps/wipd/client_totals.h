// What the detail sections of one client add up, for its recap: the fee totals, the expense and
// the advance totals and the payments. Amounts in cents, hours in hundredths of an hour.
#pragma once

namespace wipd {

// Hours and amounts of billable and non-billable work, and the write-ups and write-downs.
struct WorkTotals {
  double billableHours = 0;
  double billableAmount = 0;
  double nonBillableHours = 0;
  double nonBillableAmount = 0;
  double writeUp = 0;
  double writeDown = 0;
};

struct FeeTotals : WorkTotals {
  double credits = 0;
  double progress = 0;
  double otherAmount = 0;  // billable fees outside the date range
  double otherHours = 0;
};

struct CostTotals {
  double otherAmount = 0;  // billable costs outside the date range
  double billable = 0;
  double nonBillable = 0;
  double credits = 0;
  double writeUp = 0;
  double writeDown = 0;
};

struct ClientTotals {
  FeeTotals fees;
  CostTotals expenses;
  CostTotals advances;
  double payments = 0;      // total of the payments the balance applies ("P", "U"), stored positive
  double heldPayments = 0;  // payments of any other status: listed, in no balance
};

// The subtotals of one statement-format group (or of the section so far).
struct GroupTotals : WorkTotals {
  double tcodeSubtotal = 0;  // costs: the billable amount of the group's transaction code
};

}  // namespace wipd
