#pragma once

namespace marvisto {

namespace engine {
class Scene;
}
class CuevaneController;
class EditorUIControl;
class URLPlaylistEntryHandler;
class VideoInfoButtonController;
class VideoPanelController;
struct EditorSceneParts;

// The video playlist's entries: made when a source reaches a screen, removing their source
// from the playlist, their renames and volumes kept in the presentation.
VideoInfoButtonController& AddPlaylistEntries(engine::Scene& scene, const EditorSceneParts& parts,
                                              VideoPanelController& videos, CuevaneController& marks);
// The grip that folds the playlist away and back.
void AddPlaylistFold(engine::Scene& scene, const EditorSceneParts& parts);
// Links typed into the link entry are tried out on the hidden test screen before they are added.
URLPlaylistEntryHandler& AddLinkCheck(engine::Scene& scene, const EditorSceneParts& parts, VideoPanelController& videos,
                                      EditorUIControl& menus);

}  // namespace marvisto
