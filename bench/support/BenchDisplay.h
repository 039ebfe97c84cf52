#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace marvisto::bench {

// The X display a benchmark's windows go to (MARVISTO_BENCH_DISPLAY, as scripts/run-bench gives);
// none, and the program named as skipped, without one.
inline std::optional<std::string> BenchDisplay(const char* program) {
  const char* display = std::getenv("MARVISTO_BENCH_DISPLAY");
  if (display == nullptr) {
    std::printf("%s: skipped, it needs an X display in MARVISTO_BENCH_DISPLAY\n", program);
    return std::nullopt;
  }
  return std::string(display);
}

}  // namespace marvisto::bench
