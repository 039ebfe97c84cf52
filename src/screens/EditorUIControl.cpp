/*
 * Holds the open or closed state of each menu in uiAnimator, keyed by the names in menuParameters.
 * Toggle and Open both clear everything through ResetAllMenuStates before setting one parameter,
 * which is how two menus are kept from being open together. State changes after construction go
 * through SetMenuState, which also updates the attached panel and tells the listeners. Button
 * marks and the confirmation panel's insets are reset along with the menus, so callers apply
 * theirs after opening.
 */
#include "screens/EditorUIControl.h"

#include <QStyle>
#include <QVariant>
#include <QWidget>
#include <utility>

#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"
#include "screens/FullScreenHandler_Holo.h"
#include "screens/PlatformCheck.h"

namespace marvisto {

namespace {

constexpr int fileButton = 0;
constexpr int addButton = 1;
constexpr int helpButton = 2;
// The style sheet draws a marked side button without its centre.
constexpr const char* markedProperty = "marked";

}  // namespace

EditorUIControl::EditorUIControl(const PlatformCheck& platformCheck, std::vector<QWidget*> sideButtons,
                                 RectTransform* markConfirmationPanel)
    : platformCheck(platformCheck), sideButtons(std::move(sideButtons)), markConfirmationPanel(markConfirmationPanel) {
  // Registers every known name up front; later lookups ignore a name that is not in the map rather
  // than adding it.
  for (std::string_view parameter : menuParameters) uiAnimator[parameter] = false;
}

void EditorUIControl::Start() { ShowSelectVideoPanel(); }

void EditorUIControl::ShowFilePanel() { Toggle(showFilePanel, fileButton); }

void EditorUIControl::ShowAddPanel() { Toggle(showAddPanel, addButton); }

void EditorUIControl::ShowHelpPanel() { Toggle(showHelpPanel, helpButton); }

void EditorUIControl::ShowCVNSharePanel() {
  Open(showCVNSharePanel);
  // Has to follow Open, whose reset clears all marks. Sharing has no button of its own here and
  // marks the file button.
  MarkSideButton(fileButton, true);
  if (inputFieldIsInUse != nullptr) *inputFieldIsInUse = true;
}

void EditorUIControl::ShowUnsavedPanel() { Open(showUnsavedPanel); }

void EditorUIControl::ShowPlaylistPanel() { Open(showPlaylistPanel); }

void EditorUIControl::ShowSelectVideoPanel() { Open(showSelectVideoPanel); }

void EditorUIControl::ShowMarkConfirmDialogue(bool narrow) {
  Open(showMarkConfirmDialogue);
  // The reset inside Open has just put the wide inset back, so only the narrow case needs setting,
  // and only after it.
  if (narrow) SetInsets(narrowInset);
}

void EditorUIControl::ResetAllMenuStates() {
  for (std::string_view parameter : menuParameters) SetMenuState(parameter, false);
  SetInsets(wideInset);
  for (int index = 0; index < static_cast<int>(sideButtons.size()); ++index) MarkSideButton(index, false);
  Log::Message("No increment buttons in this scene");
}

void EditorUIControl::HandleEscape() {
  // Elsewhere than on mobile the key does nothing here, not even leave full screen.
  if (!platformCheck.IsMobile()) return;
  CloseMenusExceptMarkDialogue();
  if (fullscreenHandler && fullscreenHandler->IsFullScreen()) fullscreenHandler->ToggleFullscreen();
}

bool EditorUIControl::MenuState(std::string_view parameter) const {
  const auto found = uiAnimator.find(parameter);
  return found != uiAnimator.end() && found->second;
}

bool EditorUIControl::SideButtonMarked(int index) const {
  if (index < 0 || index >= static_cast<int>(sideButtons.size()) || sideButtons[index] == nullptr) return false;
  return sideButtons[index]->property(markedProperty).toBool();
}

void EditorUIControl::SetMenuPanel(std::string_view parameter, QWidget* panel) {
  const auto known = uiAnimator.find(parameter);
  if (known == uiAnimator.end()) return;
  // The map keeps only a view of its key, so the registered name is stored and not the caller's,
  // whose text may not live as long.
  menuPanels[known->first] = panel;
  if (panel != nullptr) panel->setVisible(known->second);
}

void EditorUIControl::Toggle(std::string_view parameter, int sideButton) {
  // Read before the reset, which would make it false; a second press on the same button then just
  // closes the menu.
  const bool wasOpen = MenuState(parameter);
  ResetAllMenuStates();
  if (wasOpen) return;
  SetMenuState(parameter, true);
  MarkSideButton(sideButton, true);
}

void EditorUIControl::Open(std::string_view parameter) {
  // Opening a menu that is already open closes it first, so listeners hear false and then true.
  ResetAllMenuStates();
  SetMenuState(parameter, true);
}

void EditorUIControl::SetMenuState(std::string_view parameter, bool value) {
  const auto found = uiAnimator.find(parameter);
  if (found == uiAnimator.end()) return;
  const bool changed = found->second != value;
  found->second = value;
  const auto panel = menuPanels.find(parameter);
  // The panel is set on every call, but the event below fires only on a real change, so resetting
  // closed menus stays silent.
  if (panel != menuPanels.end() && panel->second != nullptr) panel->second->setVisible(value);
  if (changed) onMenuStateChanged.Invoke(found->first, value);
}

void EditorUIControl::SetInsets(float inset) {
  if (markConfirmationPanel == nullptr) return;
  const Vector2 offsetMin = markConfirmationPanel->OffsetMin();
  const Vector2 offsetMax = markConfirmationPanel->OffsetMax();
  // The right offset is negative to move that edge inwards: an inset of 30 gives 30 on the left
  // and -30 on the right. The vertical offsets are kept.
  markConfirmationPanel->SetOffsetMin({inset, offsetMin.y});
  markConfirmationPanel->SetOffsetMax({-inset, offsetMax.y});
}

void EditorUIControl::MarkSideButton(int index, bool marked) {
  if (index < 0 || index >= static_cast<int>(sideButtons.size())) return;
  QWidget* const button = sideButtons[index];
  // A property never set reads as false, so unmarking a fresh button does no restyling.
  if (button == nullptr || button->property(markedProperty).toBool() == marked) return;
  button->setProperty(markedProperty, marked);
  // Qt does not reapply style sheet rules when a dynamic property changes; unpolishing and
  // polishing makes it look at the mark again.
  button->style()->unpolish(button);
  button->style()->polish(button);
}

void EditorUIControl::CloseMenusExceptMarkDialogue() {
  for (std::string_view parameter : menuParameters) {
    if (parameter != showMarkConfirmDialogue) SetMenuState(parameter, false);
  }
  SetInsets(wideInset);
  for (int index = 0; index < static_cast<int>(sideButtons.size()); ++index) MarkSideButton(index, false);
}

}  // namespace marvisto
