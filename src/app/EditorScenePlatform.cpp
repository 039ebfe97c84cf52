/*
 * Gives a scene its canvas scaler, the platform's handling of the window and two close buttons,
 * and a controller for display sleep that asks about playback and full screen.
 */
#include "app/EditorScenePlatform.h"

#include <QAbstractButton>
#include <QPushButton>

#include "app/EditorScene.h"
#include "app/FileBrowserView.h"
#include "app/FullscreenWindow.h"
#include "playback/VideoPanelController.h"
#include "screens/FullScreenHandler_Holo.h"
#include "screens/FullScreenHandler_MM.h"
#include "screens/PlatformCanvasScaler.h"
#include "screens/PlatformUISetupHandler.h"
#include "screens/ScreenSleepController.h"

namespace marvisto {

void AddPlatformAdaptors(engine::Scene& scene, const EditorSceneParts& parts, const VideoPanelController& videos,
                         const FullScreenHandler_MM& fullscreen, const FullScreenHandler_Holo& screensOnly) {
  scene.Add<PlatformCanvasScaler>(parts.mainCanvas);
  scene.Add<PlatformUISetupHandler>(
      parts.platformCheck,
      std::vector<QWidget*>{parts.fileBrowser.Parts().quitButton, parts.fullscreenWindow.ExitTutorialButton()},
      parts.appWindow);
  auto& sleep = scene.Add<ScreenSleepController>(parts.platformCheck, parts.displaySleep);
  // Asked at each call, so nothing needs updating here. Playback in the ordinary window does not
  // count; either full-screen handler is enough. Videos and handlers are held by reference and
  // must outlive the controller.
  sleep.playingInFullScreen = [&videos, &fullscreen, &screensOnly] {
    return videos.IsPlaying() && (fullscreen.IsFullscreen() || screensOnly.IsFullScreen());
  };
}

}  // namespace marvisto
