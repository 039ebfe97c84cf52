#pragma once

#include <ostream>

#include "app/CheckOptions.h"

namespace marvisto {

// `marvisto check FILE.cvn [--strict]`: reads the presentation, lists its videos and marks, and
// names each video or music file that is not found. Returns the exit code: 0 when the file reads
// (1 with --strict when a file is missing), 1 with "error: ..." on err otherwise.
int RunCheckCommand(const CheckOptions& options, std::ostream& out, std::ostream& err);

}  // namespace marvisto
