#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace marvisto::bench {

// The cores a measured program is held to; none for all of them.
using Cores = std::optional<std::vector<int>>;

// A program a benchmark started, with its standard output on a pipe.
struct Child {
  pid_t pid = -1;
  int output = -1;
  std::string seen;
};

enum class ChildErrors { ToThePipe, Dropped };

// Starts a program on `cores` (all when none), with these variables set.
Child StartChild(std::vector<std::string> arguments,
                 const std::vector<std::pair<std::string, std::string>>& environment, const Cores& cores,
                 ChildErrors errors);
// Kills it, waits for it and closes its pipe.
void StopChild(Child& child);

// How many cores a run has: those given, or those this process may use.
int CoresOf(const Cores& cores);
// The machine's load over the last minute.
double LoadAverage();

}  // namespace marvisto::bench
