#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/media/MpvPlayer.h"
#include "platform/sys/WebcamDevice.h"
#include "platform/sys/WebcamFeed.h"

namespace marvisto {

// The system's webcams: listed from its video devices, played through the media layer.
class Webcams {
 public:
  // Capture devices in the order of their numbers.
  static std::vector<WebcamDevice> List();
  // The same from a folder laid out like the kernel's video device class, one subfolder per device.
  static std::vector<WebcamDevice> List(const std::filesystem::path& deviceClassFolder);

  // What the media layer opens to play the device.
  static std::string Address(const WebcamDevice& device);
  static std::unique_ptr<WebcamFeed> Open(const WebcamDevice& device, MpvPlayer::Config config = {});
};

}  // namespace marvisto
