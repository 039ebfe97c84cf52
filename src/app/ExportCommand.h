#pragma once

#include <ostream>

#include "app/ExportOptions.h"

namespace marvisto {

// `marvisto export FILE.cvn OUT.mp4`: makes a plain video of the presentation. Returns the exit
// code: 0 when the video is written, 1 with "error: ..." on err otherwise, 130 when interrupted.
int RunExportCommand(const ExportOptions& options, std::ostream& out, std::ostream& err);

// The same from main(): annotations are drawn with the window's widgets, so this makes the
// application object first, on the headless platform unless one is chosen.
int RunExportCommandWithWidgets(int argc, char** argv, const ExportOptions& options);

}  // namespace marvisto
