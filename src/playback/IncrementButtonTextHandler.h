#pragma once

#include "platform/engine/Component.h"

class QAbstractButton;

namespace marvisto {

class Input;

// Labels the step buttons every frame with the step they will take: a tenth while Shift is held.
class IncrementButtonTextHandler : public engine::Component {
 public:
  QAbstractButton* incrementForwardText = nullptr;
  QAbstractButton* incrementBackwardText = nullptr;
  const Input* input = nullptr;
  // Set while a panel takes typed text: Shift there is for capitals, so the labels stay.
  bool inputFieldIsInUse = false;

  void Update() override;
};

}  // namespace marvisto
