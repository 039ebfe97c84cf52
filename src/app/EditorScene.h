#pragma once

#include <memory>

#include "platform/engine/Clock.h"
#include "platform/engine/Scene.h"
#include "screens/PlatformCheck.h"

namespace marvisto {

// Everything the editor scene's components share, and the scene assembled from them.
struct EditorServices {
  PlatformCheck platformCheck;
};

extern const char* const editorSceneName;

std::unique_ptr<engine::Scene> BuildEditorScene(EditorServices& services, std::shared_ptr<engine::Clock> clock);

}  // namespace marvisto
