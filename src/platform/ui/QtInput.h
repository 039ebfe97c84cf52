#pragma once

#include "platform/ui/Input.h"

namespace marvisto {

// The keyboard state as the window system reports it now.
class QtInput : public Input {
 public:
  bool ShiftHeld() const override;
};

}  // namespace marvisto
