#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class QWidget;

namespace marvisto {

class FullScreenHandler_Holo;
class PlatformCheck;
class RectTransform;

// Keeps at most one of the editor's side menus and panels open, and marks the side button of
// the open menu.
class EditorUIControl : public engine::Component {
 public:
  static constexpr std::string_view showFilePanel = "ShowFilePanel";
  static constexpr std::string_view showAddPanel = "ShowAddPanel";
  static constexpr std::string_view showHelpPanel = "ShowHelpPanel";
  static constexpr std::string_view showCVNSharePanel = "ShowCVNSharePanel";
  static constexpr std::string_view showUnsavedPanel = "ShowUnsavedPanel";
  static constexpr std::string_view showPlaylistPanel = "ShowPlaylistPanel";
  static constexpr std::string_view showSelectVideoPanel = "ShowSelectVideoPanel";
  static constexpr std::string_view showMarkConfirmDialogue = "ShowMarkConfirmDialogue";
  static constexpr std::array<std::string_view, 8> menuParameters{
      showFilePanel,    showAddPanel,      showHelpPanel,        showCVNSharePanel,
      showUnsavedPanel, showPlaylistPanel, showSelectVideoPanel, showMarkConfirmDialogue};

  static constexpr float wideInset = 30;
  static constexpr float narrowInset = 100;

  // sideButtons: index 0 file and share, 1 add, 2 help.
  EditorUIControl(const PlatformCheck& platformCheck, std::vector<QWidget*> sideButtons,
                  RectTransform* markConfirmationPanel);

  void Start() override;

  void ShowFilePanel();
  void ShowAddPanel();
  void ShowHelpPanel();
  void ShowCVNSharePanel();
  void ShowUnsavedPanel();
  void ShowPlaylistPanel();
  void ShowSelectVideoPanel();
  void ShowMarkConfirmDialogue(bool narrow);
  void ResetAllMenuStates();
  // The back key: on phones it closes every menu but the mark dialogue and leaves full screen.
  void HandleEscape();

  bool MenuState(std::string_view parameter) const;
  // The marked button is the one of the open menu (drawn without its centre).
  bool SideButtonMarked(int index) const;

  // A panel shown exactly while its parameter is true; the scene's slide animations may
  // listen to onMenuStateChanged instead.
  void SetMenuPanel(std::string_view parameter, QWidget* panel);

  engine::Event<std::string_view, bool> onMenuStateChanged;
  // The full screen the back key leaves; may be absent.
  FullScreenHandler_Holo* fullscreenHandler = nullptr;
  // Tells the seek bar's step buttons that a text field has the keyboard; may be absent.
  bool* inputFieldIsInUse = nullptr;

 private:
  void Toggle(std::string_view parameter, int sideButton);
  void Open(std::string_view parameter);
  void SetMenuState(std::string_view parameter, bool value);
  void SetInsets(float inset);
  void MarkSideButton(int index, bool marked);
  void CloseMenusExceptMarkDialogue();

  const PlatformCheck& platformCheck;
  std::vector<QWidget*> sideButtons;
  RectTransform* markConfirmationPanel;
  std::map<std::string_view, bool> uiAnimator;
  std::map<std::string_view, QWidget*> menuPanels;
};

}  // namespace marvisto
