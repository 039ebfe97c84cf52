#pragma once

#include <ostream>

#include "app/TimelineOptions.h"

namespace marvisto {

// `marvisto timeline FILE.cvn`: plays one video of the presentation on a simulated screen, frame by
// frame, and prints every mark that acts and what it does. Returns the exit code: 0 when the file
// plays, 1 with "error: ..." on err otherwise.
int RunTimelineCommand(const TimelineOptions& options, std::ostream& out, std::ostream& err);

}  // namespace marvisto
