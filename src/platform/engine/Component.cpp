/*
 * Ties a component to its scene. Time and starting routines go through GetScene, which throws
 * std::logic_error outside a scene, while stopping all routines there does nothing.
 */
#include "platform/engine/Component.h"

#include <stdexcept>
#include <utility>

#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/RoutineState.h"
#include "platform/engine/Scene.h"

namespace marvisto::engine {

// The scheduler keeps a plain pointer to the owner, so its routines must end before it is gone.
Component::~Component() { StopAllRoutines(); }

bool Component::Enabled() const { return enabled; }

void Component::SetEnabled(bool value) {
  if (enabled == value) {
    return;
  }
  // Changed before the hooks run, so Enabled gives the new value inside them.
  enabled = value;
  if (enabled) {
    OnEnable();
    return;
  }
  OnDisable();
}

Scene& Component::GetScene() const {
  if (scene == nullptr) {
    throw std::logic_error("Component is not in a scene");
  }
  return *scene;
}

const Time& Component::GetTime() const { return GetScene().GetTime(); }

RoutineHandle Component::StartRoutine(Routine routine) {
  return GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  if (!handle.Running()) {
    return;
  }
  // A handle can outlive the scheduler, whose destructor ends its routines, so Running has to be
  // checked before this pointer is used.
  handle.State()->scheduler->Stop(handle.State());
}

void Component::StopAllRoutines() {
  if (scene == nullptr) {
    return;
  }
  scene->Routines().StopAll(*this);
}

}  // namespace marvisto::engine
