#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"

namespace marvisto::engine::test {

// Writes "name.Hook" into a shared journal for every hook it gets; onUpdate
// lets a test act from inside a frame.
class ProbeComponent : public Component {
 public:
  ProbeComponent(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal) {}
  ~ProbeComponent() override { Note("Destroyed"); }

  void Awake() override { Note("Awake"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (onUpdate) {
      onUpdate();
    }
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnApplicationQuit() override { Note("OnApplicationQuit"); }
  void OnApplicationFocus(bool focused) override { Note(focused ? "Focus" : "Blur"); }

  std::function<void()> onUpdate;

 private:
  void Note(const std::string& hook) { journal.push_back(name + "." + hook); }

  std::string name;
  std::vector<std::string>& journal;
};

}  // namespace marvisto::engine::test
