/*
 * Runs a reusable confirm dialogue whose buttons, key handlers and code-made clicks all end in
 * RunDetached. Show fills the texts and stores the actions, and Hide drops them again. The shown
 * flag, not the widgets' visibility, decides whether a click counts, so the logic works even with
 * no widgets set.
 */
#include "services/UiConfirmDialogue.h"

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <utility>

#include "platform/ui/RectTransform.h"

namespace marvisto {

namespace {

std::string OrDefault(const std::optional<std::string>& text, const std::string& fallback) {
  return text && !text->empty() ? *text : fallback;
}

}  // namespace

UiConfirmDialogue::UiConfirmDialogue(Widgets widgets) : widgets(widgets) {
  if (widgets.confirmButton != nullptr) {
    // The button is the connection's context object, so Qt drops the connection when the button
    // dies, but not when this dialogue does; the destructor covers that case.
    QObject::connect(widgets.confirmButton, &QPushButton::clicked, widgets.confirmButton, [this] { ClickConfirm(); });
  }
  if (widgets.useExistingButton != nullptr) {
    QObject::connect(widgets.useExistingButton, &QPushButton::clicked, widgets.useExistingButton,
                     [this] { ClickUseExisting(); });
  }
}

UiConfirmDialogue::~UiConfirmDialogue() {
  // The buttons may outlive the dialogue, and their handlers hold its pointer. Buttons passed in
  // must still exist at this point.
  for (QPushButton* button : {widgets.confirmButton, widgets.useExistingButton}) {
    if (button != nullptr) QObject::disconnect(button, &QPushButton::clicked, button, nullptr);
  }
}

void UiConfirmDialogue::Awake() { Hide(); }

void UiConfirmDialogue::Show(std::optional<std::string> message, std::optional<std::string> label, Action onConfirm,
                             Action onUseExisting) {
  if (widgets.message != nullptr) {
    widgets.message->setText(QString::fromStdString(OrDefault(message, defaultMessage)));
  }
  if (widgets.confirmButton != nullptr) {
    widgets.confirmButton->setText(QString::fromStdString(OrDefault(label, defaultLabel)));
  }
  if (widgets.rect != nullptr) widgets.rect->SetAsLastSibling();
  confirmAction = std::move(onConfirm);
  // Without the second button its action is not kept, so ClickUseExisting then does nothing.
  if (widgets.useExistingButton != nullptr) useExistingAction = std::move(onUseExisting);
  shown = true;
  if (widgets.rect != nullptr) widgets.rect->SetActive(true);
  if (widgets.dialogue == nullptr) return;
  widgets.dialogue->show();
  widgets.dialogue->raise();
}

void UiConfirmDialogue::Hide() {
  // A closed dialogue keeps no actions, so a late click runs nothing stale.
  confirmAction.reset();
  useExistingAction.reset();
  shown = false;
  if (widgets.rect != nullptr) widgets.rect->SetActive(false);
  if (widgets.dialogue != nullptr) widgets.dialogue->hide();
}

void UiConfirmDialogue::ClickConfirm() { RunDetached(confirmAction); }

void UiConfirmDialogue::ClickUseExisting() { RunDetached(useExistingAction); }

bool UiConfirmDialogue::Confirm() {
  if (!shown) return false;
  // The click hides the dialogue, so shown has to be tested before it; the result tells whether
  // the dialogue was open, not whether an action ran.
  ClickConfirm();
  return true;
}

bool UiConfirmDialogue::Close() {
  if (!shown) return false;
  Hide();
  return true;
}

// The dialogue hides before the caller's action, which may show it again with new content.
void UiConfirmDialogue::RunDetached(std::optional<Action>& slot) {
  if (!shown || !slot) return;
  // Moved out first because Hide resets both slots. The local also stays intact if the action
  // calls Show and refills the slot.
  const Action action = std::move(*slot);
  Hide();
  // A Show without an action stores an empty function; calling it would throw, so the click just
  // closes the dialogue.
  if (action) action();
}

}  // namespace marvisto
