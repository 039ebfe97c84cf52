/*
 * Maps names to scene factories and swaps the current scene. Load swaps at once when no frame is
 * running; otherwise it notes the name, and Tick swaps after the frame returns.
 */
#include "platform/engine/SceneManager.h"

#include <stdexcept>
#include <utility>

namespace marvisto::engine {

void SceneManager::Register(std::string name, Factory factory) { factories[std::move(name)] = std::move(factory); }

void SceneManager::Load(const std::string& name) {
  if (!factories.contains(name)) {
    throw std::invalid_argument("Unknown scene: " + name);
  }
  if (current && current->Ticking()) {
    // A second Load in the same frame overwrites the first, so the last name wins.
    pending = name;
    return;
  }
  Replace(name);
}

Scene* SceneManager::Current() const { return current.get(); }

void SceneManager::Tick() {
  if (!current) {
    return;
  }
  current->Tick();
  if (!pending) {
    return;
  }
  // Cleared before the swap, so a factory that throws is not tried again on the next Tick.
  const std::string name = std::exchange(pending, std::nullopt).value();
  Replace(name);
}

void SceneManager::Replace(const std::string& name) {
  // The old scene goes first so that two scenes never hold the same devices.
  current.reset();
  current = factories.at(name)();
}

}  // namespace marvisto::engine
