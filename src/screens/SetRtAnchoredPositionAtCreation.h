#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/Geometry.h"

namespace marvisto {

class RectTransform;

// Puts a rectangle back where it was first placed whenever the scene is made, such as a marker
// the user may have dragged in an earlier scene.
class SetRtAnchoredPositionAtCreation : public engine::Component {
 public:
  SetRtAnchoredPositionAtCreation(RectTransform* rectTransform, Vector2 anchoredPosAtCreation)
      : anchoredPosAtCreation(anchoredPosAtCreation), rectTransform(rectTransform) {}

  void Awake() override;

  Vector2 anchoredPosAtCreation;
  engine::Event<> onCreated;

 private:
  RectTransform* rectTransform;
};

}  // namespace marvisto
