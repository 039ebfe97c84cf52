#include "app/EditorScene.h"

#include "screens/PlatformReport.h"

namespace marvisto {

const char* const editorSceneName = "Marvisto_Scene";

std::unique_ptr<engine::Scene> BuildEditorScene(EditorServices& services, std::shared_ptr<engine::Clock> clock) {
  auto scene = std::make_unique<engine::Scene>(editorSceneName, std::move(clock));
  scene->Add<PlatformReport>(services.platformCheck);
  return scene;
}

}  // namespace marvisto
