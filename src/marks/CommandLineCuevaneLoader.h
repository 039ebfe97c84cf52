#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace marvisto {

class CuevaneController;
class Preferences;

// Opens what the desktop command line hands over, once, at the end of the first frame: the first
// existing ".cvn" file as a presentation, video and audio files as sources. What is not opened is
// named on the error stream. After a reload for a new presentation nothing is opened again.
class CommandLineCuevaneLoader : public engine::Component {
 public:
  CommandLineCuevaneLoader(CuevaneController& cuevaneController, Preferences& preferences,
                           std::vector<std::string> args, std::ostream& errors);

  void LateUpdate() override;
  void LoadFromArguments();
  // Opens the first presentation among files, then adds the video and audio files; report hears
  // why each other file is not opened.
  static void OpenHandedOver(CuevaneController& cuevaneController, const std::vector<std::string>& files,
                             const std::function<void(const std::string&)>& report);

  std::vector<std::string> args;
  bool doOnce = false;

 private:
  CuevaneController& cuevaneController;
  Preferences& preferences;
  std::ostream& errors;
};

}  // namespace marvisto
