#include "app/EditorSceneFullscreen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPushButton>
#include <QToolButton>

#include "app/EditorScene.h"
#include "app/FullscreenWindow.h"
#include "app/ScreenArea.h"
#include "app/TransportPanel.h"
#include "screens/CursorHider.h"
#include "screens/FullScreenHandler_MM.h"
#include "screens/FullscreenControlsFadeController.h"
#include "screens/UiFadeController.h"

namespace marvisto {
namespace {

// The controls come in over a quarter second and leave three seconds after the pointer stopped.
constexpr UiFadeController::Settings controlsFade{
    .duration = 0.25F, .startFadedOut = false, .debugMessages = false, .autoFadeOut = true, .autoFadeOutTime = 3};

void AddCursorHider(engine::Scene& scene) {
  scene.Add<CursorHider>(CursorHider::Pointer{.position =
                                                  [] {
                                                    const QPoint at = QCursor::pos();
                                                    return Vector2{static_cast<float>(at.x()),
                                                                   static_cast<float>(at.y())};
                                                  },
                                              .show =
                                                  [](bool shown) {
                                                    if (shown) {
                                                      QGuiApplication::restoreOverrideCursor();
                                                    } else {
                                                      QGuiApplication::setOverrideCursor(Qt::BlankCursor);
                                                    }
                                                  }});
}

}  // namespace

FullScreenHandler_MM& AddFullscreen(engine::Scene& scene, const EditorSceneParts& parts, EditorUIControl& menus) {
  FullscreenWindow& window = parts.fullscreenWindow;
  auto& fader = scene.Add<UiFadeController>("fullscreenContainer", &window.ControlsGroup(), parts.platformCheck,
                                            controlsFade);
  auto& controls =
      scene.Add<FullscreenControlsFadeController>(window.ControlsGroup(), fader, &window.ClickCatcherGroup());
  auto& handler = scene.Add<FullScreenHandler_MM>(
      FullScreenHandler_MM::Widgets{.fullscreenWindow = &window,
                                    .fullscreenScreensLayout = window.ScreensLayout(),
                                    .fullscreenContainer = window.ControlsLayout(),
                                    .fullscreenContainerGroup = &window.ControlsGroup(),
                                    .playbackControlsPanel = &parts.transport,
                                    .videoPanelContainer = &parts.screenArea,
                                    .fullscreenButton = parts.transport.FullscreenButton()});
  handler.editorUIControl = &menus;
  handler.fullscreenControlsFadeController = &controls;
  handler.targetDisplay = parts.presentationDisplay;
  // While the demo's close button shows, the controls stay.
  fader.exitTutorialButton = window.ExitTutorialButton();

  controls.keepShown = [playPause = parts.transport.PlayPauseToggle()] { return !playPause->isChecked(); };
  window.onPointerMoved = [&controls] { controls.MakePlaybackControlsVisible(); };
  window.onClicked = [&controls] { controls.MakePlaybackControlsVisible(); };
  window.onControlsHovered = [&controls](bool hovered) {
    if (hovered) {
      controls.HandlePlaybackControlsHover();
    } else {
      controls.HandlePlaybackControlsStopHover();
    }
  };
  window.onDoubleClicked = [&handler] { handler.ToggleFullscreen(); };
  AddCursorHider(scene);
  return handler;
}

}  // namespace marvisto
