#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/media/MediaPlayer.h"

class QAbstractButton;
class QWidget;

namespace marvisto {

class EditorUIControl;
class FullScreenHandler_MM;
class TaggedObjectHider;
class VideoInfoButtonController;
class VideoPanelController;

// Plays the built-in demo video full screen with a button to close it: the demo joins the
// playlist, takes over the first screen's player events while it plays, and leaves again.
class DemoVideoHandler : public engine::Component {
 public:
  DemoVideoHandler(VideoPanelController& vpc, std::filesystem::path mediaFolder);

  void StartDemoVideo();
  void CloseDemoVideo();
  void OnDemoPlayerEvent(MediaPlayer& player, MediaPlayerEvent event, int errorCode);
  bool Playing() const { return playing; }
  std::string DemoPath() const;

  FullScreenHandler_MM* fullscreenHandler = nullptr;
  // The first screen's player.
  MediaPlayer* mediaPlayer = nullptr;
  EditorUIControl* editorUIControl = nullptr;
  QAbstractButton* playPauseToggle = nullptr;
  QWidget* exitTutorialButton = nullptr;
  // Hides what the demo's own close button stands in for, once it is full screen.
  const TaggedObjectHider* taggedObjectHider = nullptr;
  VideoInfoButtonController* videoInfoButtonController = nullptr;
  // Puts the demo's own marks beside the presentation's, so they act on it while it plays.
  std::function<void(const std::string& demoPath)> addDemoMarks;
  // Starts a fresh presentation, asking first about changes not saved.
  std::function<void()> handleNewPresentation;

 private:
  void SetToggle(bool on);

  VideoPanelController& vpc;
  std::filesystem::path mediaFolder;
  bool playing = false;
};

}  // namespace marvisto
