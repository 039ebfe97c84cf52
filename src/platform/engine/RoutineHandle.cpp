/*
 * Shares the routine's state through a shared_ptr, so a handle kept after the routine has ended
 * can still report that it is not running.
 */
#include "platform/engine/RoutineHandle.h"

#include <utility>

#include "platform/engine/RoutineState.h"

namespace marvisto::engine {

RoutineHandle::RoutineHandle(std::shared_ptr<RoutineState> state) : state(std::move(state)) {}

bool RoutineHandle::Running() const { return state && !state->ended; }

const std::shared_ptr<RoutineState>& RoutineHandle::State() const { return state; }

}  // namespace marvisto::engine
