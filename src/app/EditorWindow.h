#pragma once

#include <QMainWindow>
#include <functional>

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

 private:
  void BuildMenus(LayoutChosen onLayoutChosen);
};

}  // namespace marvisto
