/*
 * Wires the side buttons, the menu controller and the sliding panels together for one scene. A
 * click on the add or help button only asks the menu controller for a change; the controller's
 * state event then sets an animator parameter of the same name, and the animator slides the
 * matching panel. The button widgets outlive the scene, so their old handlers are dropped before
 * new ones are bound.
 */
#include "app/EditorSceneMenus.h"

#include <QToolButton>

#include "app/EditorScene.h"
#include "app/PlaylistPanel.h"
#include "app/SideMenus.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Animator.h"
#include "screens/AnimatorParameterSetter.h"
#include "screens/EditorUIControl.h"
#include "screens/EventListenerPlatformSpecific.h"
#include "screens/InfoButtonOptionsPanelActivator.h"
#include "services/ShareCuevaneController.h"

namespace marvisto {

std::vector<QWidget*> SideButtonsOf(const SideMenus& sideMenus) {
  const auto& buttons = sideMenus.SideButtons();
  return {buttons.begin(), buttons.end()};
}

namespace {

constexpr float panelSlideSeconds = 0.15F;

void AnimateSidePanels(engine::Scene& scene, SideMenus& side, EditorUIControl& menus) {
  auto& animator = scene.Add<Animator>();
  auto& parameters = scene.Add<AnimatorParameterSetter>(animator);
  // Each menu change is forwarded, the share menu's too, but only the add and help names get a
  // slide bound to them below.
  menus.onMenuStateChanged.AddListener(
      [&parameters](std::string_view menu, bool open) { parameters.SetBool(std::string(menu), open); });
  for (const auto& [menu, panel] : {std::pair{EditorUIControl::showAddPanel, side.AddPanel()},
                                    std::pair{EditorUIControl::showHelpPanel, side.HelpPanel()}}) {
    // Captured by name: clang 14 refuses to capture a structured binding.
    animator.AnimateBool(std::string(menu), panelSlideSeconds,
                         [&side, slid = panel](float shown) { side.SlidePanel(*slid, shown); });
  }
}

// A touch leaves a hover behind on the button it tapped, so only desktops highlight.
void HighlightSideButtonsOnHover(engine::Scene& scene, const EditorSceneParts& parts) {
  SideMenus& side = parts.sideMenus;
  // Each button gets its own listener, whose handlers keep the index by value; captured by
  // reference, it would refer to a loop variable that is gone when the pointer arrives.
  for (std::size_t index = 0; index < side.SideButtons().size(); ++index) {
    auto& listener = scene.Add<EventListenerPlatformSpecific>(parts.platformCheck, PlatformCheck::desktopPlatforms);
    listener.Listeners(UiEventKind::PointerEnter).AddListener([&side, index](const UiEvent&) {
      side.SetHighlighted(index, true);
    });
    listener.Listeners(UiEventKind::PointerExit).AddListener([&side, index](const UiEvent&) {
      side.SetHighlighted(index, false);
    });
    listener.ListenTo(*side.SideButtons()[index]);
  }
}

}  // namespace

void ConnectSideMenus(engine::Scene& scene, const EditorSceneParts& parts, EditorUIControl& menus,
                      ShareCuevaneController* share) {
  SideMenus& side = parts.sideMenus;
  AnimateSidePanels(scene, side, menus);
  HighlightSideButtonsOnHover(scene, parts);
  menus.SetMenuPanel(EditorUIControl::showAddPanel, side.AddPanel());
  menus.SetMenuPanel(EditorUIControl::showHelpPanel, side.HelpPanel());
  // The share panel may be null; its menu then has no panel registered.
  if (parts.sharePanel) menus.SetMenuPanel(EditorUIControl::showCVNSharePanel, parts.sharePanel);
  const auto& buttons = side.SideButtons();
  // A rebuilt scene brings a new menu controller: the old one's bindings must go.
  for (QToolButton* button : buttons) button->disconnect();
  // The share button works as a toggle: with the share menu open, a click closes the menus,
  // otherwise the share controller opens its panel. With a null share the click can only close.
  // The handler keeps a reference to the menus, so they must live until the buttons are
  // disconnected again.
  QObject::connect(buttons[0], &QToolButton::clicked, buttons[0], [&menus, share] {
    if (menus.MenuState(EditorUIControl::showCVNSharePanel)) {
      menus.ResetAllMenuStates();
    } else if (share) {
      share->ActivatePanel();
    }
  });
  QObject::connect(buttons[1], &QToolButton::clicked, buttons[1], [&menus] { menus.ShowAddPanel(); });
  QObject::connect(buttons[2], &QToolButton::clicked, buttons[2], [&menus] { menus.ShowHelpPanel(); });
}

InfoButtonOptionsPanelActivator& AddEntryOptions(engine::Scene& scene, const EditorSceneParts& parts) {
  return scene.Add<InfoButtonOptionsPanelActivator>(parts.platformCheck, parts.playlistPanel.VideoList(), nullptr,
                                                    parts.entryOptions);
}

}  // namespace marvisto
