#pragma once

#include "screens/PlatformCheck.h"

namespace marvisto {

class VideoTexture;
struct VideoPanel;

// Puts a live webcam picture on a screen in place of its player's picture, and takes it off.
class WebCamDisplay {
 public:
  explicit WebCamDisplay(PlatformCheck platformCheck = PlatformCheck());

  // Shows and starts the webcam; on desktops the picture is mirrored, as users expect of a camera.
  void Set(const VideoPanel& panel, VideoTexture& texture);
  // Stops and releases the webcam; the screen lets go of it only if it was showing it.
  void Clear(const VideoPanel& panel, VideoTexture& texture);

 private:
  PlatformCheck platformCheck;
};

}  // namespace marvisto
