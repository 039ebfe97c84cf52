#pragma once

#include "platform/engine/Routine.h"
#include "platform/engine/RoutineHandle.h"

namespace marvisto::engine {

class Scene;
class Time;

// A piece of behaviour living in a scene, which calls these hooks at creation,
// start, every frame and on application events.
//
// While a component is disabled it gets no Update or LateUpdate, and its
// routines are paused: their waits are not checked and they are not resumed;
// they continue where they were once it is enabled again. A routine may still
// be started while disabled: its first step runs at once as usual. Start waits
// until the first frame at which the component is enabled.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}

  bool Enabled() const;
  void SetEnabled(bool value);

  Scene& GetScene() const;
  const Time& GetTime() const;

  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 private:
  friend class Scene;

  Scene* scene = nullptr;
  bool enabled = true;
  bool started = false;
};

}  // namespace marvisto::engine
