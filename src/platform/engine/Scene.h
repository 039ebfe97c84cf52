#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Time.h"

namespace marvisto::engine {

// Owns components in creation order and runs one frame per Tick.
class Scene {
 public:
  Scene(std::string name, std::shared_ptr<Clock> clock);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  template <class T, class... A>
  T& Add(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "scenes hold components only");
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
  }

  void Tick();
  // Main thread only: other threads reach it through the event loop. Work
  // posted while the queue runs waits for the next frame.
  void Post(std::function<void()> work);
  void Quit();
  void SetFocus(bool focused);

  const std::string& Name() const;
  const Time& GetTime() const;
  bool Ticking() const;

  Event<> onRender;
  Event<std::string> onRoutineException;

 private:
  friend class Component;

  void Attach(std::unique_ptr<Component> component);
  RoutineScheduler& Routines();
  void RunPendingStarts();
  void RunPosted();
  void ForEachActive(void (Component::*hook)());
  void RunFrame();

  std::string name;
  Time time;
  RoutineScheduler routines;
  std::vector<std::unique_ptr<Component>> components;
  std::vector<std::function<void()>> posted;
  bool ticking = false;
};

}  // namespace marvisto::engine
