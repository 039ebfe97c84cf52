#pragma once

#include "platform/engine/Clock.h"

namespace marvisto::engine {

// A clock that only moves when told to, so tests can step frames deterministically.
class ManualClock : public Clock {
 public:
  double Now() const override;

  void Advance(double seconds);
  void Set(double seconds);

 private:
  double now = 0.0;
};

}  // namespace marvisto::engine
