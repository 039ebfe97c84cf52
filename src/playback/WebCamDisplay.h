#pragma once

#include <functional>

#include "screens/PlatformCheck.h"

class QWidget;

namespace marvisto {

class VideoTexture;
struct VideoPanel;

// Puts a live webcam picture on a screen in place of its player's picture, and takes it off.
class WebCamDisplay {
 public:
  static constexpr const char* noMoreWebcamsMessage =
      "There are no more webcam streams that have not already been added to the presentation.";
  static constexpr const char* noWebcamMessage = "No webcam was found on this computer.";

  explicit WebCamDisplay(PlatformCheck platformCheck = PlatformCheck());

  // Lists the webcams that can still be added: its direct children named "webcamOption".
  QWidget* webCamSelectionPanel = nullptr;
  // Whether the machine has any webcam at all, in use or not; unset counts as yes.
  std::function<bool()> anyWebcam;

  // Shows and starts the webcam; on desktops the picture is mirrored, as users expect of a camera.
  void Set(const VideoPanel& panel, VideoTexture& texture);
  // Stops and releases the webcam; the screen lets go of it only if it was showing it.
  void Clear(const VideoPanel& panel, VideoTexture& texture);
  // Shows the panel, or says that there is no webcam or that every one is already in the presentation.
  void ShowWebcamSelection();

 private:
  PlatformCheck platformCheck;
};

}  // namespace marvisto
