#pragma once

#include <functional>

namespace marvisto::bench {

// Lets the event loop run (timers, players, child processes) while a benchmark waits.
class EventWait {
 public:
  // True when the condition came to hold before the time was up.
  static bool Until(const std::function<bool()>& done, double seconds);
  static void For(double seconds);
};

}  // namespace marvisto::bench
