#pragma once

namespace marvisto {

namespace engine {
class Scene;
}
class DragAndDropHandler;
class SetUpWizardHandler;
class VideoPanelController;
struct EditorSceneParts;

// Screens swapped by dragging one onto another, and playlist entries dragged onto a free screen.
DragAndDropHandler& AddDragAndDrop(engine::Scene& scene, const EditorSceneParts& parts, VideoPanelController& videos,
                                   const SetUpWizardHandler& wizard);

}  // namespace marvisto
