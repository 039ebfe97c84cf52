/*
 * Moves bound properties towards their parameters, frame by frame. Setters only store a value;
 * Update then compares each animation with its parameter, starts a run if the target changed, and
 * advances the run by the frame's time. Bound properties are called from within Update's loop, so
 * they must not bind further animations, which could move the vector being walked.
 */
#include "platform/ui/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Time.h"

namespace marvisto {

bool Animator::GetBool(const std::string& name) const {
  const auto found = bools.find(name);
  return found != bools.end() && found->second;
}

float Animator::GetFloat(const std::string& name) const {
  const auto found = floats.find(name);
  return found == floats.end() ? 0.0F : found->second;
}

void Animator::AnimateBool(const std::string& name, float duration, Property property) {
  Bind(Source::Bool, name, duration, std::move(property));
}

void Animator::AnimateFloat(const std::string& name, float duration, Property property) {
  Bind(Source::Float, name, duration, std::move(property));
}

void Animator::AnimateTrigger(const std::string& name, float duration, Property property) {
  Bind(Source::Trigger, name, duration, std::move(property));
}

void Animator::Bind(Source source, const std::string& name, float duration, Property property) {
  Animation animation{.source = source, .parameter = name, .duration = std::max(duration, 0.0F),
                      .property = std::move(property)};
  // Starting with the target already reached keeps a new binding from animating on the first
  // Update; a trigger's property rests at 0 until it fires.
  if (source != Source::Trigger) animation.value = animation.from = animation.to = Target(animation);
  animation.property(animation.value);
  animations.push_back(std::move(animation));
}

float Animator::Target(const Animation& animation) const {
  switch (animation.source) {
    case Source::Bool: return GetBool(animation.parameter) ? 1.0F : 0.0F;
    case Source::Float: return GetFloat(animation.parameter);
    case Source::Trigger: return 1.0F;
  }
  return 0.0F;
}

void Animator::Update() {
  // Used triggers are erased only after the loop, so every animation bound to the same one starts.
  // A trigger nobody is bound to stays set.
  std::set<std::string> usedTriggers;
  for (Animation& animation : animations) {
    Retarget(animation, usedTriggers);
    Advance(animation, GetTime().DeltaTime());
  }
  for (const std::string& name : usedTriggers) triggers.erase(name);
}

void Animator::Retarget(Animation& animation, std::set<std::string>& usedTriggers) const {
  if (animation.source == Source::Trigger) {
    if (!triggers.contains(animation.parameter)) return;
    usedTriggers.insert(animation.parameter);
    animation.from = animation.value = 0;
    animation.to = 1;
  } else {
    const float target = Target(animation);
    // Compared with the run's end, not the present value, so a run under way is not restarted each
    // frame.
    if (target == animation.to) return;
    // A change midway starts from where the property stands: at 0.4 on the way to 1, a bool set to
    // false eases from 0.4 to 0 over the full duration.
    animation.from = animation.value;
    animation.to = target;
  }
  animation.elapsed = 0;
  animation.running = true;
}

void Animator::Advance(Animation& animation, float delta) const {
  if (!animation.running) return;
  animation.elapsed += delta;
  // At 0.2 s of a 0.5 s run progress is 0.4. A zero duration finishes in one step and avoids the
  // division.
  const float progress = animation.duration > 0 ? std::min(animation.elapsed / animation.duration, 1.0F) : 1.0F;
  animation.value = std::lerp(animation.from, animation.to, progress);
  // The step that reaches 1 still applies the exact end value below; later frames leave the
  // property alone.
  animation.running = progress < 1;
  animation.property(animation.value);
}

}  // namespace marvisto
