#pragma once

namespace marvisto {

namespace engine {
class Scene;
}
struct EditorSceneParts;
struct EditorScene;
class CuevaneController;

// The in-app file browser and the panels built on it: open a presentation, save one, and find a
// video that went missing; with the loader of what the command line hands over.
void AddFilePanels(engine::Scene& scene, const EditorSceneParts& parts, CuevaneController& marks, EditorScene& built);

}  // namespace marvisto
