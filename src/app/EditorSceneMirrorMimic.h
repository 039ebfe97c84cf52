#pragma once

namespace marvisto {

namespace engine {
class Scene;
}
class CuevaneConfirmDialogue;
class MirrorMimicFunctionActivator;
class VideoAlignmentTool;
class VideoPanelController;
class WebcamSelectionList;
struct EditorSceneParts;

// The webcam overlay of the mirror/mimic mode with its list of webcams; off until the mode is
// turned on, so no camera is opened before the user asks for one.
MirrorMimicFunctionActivator& AddMirrorMimicOverlay(engine::Scene& scene, const EditorSceneParts& parts);

// The add bar's list of the webcams that can still go onto a screen.
WebcamSelectionList& AddWebcamSelection(engine::Scene& scene, const EditorSceneParts& parts,
                                        const MirrorMimicFunctionActivator& overlay);

// Aligns the background video of the first screen with the person in the overlay, talking the
// user through it in the mark dialogue.
VideoAlignmentTool& AddVideoAlignment(engine::Scene& scene, const EditorSceneParts& parts, VideoPanelController& videos,
                                      CuevaneConfirmDialogue& dialogue, const MirrorMimicFunctionActivator& overlay);

}  // namespace marvisto
