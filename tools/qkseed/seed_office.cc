/*
 * Plans a whole office in memory, from which the file writers then work. The constructor first
 * lays out the code tables and then the clients, whose plans each take a timekeeper and a
 * category. Clients, codes, timekeepers and categories are all known by 1-based numbers, that is
 * their vector index plus one. The client list is in storage order, which differs from number
 * order, so two separate vectors of record numbers give the number and name orders.
 */
#include "tools/qkseed/seed_office.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <tuple>

namespace qkseed {

namespace {

// A name's position fixes its client number, 1001 + 5 * index, and clientName() relies on that to
// find it again. The names are in capitals because upperSearchName() drops all other characters.
constexpr std::array<const char*, 40> kDemoClients{{
    "ABBOTT INDUSTRIES INC",    "BAKER FAMILY TRUST",
    "CARLSON & WEBB PARTNERS",  "DELTA MARINE SUPPLY CO",
    "EASTWOOD PROPERTIES LLC",  "FAIRVIEW SCHOOL DISTRICT",
    "GRANT, HELEN M.",          "HARBOR VIEW HOSPITAL",
    "IRVING TOOL & DIE",        "JOHNSON ESTATE",
    "KESSLER CONSTRUCTION",     "LAMBERT, PAUL AND ANNE",
    "MERIDIAN INSURANCE GROUP", "NORTHSIDE CREDIT UNION",
    "OAKLEY FARMS INC",         "PALMER & SONS MOVING",
    "QUINN, ROBERT J.",         "RIVERSIDE AUTO SALES",
    "STERLING SOFTWARE CORP",   "THORNTON MEDICAL GROUP",
    "UNION STREET BAKERY",      "VALLEY WATER DISTRICT",
    "WALSH, MARGARET T.",       "XAVIER COLLEGE",
    "YORK HOLDINGS LTD",        "ZIMMERMAN, KARL",
    "ATLAS FREIGHT LINES",      "BRENNAN, THOMAS",
    "CEDAR GROVE HOMEOWNERS",   "DIAMOND JEWELRY EXCHANGE",
    "ELLIS, SARAH AND MARK",    "FOSTER CHEMICAL CO",
    "GREENE COUNTY BANK",       "HALL, DOROTHY",
    "INTERSTATE TRUCKING",      "JENKINS REALTY",
    "KNIGHT PUBLISHING",        "LOGAN, MICHAEL P.",
    "MORRIS & CLARK CPAS",      "NEWTON ELECTRIC SUPPLY",
}};

constexpr std::array<const char*, 24> kSurnames{{
    "ADAMS",  "BROWN", "CLARK", "DAVIS",  "EVANS",  "FISHER", "GARCIA", "HARRIS",
    "IVERS",  "JONES", "KELLY", "LEWIS",  "MILLER", "NELSON", "OWENS",  "PARKER",
    "QUINCY", "REED",  "SMITH", "TAYLOR", "UPTON",  "VANCE",  "WRIGHT", "YOUNG",
}};

// Keeps the first eight capital letters and skips blanks and punctuation: "GRANT, HELEN M." gives
// "GRANTHEL". A name with fewer letters gives a shorter key, which the caller pads.
std::string upperSearchName(const std::string& name) {
  std::string key;
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') key += c;
    if (key.size() == 8) break;
  }
  return key;
}

}  // namespace

Office::Office(const SeedOptions& options) : options_(options), rng_(options.seed) {
  planCodeTables();
  planClients();
}

// Gives day d as mmddyy, counted from 0 at January 1, 2025, by taking off whole months until the
// rest falls inside one. Day 59 loses 31 and 28 and gives "030125"; day 365 gives "010126".
std::string Office::dateOfDay(unsigned d) {
  static constexpr std::array<unsigned, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  unsigned year = 25;
  unsigned month = 0;
  while (true) {
    // February gets its 29th day when the two-digit year divides by 4, first in 28.
    const unsigned length = kDays[month] + (month == 1 && year % 4 == 0 ? 1 : 0);
    if (d < length) break;
    d -= length;
    if (++month == 12) {
      month = 0;
      ++year;
    }
  }
  char text[32];
  std::snprintf(text, sizeof text, "%02u%02u%02u", month + 1, d + 1, year % 100);
  return text;
}

std::string Office::clientName(uint64_t record) const {
  const ClientPlan& c = clients[record - 1];
  // The record number cannot index the demo names, since unkeyed clients are stored last. The
  // client number can: 1056 gives 55 / 5 = 11, "LAMBERT, PAUL AND ANNE".
  if (options_.demo) return kDemoClients[static_cast<size_t>(c.number - 1001) / 5];
  return c.searchName.substr(0, 5) + " & ASSOCIATES " + std::to_string(record);
}

// A code is its place in this list, so a row put in the middle would renumber all the rows after
// it.
void Office::planCodeTables() {
  // type, class, text, continuation lines, rate (tenths of a cent), amount, short code, bill code
  tcodes = {
      {'0',
       'F',
       "OFFICE CONFERENCE WITH CLIENT",
       {"REGARDING STATUS OF MATTER"},
       150000,
       0,
       "OFC",
       '0',
       1100,
       4000},
      {'0', 'F', "TELEPHONE CONFERENCE WITH CLIENT", {}, 150000, 0, "TEL", '0', 1100, 4000},
      {'0', 'F', "LEGAL RESEARCH", {}, 125000, 0, "RES", '0', 1100, 4000},
      {'0',
       'F',
       "PREPARATION OF DOCUMENTS",
       {"REVIEW AND REVISION OF DRAFTS", "FINAL EXECUTION"},
       175000,
       0,
       "DOC",
       '0',
       1100,
       4000},
      {'0', 'F', "COURT APPEARANCE", {}, 200000, 0, "CRT", '0', 1100, 4000},
      {'0', 'F', "TRAVEL TIME", {}, 75000, 0, "TRV", '3', 1100, 4000},
      {'4', 'F', "DESCRIPTION ONLY", {}, 0, 0, "XXX", '0', 1100, 4000},
      {'6', 'F', "PROGRESS BILLING ON FLAT FEE", {}, 0, 50000, "PRG", '0', 1100, 4000},
      {'0', 'E', "PHOTOCOPIES", {}, 0, 1500, "CPY", '0', 1200, 4100},
      {'0', 'E', "POSTAGE", {}, 0, 350, "PST", '0', 1200, 4100},
      {'0', 'E', "LONG DISTANCE TELEPHONE", {}, 0, 0, "LDT", '0', 1200, 4100},
      {'0', 'A', "FILING FEES ADVANCED", {"CLERK OF COURT"}, 0, 15000, "FIL", '0', 1200, 2100},
      {'0', 'A', "COURT REPORTER FEES", {}, 0, 0, "REP", '0', 1200, 2100},
      {'5', 'E', "MISCELLANEOUS EXPENSE", {}, 0, 0, "MSC", '0', 1200, 4100},
      {'1', 'E', "PAYMENT RECEIVED - THANK YOU", {}, 0, 0, "PAY", '0', 1000, 1100},
      {'2', 'E', "PAYMENT ON FEES", {}, 0, 0, "PFE", '0', 1000, 1100},
      {'3', 'E', "PAYMENT ON COSTS", {}, 0, 0, "PCO", '0', 1000, 1200},
      // Finance-charge credits are negative: a debit of receivables and a credit of income by a
      // negative amount lower both.
      {'9', 'E', "FINANCE CHARGE CREDIT", {}, 0, 0, "FCC", '0', 1100, 4200},
      {'*', 'F', "(NOT IN USE)", {"OLD CONTINUATION LINE"}, 0, 0, "", '1', 0, 0},
      {'0',
       'F',
       "REVIEW OF CORRESPONDENCE",
       {"AND PREPARATION OF RESPONSE"},
       150000,
       0,
       "COR",
       '0',
       1100,
       4000},
      {'7', 'F', "FINANCE CHARGE ADJUSTMENT", {}, 0, 0, "FCA", '0', 1100, 4200},
      {'0', 'F', "FLAT FEE - UNCONTESTED MATTER", {}, 0, 75000, "FLT", '0', 1100, 4000},
      {'0', 'E', "MILEAGE", {}, 5750, 0, "MIL", '0', 1200, 4100},
      {'0', 'A', "COURIER SERVICE", {}, 12345, 2500, "CUR", '0', 1200, 2100},
      {'4', 'E', "", {"NOTE:"}, 0, 0, "NTE", '0', 1200, 4100},
  };
  // Sorts the codes into lists by type and class: fees 1 to 6, 8, 20 and 22, costs 9 to 14, 23 and
  // 24, payments 15 to 17. Codes 7, 18, 19, 21 and 25 enter none of them.
  for (size_t i = 0; i < tcodes.size(); ++i) {
    const TcodePlan& t = tcodes[i];
    const int code = static_cast<int>(i + 1);
    if (t.codeClass == 'F' && (t.type == '0' || t.type == '6')) feeCodes.push_back(code);
    if (t.codeClass != 'F' && (t.type == '0' || t.type == '5')) costCodes.push_back(code);
    if (t.type == '1' || t.type == '2' || t.type == '3') paymentCodes.push_back(code);
  }
  timekeepers = {
      {"ALLEN, MARGARET E.", "MEA", {{32500, 30000, 27500, 25000, 22500, 20000}}, '1'},
      {"BROOKS, DAVID R.", "DRB", {{27500, 25000, 22500, 20000, 17500, 15000}}, '2'},
      {"CHEN, LINDA", "LC", {{22500, 20000, 17500, 15000, 12500, 10000}}, '3'},
      {"*FORMER ASSOCIATE", "FA", {{20000, 18000, 16000, 14000, 12000, 10000}}, '3'},
      {"DOYLE, PATRICK J.", "PJD", {{17500, 16000, 15000, 14000, 13000, 12000}}, '4'},
      {"EVANS, SUSAN (PARALEGAL)", "SE", {{9500, 9000, 8500, 8000, 7500, 7000}}, '5'},
  };
  categories = {"LITIGATION", "REAL ESTATE",     "CORPORATE AND BUSINESS", "*CLOSED",
                "FAMILY LAW", "ESTATE PLANNING", "GENERAL PRACTICE"};
  // A leading '*' keeps an entry in its table, so the numbers after it do not shift, but out of
  // the working list. Timekeeper 4 and category 4 are left out this way.
  for (size_t i = 0; i < timekeepers.size(); ++i) {
    if (timekeepers[i].name[0] != '*') workingTimekeepers.push_back(static_cast<int>(i + 1));
  }
  for (size_t i = 0; i < categories.size(); ++i) {
    if (categories[i][0] != '*') workingCategories.push_back(static_cast<int>(i + 1));
  }
}

// Plans the clients in number order first, then moves those without a key entry to the end, and
// only then derives the orders, which hold final record numbers.
void Office::planClients() {
  const uint64_t n = options_.demo ? kDemoClients.size() : options_.clients;
  std::vector<ClientPlan> inNumberOrder(n);
  double number = options_.demo ? 1001 : 10000;
  for (uint64_t i = 0; i < n; ++i) {
    ClientPlan& c = inNumberOrder[i];
    c.number = number;
    // The step is at least 3, so client numbers rise strictly and no two are equal.
    number += options_.demo ? 5 : 3 + static_cast<double>(below(5));
    // At most five letters and three digits fit the eight characters: "MILLER" with 417 gives
    // "MILLE417".
    c.searchName = options_.demo ? upperSearchName(kDemoClients[i])
                                 : std::string(kSurnames[below(kSurnames.size())]).substr(0, 5) +
                                       std::to_string(100 + below(900));
    c.searchName.resize(8, ' ');
    c.timekeeper = pickTimekeeper();
    c.category = pickCategory();
    // Tested on the index in number order, so the first deleted client needs an office of more
    // than 500.
    c.deleted = !options_.demo && n > 100 && i % 997 == 500;
    c.nonBillable = i % 12 == 7;
  }
  // Clients added after the last key rebuild: spread over the number range, stored at the end.
  const uint64_t added = options_.demo ? 2 : std::max<uint64_t>(n >= 4 ? 2 : 0, n / 100);
  // Takes the middle of each of added equal parts. For the demo's 40 clients these are indexes 10
  // and 30, numbers 1051 and 1151. With fewer than four clients added is 0 and the loop, with its
  // division, does not run.
  for (uint64_t k = 0; k < added; ++k) inNumberOrder[(k * 2 + 1) * n / (2 * added)].keyed = false;
  // Keyed clients take the first records in number order and the others follow, so 1051 and 1151
  // become records 39 and 40. The number chain of the demo then runs from record 10 to 39 and back
  // to 11.
  for (const ClientPlan& c : inNumberOrder) {
    if (c.keyed) clients.push_back(c);
  }
  for (const ClientPlan& c : inNumberOrder) {
    if (!c.keyed) clients.push_back(c);
  }
  byNumber.resize(n);
  std::iota(byNumber.begin(), byNumber.end(), 1);
  std::sort(byNumber.begin(), byNumber.end(),
            [&](uint64_t a, uint64_t b) { return clients[a - 1].number < clients[b - 1].number; });
  // Starting from the number order with a stable sort leaves clients of equal search name in
  // number order.
  byName = byNumber;
  std::stable_sort(byName.begin(), byName.end(), [&](uint64_t a, uint64_t b) {
    return clients[a - 1].searchName < clients[b - 1].searchName;
  });
  for (uint64_t r = 1; r <= n; ++r) {
    // Quiet clients exist in the master and both orders but are not listed as active. In the demo
    // these are records 13, 26 and 39, which leaves 37 active.
    const bool quiet = options_.demo ? r % 13 == 0 : r % 20 == 0;
    if (!clients[r - 1].deleted && !quiet) active.push_back(static_cast<uint32_t>(r));
  }
}

}  // namespace qkseed
