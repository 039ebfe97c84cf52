#pragma once

namespace marvisto {

namespace engine {
class Scene;
}
class FullScreenHandler_Holo;
class FullScreenHandler_MM;
class VideoPanelController;
struct EditorSceneParts;

// What adapts the editor to the platform: the canvas scaled with the window, touch-size close
// buttons and a window rather than a full-screen start, and the display kept awake while wanted.
void AddPlatformAdaptors(engine::Scene& scene, const EditorSceneParts& parts, const VideoPanelController& videos,
                         const FullScreenHandler_MM& fullscreen, const FullScreenHandler_Holo& screensOnly);

}  // namespace marvisto
