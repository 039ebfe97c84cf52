#pragma once

namespace marvisto::engine {

// The source of real time for a scene; tests swap in a manual clock.
class Clock {
 public:
  virtual ~Clock() = default;

  // Real seconds since the clock's start.
  virtual double Now() const = 0;
};

}  // namespace marvisto::engine
