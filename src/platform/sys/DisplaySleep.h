#pragma once

namespace marvisto {

// Whether the display may go to sleep (blank, lock, power down) while the app runs.
class DisplaySleep {
 public:
  enum class Timeout { SystemSetting, NeverSleep };

  virtual ~DisplaySleep() = default;

  virtual void SetSleepTimeout(Timeout timeout) = 0;
};

}  // namespace marvisto
