// What the suite does with a work file of its own that it will not act on (a journal or a redo
// log naming a file that is not the suite's, a link or a FIFO under its name): the file (or
// folder) is renamed from NAME.EXT to NAME.refused, an earlier one of that name removed, and
// the reason is written beside it in NAME.refused.txt, so that the office goes on and its
// manager can look at what was found.
#pragma once

#include <string>

namespace records {

// The name a refused file at path is set aside under ("dir/qkreorg.refused" for
// "dir/qkreorg.wrk").
std::string refusedName(const std::string& path);

// Sets path aside as above; the line written beside it (what the program tells), which says
// what was refused, why and where it went. A step that fails goes to the error sink.
std::string setAsideRefused(const std::string& path, const std::string& problem);

}  // namespace records
