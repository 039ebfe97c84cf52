#pragma once

namespace marvisto {

// The windowed editor: the Qt application, the engine's scene and the frame driver.
class EditorApp {
 public:
  static int Run(int argc, char** argv);
  static const char* Version();
};

}  // namespace marvisto
