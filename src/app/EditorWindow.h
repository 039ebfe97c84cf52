#pragma once

#include <QMainWindow>
#include <functional>
#include <map>

#include "screens/ScreenLayout.h"

namespace marvisto {

class AddVideoPanel;
class MarkPanel;
class ScreenArea;
class TransportPanel;

// The editor's main window: the add-video panel on top, the screens with the mark panel beside
// them, the transport bar below.
class EditorWindow : public QMainWindow {
  Q_OBJECT

 public:
  using LayoutChosen = std::function<void(ScreenLayout)>;
  using Action = std::function<void()>;

  EditorWindow(ScreenArea* screenArea, TransportPanel* transport, AddVideoPanel* addVideo, MarkPanel* markPanel,
               LayoutChosen onLayoutChosen, Action onDebugOverlayToggled);

  void ShowStatus(const QString& text);
  // "name - Marvisto", with a mark while the presentation has unsaved changes.
  void ShowDocumentTitle(const QString& name, bool unsaved);
  QMenu* FileMenuWidget() const { return fileMenu; }

  // Asked before the window closes; false keeps it open.
  std::function<bool()> canClose;

  // Ticks the layout's entry in the Screens menu.
  void ShowLayout(ScreenLayout layout);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus(LayoutChosen onLayoutChosen, Action onDebugOverlayToggled);

  std::map<ScreenLayout, QAction*> layoutActions;
  QMenu* fileMenu = nullptr;
};

}  // namespace marvisto
