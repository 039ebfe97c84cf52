/*
 * Declares a clock with a steady_clock start point, which changes to the system time do not
 * affect.
 */
#pragma once

#include <chrono>

#include "platform/engine/Clock.h"

namespace marvisto::engine {

class RealClock : public Clock {
 public:
  RealClock();

  double Now() const override;

 private:
  std::chrono::steady_clock::time_point start;
};

}  // namespace marvisto::engine
