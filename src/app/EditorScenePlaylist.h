#pragma once

namespace marvisto {

namespace engine {
class Scene;
}
class CuevaneController;
class VideoInfoButtonController;
class VideoPanelController;
struct EditorSceneParts;

// The video playlist's entries: made when a source reaches a screen, removing their source
// from the playlist, their renames and volumes kept in the presentation.
VideoInfoButtonController& AddPlaylistEntries(engine::Scene& scene, const EditorSceneParts& parts,
                                              VideoPanelController& videos, CuevaneController& marks);

}  // namespace marvisto
