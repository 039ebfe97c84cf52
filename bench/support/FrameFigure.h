#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

namespace marvisto {

// One measured step's milliseconds over a run's rounds, judged against one frame at 60 Hz.
struct FrameFigure {
  static constexpr double frameBudgetMs = 16;

  const char* name;
  std::vector<double> ms;

  // A step off the main thread is not held to the frame.
  void Report(bool judgedByFrame = true) {
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    const double worst = ms.back();
    const char* verdict = !judgedByFrame ? "" : worst < frameBudgetMs ? "  within one frame" : "  OVER ONE FRAME";
    std::printf("%-52s median %7.2f ms  max %7.2f ms%s\n", name, median, worst, verdict);
  }
};

}  // namespace marvisto
