#pragma once

#include "platform/ui/Input.h"

namespace marvisto {

// Keyboard state a test sets by hand.
class FakeInput : public Input {
 public:
  bool ShiftHeld() const override { return shift; }

  bool shift = false;
};

}  // namespace marvisto
