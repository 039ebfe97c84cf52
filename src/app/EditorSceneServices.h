#pragma once

#include "app/EditorServices.h"

namespace marvisto {

namespace engine {
class Scene;
}
class CuevaneController;
class EditorUIControl;
class PlatformCheck;
class VideoPanelController;

// The scene's service components: sharing, the version check and the version text, usage
// analytics with its consent question, the console and the keeper of the log files.
EditorServices::InScene AddServices(engine::Scene& scene, EditorServices& services, const PlatformCheck& platformCheck,
                                    VideoPanelController& videos, CuevaneController& marks, EditorUIControl& menus);

}  // namespace marvisto
