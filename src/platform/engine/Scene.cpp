/*
 * Runs a scene's components through the phases of a frame: pending starts, posted work, Update,
 * frame waits, LateUpdate, rendering and end-of-frame waits. Components join through Attach, are
 * started by a later RunPendingStarts and get the per-frame hooks only while started and enabled.
 * The loops fix their count first and go by index, because a hook may add components and make the
 * vector reallocate.
 */
#include "platform/engine/Scene.h"

namespace marvisto::engine {

Scene::Scene(std::string name, std::shared_ptr<Clock> clock)
    : name(std::move(name)), time(std::move(clock)), routines(time, onRoutineException) {}

Scene::~Scene() {
  // Routines go first, while the component they may reach is still whole.
  while (!components.empty()) {
    components.back()->StopAllRoutines();
    components.pop_back();
  }
}

void Scene::Tick() {
  // SceneManager reads this flag to put off replacing the scene while its frame runs, so it has to
  // be cleared on the exception path too.
  ticking = true;
  try {
    RunFrame();
  } catch (...) {
    ticking = false;
    throw;
  }
  ticking = false;
}

void Scene::Post(std::function<void()> work) { posted.push_back(std::move(work)); }

void Scene::Quit() {
  const std::size_t count = components.size();
  for (std::size_t index = 0; index < count; ++index) {
    components[index]->OnApplicationQuit();
  }
}

void Scene::SetFocus(bool focused) {
  const std::size_t count = components.size();
  for (std::size_t index = 0; index < count; ++index) {
    components[index]->OnApplicationFocus(focused);
  }
}

const std::string& Scene::Name() const { return name; }

const Time& Scene::GetTime() const { return time; }

bool Scene::Ticking() const { return ticking; }

void Scene::Attach(std::unique_ptr<Component> component) {
  // The reference stays valid when Awake adds further components, since the vector moves only the
  // owning pointers.
  Component& added = *component;
  added.scene = this;
  components.push_back(std::move(component));
  added.Awake();
  if (added.enabled) {
    added.OnEnable();
  }
}

RoutineScheduler& Scene::Routines() { return routines; }

void Scene::RunFrame() {
  time.BeginFrame();
  RunPendingStarts();
  RunPosted();
  ForEachActive(&Component::Update);
  routines.ResumeFrameWaits();
  ForEachActive(&Component::LateUpdate);
  onRender.Invoke();
  routines.ResumeEndOfFrameWaits();
}

void Scene::RunPendingStarts() {
  // Components added from here on start at the next frame.
  const std::size_t count = components.size();
  for (std::size_t index = 0; index < count; ++index) {
    Component& component = *components[index];
    if (component.started || !component.enabled) {
      continue;
    }
    // Set before the call, so a Start that throws is not run again next frame.
    component.started = true;
    component.Start();
  }
}

void Scene::RunPosted() {
  // Emptying the queue first sends work posted by an item to the next frame and keeps this loop's
  // vector unchanged.
  const std::vector<std::function<void()>> work = std::exchange(posted, {});
  for (const auto& item : work) {
    item();
  }
}

void Scene::ForEachActive(void (Component::*hook)()) {
  const std::size_t count = components.size();
  for (std::size_t index = 0; index < count; ++index) {
    Component& component = *components[index];
    // Tested at each component's turn, so one disabled by an earlier hook is skipped in the same
    // pass.
    if (component.started && component.enabled) {
      (component.*hook)();
    }
  }
}

}  // namespace marvisto::engine
