#pragma once

namespace marvisto {

namespace engine {
class Scene;
}
class CuevaneController;
class DemoVideoHandler;
class EditorUIControl;
class FullScreenHandler_Holo;
class FullScreenHandler_MM;
class VideoInfoButtonController;
class VideoPanelController;
struct EditorSceneParts;

// Full screen: the handler that moves the screens to the presentation display and the controls
// that fade over them.
FullScreenHandler_MM& AddFullscreen(engine::Scene& scene, const EditorSceneParts& parts, EditorUIControl& menus);

// The editor window showing only the screens, the transport and the mark panel floating over them;
// the back key of a phone leaves it through the menus.
FullScreenHandler_Holo& AddScreensOnly(engine::Scene& scene, const EditorSceneParts& parts, EditorUIControl& menus);

// The built-in demo video, played full screen over the presentation and closed back to it.
DemoVideoHandler& AddDemoVideo(engine::Scene& scene, const EditorSceneParts& parts, VideoPanelController& videos,
                               CuevaneController& marks, EditorUIControl& menus, FullScreenHandler_MM& fullscreen,
                               VideoInfoButtonController& playlist);

}  // namespace marvisto
