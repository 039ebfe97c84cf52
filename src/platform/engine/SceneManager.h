#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Scene.h"

namespace marvisto::engine {

// Keeps one current scene and replaces it by name.
class SceneManager {
 public:
  using Factory = std::function<std::unique_ptr<Scene>()>;

  void Register(std::string name, Factory factory);
  // During a Tick the replacement waits until that Tick has finished.
  void Load(const std::string& name);
  // Null until the first Load.
  Scene* Current() const;
  void Tick();

 private:
  void Replace(const std::string& name);

  std::map<std::string, Factory> factories;
  std::unique_ptr<Scene> current;
  std::optional<std::string> pending;
};

}  // namespace marvisto::engine
