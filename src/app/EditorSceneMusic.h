#pragma once

#include <memory>

namespace marvisto {

namespace engine {
class Scene;
}
class Cuevane;
class CuevaneController;
class PlaylistController;
class VideoInfoButtonController;
class VideoPanelController;
struct EditorSceneParts;

struct MusicScene {
  PlaylistController* music = nullptr;
  VideoInfoButtonController* entries = nullptr;
  // While a presentation's tracks replace the old ones, which is no change of the user's.
  std::shared_ptr<bool> loading = std::make_shared<bool>(false);
};

// The background music: its playlist on hidden players, its entries in the music list, the music
// bar, and the presentation's audio tracks kept in step with the list.
MusicScene AddMusic(engine::Scene& scene, const EditorSceneParts& parts, VideoPanelController& videos,
                    VideoInfoButtonController& videoList, CuevaneController& marks);

// Replaces the music with the audio tracks of the presentation being opened, in their order.
void LoadMusic(const MusicScene& music, const Cuevane& document);

}  // namespace marvisto
