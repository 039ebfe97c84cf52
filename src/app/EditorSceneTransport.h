#pragma once

namespace marvisto {
namespace engine {
class Scene;
}
struct EditorSceneParts;

// The transport's pictures: play and pause cross-fading with the toggle, previous and next
// dimmed while there is no other video to go to.
void AddTransportLooks(engine::Scene& scene, const EditorSceneParts& parts);

}  // namespace marvisto
