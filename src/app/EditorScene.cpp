#include "app/EditorScene.h"

#include "app/ScreenArea.h"
#include "app/ScreenSet.h"
#include "app/TransportPanel.h"
#include "marks/CuevaneController.h"
#include "playback/VideoPanelController.h"
#include "screens/PlatformReport.h"

namespace marvisto {

const char* const editorSceneName = "Marvisto_Scene";

EditorScene BuildEditorScene(const EditorSceneParts& parts, std::shared_ptr<engine::Clock> clock) {
  EditorScene built{std::make_unique<engine::Scene>(editorSceneName, std::move(clock))};
  built.scene->Add<PlatformReport>(parts.platformCheck);

  VideoPanelController& videos = built.scene->Add<VideoPanelController>();
  videos.videoPanels = parts.screens.Panels();
  videos.videoPanel1 = &parts.screens.VideoPanel1();
  videos.maxLengthVideoPanelHandler = &parts.screens.Handler(0);
  videos.webCamDisplay = &parts.webCamDisplay;
  videos.input = &parts.input;
  videos.loadingIcon = parts.screenArea.LoadingIcon();
  videos.audioFileImage = parts.screenArea.AudioFileImage();
  parts.transport.Connect(videos);

  CuevaneController& marks = built.scene->Add<CuevaneController>(videos, parts.screenArea.AnnotationText());
  videos.currentDocument = [&marks] { return marks.cuevane(); };

  built.videos = &videos;
  built.marks = &marks;
  return built;
}

}  // namespace marvisto
