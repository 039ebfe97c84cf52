#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/engine/Component.h"

class QAbstractButton;
class QBoxLayout;
class QScreen;

namespace marvisto {

class CanvasGroup;
class EditorUIControl;
class FullscreenControlsFadeController;

// Moves the screens out of the editor into a window covering a whole display, with the playback
// controls floating over them, and puts everything back where it was on the way out. How the
// screens are arranged among themselves does not change.
class FullScreenHandler_MM : public engine::Component {
 public:
  // Where a widget sits in its parent's layout: the toolkit's sibling order.
  struct PanelPlacement {
    QPointer<QWidget> parent;
    QPointer<QBoxLayout> layout;
    int siblingIndex = 0;
    int stretch = 0;

    // Null when the widget is in no box layout.
    static std::optional<PanelPlacement> Of(QWidget& widget);
    void ApplyTo(QWidget& widget) const;
  };

  struct Widgets {
    // The top-level window shown on the display full screen goes to.
    QWidget* fullscreenWindow = nullptr;
    // Where the screens go inside it.
    QBoxLayout* fullscreenScreensLayout = nullptr;
    // The overlay the controls float in, with its canvas group.
    QBoxLayout* fullscreenContainer = nullptr;
    CanvasGroup* fullscreenContainerGroup = nullptr;
    QWidget* playbackControlsPanel = nullptr;
    QWidget* videoPanelContainer = nullptr;
    QAbstractButton* fullscreenButton = nullptr;
  };

  explicit FullScreenHandler_MM(Widgets widgets);

  void Start() override;
  void Update() override;

  void ToggleFullscreen();
  void EnterFullscreen();
  void ExitFullscreen();
  bool IsFullscreen() const { return isFullscreen; }

  EditorUIControl* editorUIControl = nullptr;
  FullscreenControlsFadeController* fullscreenControlsFadeController = nullptr;
  // The display to present on; the editor window's own when it gives none.
  std::function<QScreen*()> targetDisplay;

 private:
  void PlaceFullscreenWindow();

  Widgets widgets;
  bool isFullscreen = false;
  std::optional<PanelPlacement> videoPanelMin;
  std::optional<PanelPlacement> playbackParent;
};

}  // namespace marvisto
