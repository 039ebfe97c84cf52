#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "platform/ui/UiEvent.h"

class QBoxLayout;
class QPushButton;

namespace marvisto {

class CanvasGroup;

// The window the screens move into for full screen: they fill it, the playback controls float at
// its bottom, a see-through catcher over everything brings faded controls back on a click, and a
// black cover blanks the screens for a presentation remote.
class FullscreenWindow : public QWidget {
  Q_OBJECT

 public:
  FullscreenWindow();
  ~FullscreenWindow() override;

  QBoxLayout* ScreensLayout() const { return screensLayout; }
  QBoxLayout* ControlsLayout() const { return controlsLayout; }
  QWidget* Controls() const { return controls; }
  CanvasGroup& ControlsGroup() { return *controlsGroup; }
  QWidget* ClickCatcher() const { return clickCatcher; }
  CanvasGroup& ClickCatcherGroup() { return *clickCatcherGroup; }
  QPushButton* ExitTutorialButton() const { return exitTutorialButton; }

  void ToggleBlank();
  bool Blanked() const;

  std::function<void()> onPointerMoved;
  std::function<void()> onClicked;
  // What the pointer does on the controls.
  std::function<void(const UiEvent&)> onControlsEvent;
  std::function<void()> onDoubleClicked;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlaceOverlays();

  QBoxLayout* screensLayout;
  QWidget* controls;
  QBoxLayout* controlsLayout;
  std::unique_ptr<CanvasGroup> controlsGroup;
  QWidget* clickCatcher;
  std::unique_ptr<CanvasGroup> clickCatcherGroup;
  QWidget* blank;
  QPushButton* exitTutorialButton;
};

}  // namespace marvisto
