#include "screens/FullScreenHandler_MM.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include "platform/ui/CanvasGroup.h"
#include "screens/EditorUIControl.h"
#include "screens/FullscreenControlsFadeController.h"

namespace marvisto {
namespace {

// The box layout holding the widget, searched from its parent's layout down through nested ones.
QBoxLayout* LayoutHolding(QLayout* layout, QWidget& widget, int& index) {
  if (!layout) return nullptr;
  for (int item = 0; item < layout->count(); ++item) {
    QLayoutItem* entry = layout->itemAt(item);
    if (entry->widget() == &widget) {
      auto* box = qobject_cast<QBoxLayout*>(layout);
      if (box) index = item;
      return box;
    }
    if (QBoxLayout* nested = LayoutHolding(entry->layout(), widget, index)) return nested;
  }
  return nullptr;
}

}  // namespace

std::optional<FullScreenHandler_MM::PanelPlacement> FullScreenHandler_MM::PanelPlacement::Of(QWidget& widget) {
  if (!widget.parentWidget()) return std::nullopt;
  int index = 0;
  QBoxLayout* layout = LayoutHolding(widget.parentWidget()->layout(), widget, index);
  if (!layout) return std::nullopt;
  return PanelPlacement{widget.parentWidget(), layout, index, layout->stretch(index)};
}

void FullScreenHandler_MM::PanelPlacement::ApplyTo(QWidget& widget) const {
  if (!parent || !layout) return;
  widget.setParent(parent);
  layout->insertWidget(siblingIndex, &widget, stretch);
  widget.show();
}

FullScreenHandler_MM::FullScreenHandler_MM(Widgets widgets) : widgets(widgets) {}

void FullScreenHandler_MM::Start() {
  if (widgets.videoPanelContainer) videoPanelMin = PanelPlacement::Of(*widgets.videoPanelContainer);
}

void FullScreenHandler_MM::Update() {
  if (CanvasGroup* group = widgets.fullscreenContainerGroup) {
    // While windowed the overlay neither takes clicks nor hover, even if it is visible.
    if (group->Interactable() != isFullscreen) group->SetInteractable(isFullscreen);
    if (!isFullscreen && group->BlocksRaycasts()) group->SetBlocksRaycasts(false);
  }
}

void FullScreenHandler_MM::ToggleFullscreen() {
  if (isFullscreen) {
    ExitFullscreen();
    if (widgets.fullscreenButton) widgets.fullscreenButton->show();
    return;
  }
  EnterFullscreen();
}

void FullScreenHandler_MM::EnterFullscreen() {
  if (isFullscreen || !widgets.videoPanelContainer || !widgets.fullscreenScreensLayout) return;
  if (editorUIControl) editorUIControl->ResetAllMenuStates();
  PlaceFullscreenWindow();
  // Moved in before the window shows, so its picture is made on the display it shows on.
  widgets.fullscreenScreensLayout->addWidget(widgets.videoPanelContainer);
  widgets.videoPanelContainer->show();
  if (widgets.playbackControlsPanel && widgets.fullscreenContainer) {
    playbackParent = PanelPlacement::Of(*widgets.playbackControlsPanel);
    widgets.fullscreenContainer->insertWidget(0, widgets.playbackControlsPanel);
    widgets.playbackControlsPanel->show();
  }
  if (widgets.fullscreenWindow) widgets.fullscreenWindow->showFullScreen();
  // The controls come in, and so start the time after which they leave by themselves.
  if (widgets.fullscreenContainerGroup) widgets.fullscreenContainerGroup->SetAlpha(0);
  if (fullscreenControlsFadeController) fullscreenControlsFadeController->MakePlaybackControlsVisible();
  if (QAbstractButton* button = widgets.fullscreenButton) {
    button->setIcon(button->style()->standardIcon(QStyle::SP_TitleBarNormalButton));
  }
  isFullscreen = true;
}

void FullScreenHandler_MM::ExitFullscreen() {
  // Nothing was moved, so there is nothing to put back.
  if (!isFullscreen) return;
  if (videoPanelMin) videoPanelMin->ApplyTo(*widgets.videoPanelContainer);
  if (playbackParent && widgets.playbackControlsPanel) playbackParent->ApplyTo(*widgets.playbackControlsPanel);
  playbackParent.reset();
  if (QAbstractButton* button = widgets.fullscreenButton) {
    button->setIcon(button->style()->standardIcon(QStyle::SP_TitleBarMaxButton));
  }
  if (widgets.fullscreenWindow) widgets.fullscreenWindow->hide();
  isFullscreen = false;
  // The keys went with the hidden window; without a window manager nobody hands them back.
  if (QWidget* editor = widgets.videoPanelContainer->window(); editor != widgets.fullscreenWindow) {
    editor->activateWindow();
  }
}

void FullScreenHandler_MM::PlaceFullscreenWindow() {
  QWidget* window = widgets.fullscreenWindow;
  if (!window) return;
  QScreen* display = targetDisplay ? targetDisplay() : nullptr;
  if (!display) return;
  if (QWindow* handle = window->windowHandle()) {
    // A display with a root window of its own (a separate X screen) takes a native window made there.
    if (handle->screen() != display) handle->setScreen(display);
  } else {
    window->setScreen(display);
  }
  // Without a window manager nobody sizes a full-screen window but the app itself.
  window->setGeometry(display->geometry());
}

}  // namespace marvisto
