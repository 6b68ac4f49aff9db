// Reading the code tables stored by number: transaction codes, timekeepers and categories (the
// record number is the code number), and the description lines of a transaction code.
// REQUIRES of every direct read: the caller has checked the number against the hand-over count
// of its table (tcodeCount, timekeeperCount, categoryCount); a number above it is not on file.
#pragma once

#include <vector>

#include "core/records/category_record.h"
#include "core/records/tcode_record.h"
#include "core/records/timekeeper_record.h"

namespace records {

class RecordFile;

// REQUIRES: number >= 1, at most the hand-over count (see above). qktcode.dta.
TcodeRecord readTcode(RecordFile& tcodes, int number);
// REQUIRES: as readTcode. qkempl.dta.
TimekeeperRecord readTimekeeper(RecordFile& timekeepers, int number);
// REQUIRES: as readTcode. qkcat.dta.
CategoryRecord readCategory(RecordFile& categories, int number);

// The description lines of a code in qktcdesc.dta, from firstTcodeDesc along nextTcodeDesc.
// A link outside the file's line records, or a chain longer than the file, is reported as a
// damaged file.
std::vector<TcodeDescLine> readTcodeLines(RecordFile& descriptions, const TcodeRecord& tcode);

}  // namespace records
