#pragma once

#include <QMainWindow>
#include <QHBoxLayout>
#include <QMenu>
#include <functional>
#include <map>

#include "screens/ScreenLayout.h"

namespace marvisto {

class AddVideoPanel;
class MarkPanel;
class PlaylistPanel;
class ScreenArea;
class TransportPanel;

// The editor's main window: the add-video panel on top, the screens between the playlist and the
// mark panel, the transport bar below.
class EditorWindow : public QMainWindow {
  Q_OBJECT

 public:
  using LayoutChosen = std::function<void(ScreenLayout)>;
  using Action = std::function<void()>;

  EditorWindow(ScreenArea* screenArea, TransportPanel* transport, AddVideoPanel* addVideo, MarkPanel* markPanel,
               PlaylistPanel* playlistPanel, LayoutChosen onLayoutChosen, Action onDebugOverlayToggled);

  void ShowStatus(const QString& text);
  // A passing tip: for a few seconds, and only while the status bar says nothing else.
  void ShowHint(const QString& text);
  // "name - Marvisto", with a mark while the presentation has unsaved changes.
  void ShowDocumentTitle(const QString& name, bool unsaved);
  QMenu* FileMenuWidget() const { return fileMenu; }

  // Asked before the window closes; false keeps it open.
  std::function<bool()> canClose;

  // Ticks the layout's entry in the Screens menu.
  void ShowLayout(ScreenLayout layout);
  // At the far left, beside the playlist.
  void AddSideStrip(QWidget* strip);
  // The menu-bar menu of that title, made at the end when there is none yet.
  QMenu* Menu(const QString& title);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus(LayoutChosen onLayoutChosen, Action onDebugOverlayToggled);

  std::map<ScreenLayout, QAction*> layoutActions;
  QHBoxLayout* middle;
  QMenu* fileMenu = nullptr;
};

}  // namespace marvisto
