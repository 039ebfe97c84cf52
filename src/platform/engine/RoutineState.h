#pragma once

#include <cstdint>

#include <coroutine>
#include <optional>

#include "platform/engine/Wait.h"

namespace marvisto::engine {

class Component;
class RoutinePromise;
class RoutineScheduler;

// The scheduler's record of one started routine, shared with its handles so
// they can tell whether it still runs after its frames are gone.
struct RoutineState {
  Component* owner = nullptr;
  RoutineScheduler* scheduler = nullptr;
  std::coroutine_handle<RoutinePromise> root;
  // The innermost frame of a nested chain, where the next step continues.
  std::coroutine_handle<> current;
  std::optional<Wait> wait;
  // Frame time or real time at which a Seconds or RealSeconds wait is over.
  double waitTarget = 0.0;
  std::int64_t waitFrame = 0;
  bool executing = false;
  bool ended = false;
};

}  // namespace marvisto::engine
