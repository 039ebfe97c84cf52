#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace marvisto {

class Animator;

// Lets controls and events set an animator's parameters; the one-argument forms set the
// parameter named by key.
class AnimatorParameterSetter : public engine::Component {
 public:
  explicit AnimatorParameterSetter(Animator& animator) : animator(animator) {}

  void SetKey(const std::string& value) { key = value; }
  void SetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  void SetFloat(const std::string& name, float value);
  void SetFloatFromInt(const std::string& name, int value);
  void SetBool(bool value);
  void SetFloat(float value);
  void SetFloatFromInt(int value);

  Animator& animator;
  std::string key;

 private:
  bool KeySet() const;
};

}  // namespace marvisto
