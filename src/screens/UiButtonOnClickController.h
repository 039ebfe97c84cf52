#pragma once

class QAbstractButton;

namespace marvisto {

// Presses a button from elsewhere (a key, another command), so it does exactly what a click does.
class UiButtonOnClickController {
 public:
  explicit UiButtonOnClickController(QAbstractButton* button) : button(button) {}

  void Click() const;

  QAbstractButton* button;
};

}  // namespace marvisto
