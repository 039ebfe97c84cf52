#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/media/MediaPlayer.h"
#include "playback/PlayListItem.h"

class QAbstractButton;
class QWidget;

namespace marvisto {

class EditorUIControl;
class FullScreenHandler_MM;
class TaggedObjectHider;
class VideoInfoButtonController;
class VideoPanelController;

// Plays the built-in demo video full screen with a button to close it: the demo joins the
// playlist, takes over the first screen's player events while it plays, and leaves again with
// the presentation, its screens and its unsaved flag as they were before it came.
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
  // Puts the demo's own marks beside the presentation's, so they act on it while it plays; false
  // when the presentation has the demo's video already. removeDemoMarks takes them out again.
  std::function<bool(const std::string& demoPath)> addDemoMarks;
  std::function<void(const std::string& demoPath)> removeDemoMarks;
  // The presentation's unsaved flag: the demo leaves it as it found it.
  std::function<bool()> unsaved;
  std::function<void(bool)> setUnsaved;
  // While the demo comes and goes, what it adds to the presentation and takes away again is no change of the user's.
  std::function<void(bool held)> holdDocumentChanges;

 private:
  void SetToggle(bool on);
  void PutBackWhatWasShown();

  VideoPanelController& vpc;
  std::filesystem::path mediaFolder;
  bool playing = false;
  // What the presentation was before the demo came: it is all put back when the demo goes.
  std::optional<PlayListItem> firstScreenBefore;
  int demoUid = 0;
  bool addedDemoMarks = false;
  bool unsavedBefore = false;
};

}  // namespace marvisto
