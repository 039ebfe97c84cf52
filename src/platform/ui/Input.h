#pragma once

namespace marvisto {

// The keyboard state behaviours ask about while handling a click.
class Input {
 public:
  virtual ~Input() = default;

  // Either Shift key.
  virtual bool ShiftHeld() const = 0;
};

}  // namespace marvisto
