/*
 * Passes parameter changes to an animator, either under a name given by the caller or under the
 * stored key. The one-argument forms check the key first and then call their two-argument
 * counterparts, which take any name unchecked.
 */
#include "screens/AnimatorParameterSetter.h"

#include "platform/log/Log.h"
#include "platform/ui/Animator.h"

namespace marvisto {

void AnimatorParameterSetter::SetTrigger(const std::string& name) { animator.SetTrigger(name); }

void AnimatorParameterSetter::SetBool(const std::string& name, bool value) { animator.SetBool(name, value); }

void AnimatorParameterSetter::SetFloat(const std::string& name, float value) { animator.SetFloat(name, value); }

void AnimatorParameterSetter::SetFloatFromInt(const std::string& name, int value) {
  animator.SetFloat(name, static_cast<float>(value));
}

void AnimatorParameterSetter::SetBool(bool value) {
  if (KeySet()) SetBool(key, value);
}

void AnimatorParameterSetter::SetFloat(float value) {
  if (KeySet()) SetFloat(key, value);
}

void AnimatorParameterSetter::SetFloatFromInt(int value) {
  if (KeySet()) SetFloatFromInt(key, value);
}

bool AnimatorParameterSetter::KeySet() const {
  // An empty key logs an error and the caller's change is dropped, leaving the animator untouched.
  if (!key.empty()) return true;
  Log::Error("key must be set before calling this method");
  return false;
}

}  // namespace marvisto
