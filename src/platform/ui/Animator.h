#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace marvisto {

// Named bool, float and trigger parameters, each driving the properties bound to it: a property
// eases from where it is to the parameter's value (a bool's is 0 or 1) over its duration; a
// trigger plays its properties from 0 to 1 once and is used up by them.
class Animator : public engine::Component {
 public:
  using Property = std::function<void(float value)>;

  void SetBool(const std::string& name, bool value) { bools[name] = value; }
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats[name] = value; }
  float GetFloat(const std::string& name) const;
  void SetTrigger(const std::string& name) { triggers.insert(name); }
  void ResetTrigger(const std::string& name) { triggers.erase(name); }
  bool TriggerSet(const std::string& name) const { return triggers.contains(name); }

  // Each property is applied at once with the parameter's present value.
  void AnimateBool(const std::string& name, float duration, Property property);
  void AnimateFloat(const std::string& name, float duration, Property property);
  void AnimateTrigger(const std::string& name, float duration, Property property);

  void Update() override;

 private:
  enum class Source { Bool, Float, Trigger };

  struct Animation {
    Source source;
    std::string parameter;
    float duration;
    Property property;
    float from = 0;
    float to = 0;
    float value = 0;
    float elapsed = 0;
    bool running = false;
  };

  void Bind(Source source, const std::string& name, float duration, Property property);
  float Target(const Animation& animation) const;
  void Retarget(Animation& animation, std::set<std::string>& usedTriggers) const;
  void Advance(Animation& animation, float delta) const;

  std::map<std::string, bool> bools;
  std::map<std::string, float> floats;
  std::set<std::string> triggers;
  std::vector<Animation> animations;
};

}  // namespace marvisto
