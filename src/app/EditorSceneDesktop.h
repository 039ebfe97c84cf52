#pragma once

namespace marvisto {

namespace engine {
class Scene;
}
struct EditorSceneParts;

// What only a desktop has: the window's menu bar and a mouse pointer that hides when it rests.
// Both start off and are switched on at creation when the editor runs on a desktop.
void AddDesktopOnlyParts(engine::Scene& scene, const EditorSceneParts& parts);

}  // namespace marvisto
