#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Component.h"

class QLabel;
class QPushButton;
class QWidget;

namespace marvisto {

class RectTransform;

// A simple dialogue with a message, a confirm button and an optional second choice; no queue:
// a second Show replaces the first. The mark creation dialogues build on it.
class UiConfirmDialogue : public engine::Component {
 public:
  using Action = std::function<void()>;

  struct Widgets {
    QWidget* dialogue = nullptr;
    QLabel* message = nullptr;
    QPushButton* confirmButton = nullptr;
    QPushButton* useExistingButton = nullptr;
    RectTransform* rect = nullptr;
  };

  explicit UiConfirmDialogue(Widgets widgets);
  ~UiConfirmDialogue() override;

  void Awake() override;

  // Empty texts count as none and take the defaults.
  void Show(std::optional<std::string> message = std::nullopt, std::optional<std::string> label = std::nullopt,
            Action onConfirm = {}, Action onUseExisting = {});
  void Hide();

  // What the buttons do, for clicks made by code and for Enter; nothing when the dialogue is closed.
  void ClickConfirm();
  void ClickUseExisting();
  // Enter. False when the dialogue was not open.
  bool Confirm();
  // Escape: hides without running either action. False when the dialogue was not open.
  // Derived dialogues undo what they started.
  virtual bool Close();

  bool Shown() const { return shown; }

  std::string defaultMessage = "Please confirm";
  std::string defaultLabel = "OK";

 protected:
  const Widgets& DialogueWidgets() const { return widgets; }

 private:
  void RunDetached(std::optional<Action>& slot);

  Widgets widgets;
  std::optional<Action> confirmAction;
  std::optional<Action> useExistingAction;
  bool shown = false;
};

}  // namespace marvisto
