#pragma once

#include <string>
#include <vector>

#include "app/CheckOptions.h"
#include "app/ExportOptions.h"
#include "app/TimelineOptions.h"

namespace marvisto {

// What the user asked for on the command line.
struct CommandLine {
  enum class Action { OpenEditor, ShowHelp, ShowVersion, Check, Timeline, Export, Invalid };

  Action action = Action::OpenEditor;
  std::vector<std::string> files{};
  // Start playing as soon as the presentations' videos are ready.
  bool play = false;
  CheckOptions check{};
  TimelineOptions timeline{};
  ExportOptions exportOptions{};
  std::string problem{};  // why the arguments are invalid

  static CommandLine Parse(const std::vector<std::string>& arguments);
};

extern const char* const usageText;

}  // namespace marvisto
