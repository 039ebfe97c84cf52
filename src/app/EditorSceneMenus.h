#pragma once

#include <vector>

class QWidget;

namespace marvisto {

namespace engine {
class Scene;
}
class EditorUIControl;
class InfoButtonOptionsPanelActivator;
class ShareCuevaneController;
class SideMenus;
struct EditorSceneParts;

// The side buttons in the order the menu controller marks them.
std::vector<QWidget*> SideButtonsOf(const SideMenus& sideMenus);

// The side menus opened one at a time: share, add and help; the add and help panels slide out,
// and on desktops the button under the pointer is highlighted.
void ConnectSideMenus(engine::Scene& scene, const EditorSceneParts& parts, EditorUIControl& menus,
                      ShareCuevaneController* share);

// What opens a playlist entry's options on a right click.
InfoButtonOptionsPanelActivator& AddEntryOptions(engine::Scene& scene, const EditorSceneParts& parts);

}  // namespace marvisto
