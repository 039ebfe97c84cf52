#pragma once

#include <ostream>
#include <string>

namespace marvisto {

// `marvisto check FILE.cvn`: reads the presentation and lists its videos and marks.
// Returns the exit code: 0 when the file reads, 1 with "error: ..." on err otherwise.
int RunCheckCommand(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace marvisto
