#pragma once

#include <QMainWindow>
#include <functional>
#include <map>

#include "screens/ScreenLayout.h"

namespace marvisto {

class AddVideoPanel;
class ScreenArea;
class TransportPanel;

// The editor's main window: the add-video panel on top, the screens, the transport bar below.
class EditorWindow : public QMainWindow {
  Q_OBJECT

 public:
  using LayoutChosen = std::function<void(ScreenLayout)>;

  EditorWindow(ScreenArea* screenArea, TransportPanel* transport, AddVideoPanel* addVideo,
               LayoutChosen onLayoutChosen);

  void ShowStatus(const QString& text);
  // Ticks the layout's entry in the Screens menu.
  void ShowLayout(ScreenLayout layout);

 private:
  void BuildMenus(LayoutChosen onLayoutChosen);

  std::map<ScreenLayout, QAction*> layoutActions;
};

}  // namespace marvisto
