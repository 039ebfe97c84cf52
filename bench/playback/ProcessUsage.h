#pragma once

#include <sys/types.h>

#include <optional>

namespace marvisto::bench {

// What the kernel says a process has used so far: CPU time of all its threads, and memory.
struct ProcessUsage {
  double cpuSeconds = 0;
  double rssMiB = 0;
  // The largest resident size the process ever had.
  double hwmMiB = 0;
  // Resident size with shared pages split among the processes that share them.
  double pssMiB = 0;

  // None when the process is gone or its files cannot be read.
  static std::optional<ProcessUsage> Of(pid_t pid);

  ProcessUsage& operator+=(const ProcessUsage& other);
};

}  // namespace marvisto::bench
