#pragma once

#include <memory>

#include "platform/engine/Clock.h"
#include "platform/engine/Scene.h"

class QLabel;

namespace marvisto {

class CuevaneController;
class Input;
class PlatformCheck;
class ScreenArea;
class ScreenSet;
class TransportPanel;
class VideoPanelController;
class WebCamDisplay;

extern const char* const editorSceneName;

// What the editor scene is assembled from: the screens and widgets live as long as the window.
struct EditorSceneParts {
  ScreenSet& screens;
  ScreenArea& screenArea;
  TransportPanel& transport;
  WebCamDisplay& webCamDisplay;
  const Input& input;
  const PlatformCheck& platformCheck;
};

// The editor scene and its two controllers, which the window's controls talk to.
struct EditorScene {
  std::unique_ptr<engine::Scene> scene;
  VideoPanelController* videos = nullptr;
  CuevaneController* marks = nullptr;
};

EditorScene BuildEditorScene(const EditorSceneParts& parts, std::shared_ptr<engine::Clock> clock);

}  // namespace marvisto
