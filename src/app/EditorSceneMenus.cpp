#include "app/EditorSceneMenus.h"

#include <QToolButton>

#include "app/EditorScene.h"
#include "app/PlaylistPanel.h"
#include "app/SideMenus.h"
#include "screens/EditorUIControl.h"
#include "screens/InfoButtonOptionsPanelActivator.h"
#include "services/ShareCuevaneController.h"

namespace marvisto {

std::vector<QWidget*> SideButtonsOf(const SideMenus& sideMenus) {
  const auto& buttons = sideMenus.SideButtons();
  return {buttons.begin(), buttons.end()};
}

void ConnectSideMenus(const EditorSceneParts& parts, EditorUIControl& menus, ShareCuevaneController* share) {
  SideMenus& side = parts.sideMenus;
  menus.SetMenuPanel(EditorUIControl::showAddPanel, side.AddPanel());
  menus.SetMenuPanel(EditorUIControl::showHelpPanel, side.HelpPanel());
  if (parts.sharePanel) menus.SetMenuPanel(EditorUIControl::showCVNSharePanel, parts.sharePanel);
  const auto& buttons = side.SideButtons();
  // A rebuilt scene brings a new menu controller: the old one's bindings must go.
  for (QToolButton* button : buttons) button->disconnect();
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
