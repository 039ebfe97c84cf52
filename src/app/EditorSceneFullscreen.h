#pragma once

namespace marvisto {

namespace engine {
class Scene;
}
class EditorUIControl;
class FullScreenHandler_MM;
struct EditorSceneParts;

// Full screen: the handler that moves the screens to the presentation display, the controls that
// fade over them, and the idle pointer that hides.
FullScreenHandler_MM& AddFullscreen(engine::Scene& scene, const EditorSceneParts& parts, EditorUIControl& menus);

}  // namespace marvisto
