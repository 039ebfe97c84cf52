#include "services/ModalPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/Wait.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "screens/UiFadeController.h"

namespace marvisto {

namespace {

constexpr std::array<const char*, 3> defaultLabels{"Yes", "No", "Cancel"};

// Every panel alive, in creation order: what Instance searches when nothing is cached.
std::vector<ModalPanel*>& LivePanels() {
  static std::vector<ModalPanel*> panels;
  return panels;
}

ModalPanel* cachedInstance = nullptr;
// Set before the absence is logged, so a log listener that asks again gets none quietly.
bool absenceReported = false;

void SetHeight(RectTransform* rect, float height) {
  if (rect == nullptr) return;
  rect->sizeDelta.y = height;
}

}  // namespace

ModalPanel::ModalPanel(Widgets widgets, Vector2 panelPosition) : widgets(widgets), panelPosition(panelPosition) {
  LivePanels().push_back(this);
  absenceReported = false;
  const std::array<QPushButton*, 3> buttons{widgets.yesButton, widgets.noButton, widgets.cancelButton};
  for (std::size_t index = 0; index < buttons.size(); ++index) {
    if (buttons[index] == nullptr) continue;
    QObject::connect(buttons[index], &QPushButton::clicked, buttons[index],
                     [this, index] { Click(static_cast<Button>(index)); });
  }
}

ModalPanel::~ModalPanel() {
  // The view outlives the scene's panel: a question it held the window for goes with the panel.
  if (Holding() && widgets.holdWindow) widgets.holdWindow(false);
  for (QPushButton* button : {widgets.yesButton, widgets.noButton, widgets.cancelButton}) {
    if (button != nullptr) QObject::disconnect(button, &QPushButton::clicked, button, nullptr);
  }
  std::erase(LivePanels(), this);
  if (cachedInstance == this) cachedInstance = nullptr;
  absenceReported = false;
}

ModalPanel* ModalPanel::Instance() {
  if (cachedInstance != nullptr) return cachedInstance;
  if (!LivePanels().empty()) {
    cachedInstance = LivePanels().front();
    return cachedInstance;
  }
  if (absenceReported) return nullptr;
  absenceReported = true;
  Log::Error("One active modal panel must be present in the scene");
  return nullptr;
}

void ModalPanel::Awake() {
  ModalPanel* const existing = Instance();
  if (existing != this) {
    // A second panel steps aside so every request meets the same queue.
    std::erase(LivePanels(), this);
    SetEnabled(false);
    return;
  }
  SetPanelActive(false);
  // The first request finds the default labels too, not only those after a close.
  ResetLabels();
  if (widgets.panelRect != nullptr) widgets.panelRect->anchoredPosition = panelPosition;
}

void ModalPanel::ResetLabels() {
  for (std::size_t index = 0; index < defaultLabels.size(); ++index) {
    QPushButton* const button = ButtonWidget(static_cast<Button>(index));
    if (button != nullptr) button->setText(defaultLabels[index]);
  }
}

void ModalPanel::Choice(const std::string& message) { Present({.message = message, .notice = true}); }

void ModalPanel::Choice(const std::string& message, Action onButton, const std::string& buttonLabel) {
  Present({.message = message,
           .actions = {std::nullopt, std::nullopt, std::move(onButton)},
           .labels = {std::nullopt, std::nullopt, buttonLabel}});
}

void ModalPanel::Choice(const std::string& message, const QPixmap& icon, Action onButton,
                        const std::string& buttonLabel) {
  Present({.message = message,
           .icon = icon,
           .actions = {std::nullopt, std::nullopt, std::move(onButton)},
           .labels = {std::nullopt, std::nullopt, buttonLabel}});
}

void ModalPanel::Choice(const std::string& message, Action onYes, Action onNo) {
  Present({.message = message, .actions = {std::move(onYes), std::move(onNo), std::nullopt}});
}

void ModalPanel::Choice(const std::string& message, Action onYes, Action onNo, const std::string& yesLabel,
                        const std::string& noLabel) {
  Present({.message = message,
           .actions = {std::move(onYes), std::move(onNo), std::nullopt},
           .labels = {yesLabel, noLabel, std::nullopt}});
}

void ModalPanel::Choice(const std::string& message, const QPixmap& icon, Action onYes, Action onNo) {
  Present({.message = message, .icon = icon, .actions = {std::move(onYes), std::move(onNo), std::nullopt}});
}

void ModalPanel::Choice(const std::string& message, Action onYes, Action onNo, Action onCancel) {
  Present({.message = message, .actions = {std::move(onYes), std::move(onNo), std::move(onCancel)}});
}

void ModalPanel::Choice(const std::string& message, Action onYes, Action onNo, Action onCancel,
                        const std::string& cancelLabel) {
  Present({.message = message,
           .actions = {std::move(onYes), std::move(onNo), std::move(onCancel)},
           .labels = {std::nullopt, std::nullopt, cancelLabel}});
}

void ModalPanel::Choice(const std::string& message, Action onYes, Action onNo, Action onCancel,
                        const std::string& yesLabel, const std::string& noLabel, const std::string& cancelLabel) {
  Present({.message = message,
           .actions = {std::move(onYes), std::move(onNo), std::move(onCancel)},
           .labels = {yesLabel, noLabel, cancelLabel}});
}

void ModalPanel::Choice(const std::string& message, const QPixmap& icon, Action onYes, Action onNo, Action onCancel) {
  Present({.message = message, .icon = icon, .actions = {std::move(onYes), std::move(onNo), std::move(onCancel)}});
}

void ModalPanel::Present(Request request) {
  if (panelActive) {
    pendingRequests.push_back([this, request = std::move(request)] { Present(request); });
    return;
  }
  ShowRequest(std::move(request));
}

void ModalPanel::ShowRequest(Request request) {
  attachedActions = request.actions;
  for (std::size_t index = 0; index < attachedActions.size(); ++index) {
    shownLabels[index] = request.labels[index].value_or(defaultLabels[index]);
    QPushButton* const button = ButtonWidget(static_cast<Button>(index));
    if (button == nullptr) continue;
    const bool shown = attachedActions[index].has_value();
    button->setVisible(shown);
    if (shown) button->setEnabled(true);
    if (request.labels[index]) button->setText(QString::fromStdString(*request.labels[index]));
  }
  if (widgets.messageText != nullptr) {
    // Messages carry text from files and servers: never read as markup.
    widgets.messageText->setTextFormat(Qt::PlainText);
    widgets.messageText->setText(QString::fromStdString(request.message));
  }
  if (widgets.icon != nullptr) {
    if (request.icon) widgets.icon->setPixmap(*request.icon);
    widgets.icon->setVisible(request.icon.has_value());
  }
  noticeShowing = request.notice;
  if (request.notice) SetHeights(noticeHeight);
  // The panel may have been left faded out, which would show an invisible request that still takes keys.
  if (widgets.fadeController != nullptr) widgets.fadeController->StopAllRoutines();
  RestoreCanvasGroup();
  SetPanelActive(true);
  if (request.notice) noticeRoutine = StartRoutine(FadeAndClosePanel());
}

void ModalPanel::CloseAndShowNext() {
  // A notice closed early must not close whatever is shown after it.
  if (noticeRoutine.Running()) StopNotice();
  noticeShowing = false;
  SetPanelActive(false);
  DetachActions();
  ResetLabels();
  SetHeights(questionHeight);
  if (pendingRequests.empty()) return;
  const std::function<void()> next = std::move(pendingRequests.front());
  pendingRequests.pop_front();
  next();
}

void ModalPanel::Click(Button button) {
  std::optional<Action>& slot = attachedActions[static_cast<std::size_t>(button)];
  if (!panelActive || !slot) return;
  const Action action = std::move(*slot);
  // Detached before the action runs: a click made by the action itself finds nothing stale.
  DetachActions();
  if (action) action();
  CloseAndShowNext();
}

bool ModalPanel::Confirm() {
  if (!panelActive) return false;
  if (noticeShowing) return Close();
  const std::optional<Button> button = FocusedButton() ? FocusedButton() : FirstShownButton();
  if (button) Click(*button);
  return true;
}

bool ModalPanel::Close() {
  if (!panelActive) return false;
  if (noticeShowing) {
    CloseAndShowNext();
    return true;
  }
  // A question without a way back (a plain "OK") stays until it is answered.
  std::optional<Button> button = ShownButtonLabelled("Cancel");
  if (!button) button = ShownButtonLabelled("No");
  if (button) Click(*button);
  return true;
}

std::optional<ModalPanel::Button> ModalPanel::FirstShownButton() const {
  for (std::size_t index = 0; index < attachedActions.size(); ++index) {
    if (attachedActions[index]) return static_cast<Button>(index);
  }
  return std::nullopt;
}

std::optional<ModalPanel::Button> ModalPanel::ShownButtonLabelled(const std::string& label) const {
  for (std::size_t index = 0; index < attachedActions.size(); ++index) {
    if (attachedActions[index] && shownLabels[index] == label) return static_cast<Button>(index);
  }
  return std::nullopt;
}

std::optional<ModalPanel::Button> ModalPanel::FocusedButton() const {
  for (std::size_t index = 0; index < attachedActions.size(); ++index) {
    const QPushButton* widget = ButtonWidget(static_cast<Button>(index));
    if (attachedActions[index] && widget != nullptr && widget->hasFocus()) return static_cast<Button>(index);
  }
  return std::nullopt;
}

void ModalPanel::SetPanelActive(bool active) {
  panelActive = active;
  const bool holding = Holding();
  if (widgets.panelRect != nullptr) {
    widgets.panelRect->SetActive(active);
    if (active) widgets.panelRect->SetAsLastSibling();
  }
  if (widgets.panelObject != nullptr) {
    widgets.panelObject->setVisible(active);
    if (active) widgets.panelObject->raise();
  }
  if (widgets.holdWindow) widgets.holdWindow(holding);
}

void ModalPanel::SetHeights(float height) {
  SetHeight(widgets.panelBody, height);
  SetHeight(widgets.messageTextRect, height);
}

void ModalPanel::DetachActions() { attachedActions = {}; }

QPushButton* ModalPanel::ButtonWidget(Button button) const {
  switch (button) {
    case Button::Yes: return widgets.yesButton;
    case Button::No: return widgets.noButton;
    case Button::Cancel: return widgets.cancelButton;
  }
  return nullptr;
}

void ModalPanel::StopNotice() {
  StopRoutine(noticeRoutine);
  noticeRoutine = {};
  if (widgets.fadeController != nullptr) widgets.fadeController->StopAllRoutines();
  RestoreCanvasGroup();
}

void ModalPanel::RestoreCanvasGroup() {
  if (widgets.canvasGroup == nullptr) return;
  widgets.canvasGroup->SetAlpha(1);
  widgets.canvasGroup->SetInteractable(true);
  widgets.canvasGroup->SetBlocksRaycasts(true);
}

engine::Routine ModalPanel::FadeAndClosePanel() {
  co_await engine::Seconds(noticeShownSeconds);
  if (widgets.fadeController != nullptr) widgets.fadeController->FadeOut();
  co_await engine::Seconds(noticeFadeSeconds);
  noticeRoutine = {};
  // Restored before the close, so the group's own showing cannot reopen the panel afterwards.
  RestoreCanvasGroup();
  CloseAndShowNext();
}

}  // namespace marvisto
