#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineHandle.h"
#include "platform/media/MediaPlayer.h"
#include "playback/OnVideoSetEvent.h"
#include "playback/PlayListItem.h"
#include "playback/VideoPanel.h"

class QAbstractButton;
class QLabel;
class QSlider;
class QWidget;

namespace marvisto {

class Cuevane;
class DisplaySurface;
class Input;
class RectTransform;
class VideoPanelHandler;
class URLPlaylistEntryHandler;
class VideoInfoButtonController;
class VideoTexture;
class WebCamDisplay;

// Owns the screens of a presentation and keeps them in step: the video playlist, which screen
// shows which source, play, pause, stop and seek of all screens, the seek bar and time counter,
// and the zoom that marks ask for. Every widget reference may be null.
class VideoPanelController : public engine::Component {
 public:
  // Element 0 is the first screen, whose player events drive the seek bar and readiness.
  std::vector<VideoPanel> videoPanels;
  // The mark-creation buttons; element 2 is hidden while an audio file is on a screen.
  std::vector<QWidget*> cuevaneButtons;
  // Its range is in milliseconds.
  QSlider* seekSlider = nullptr;
  QLabel* videoTimeCounter = nullptr;
  // Checkable; checked means playing.
  QAbstractButton* playPauseToggle = nullptr;
  QWidget* loadingIcon = nullptr;
  QWidget* audioFileImage = nullptr;
  // The screen area that zoom and crop transform; its parent is the visible area.
  RectTransform* videoPanel1 = nullptr;
  QWidget* nextVideoButton = nullptr;
  QWidget* previousVideoButton = nullptr;
  QWidget* addVideoApplyButton = nullptr;
  // Each holds one QLineEdit: element 0 the path entry, element 1 the link entry.
  std::vector<QWidget*> addressContainers;
  WebCamDisplay* webCamDisplay = nullptr;
  const Input* input = nullptr;
  // The playlist's entries, removed with their sources when the screens are cleared.
  VideoInfoButtonController* videoInfoButtonController = nullptr;
  // Checks a link typed into the link entry before it is added; without it links go on unchecked.
  URLPlaylistEntryHandler* urlPlaylistEntryHandler = nullptr;
  // The presentation whose collections follow the playlist's removals and moves.
  std::function<std::shared_ptr<Cuevane>()> currentDocument;

  engine::Event<> onFirstVideoSelected;
  engine::Event<> onNoVideosLoaded;
  // Raised by SetVideo once the entry is in the playlist, with the first screen.
  OnVideoSetEvent onVideoSet;
  // Raised whenever a source lands on a screen.
  OnVideoSetEvent onVideoSentToPanel;
  // Raised by StopAll once every screen is back at its start.
  engine::Event<> onStopped;
  // Raised when a removal or a move changed the presentation's collections.
  engine::Event<> onDocumentChanged;

  bool debugOn = false;
  // The presentation clock; the scene points it at the first screen's handler.
  VideoPanelHandler* maxLengthVideoPanelHandler = nullptr;
  // The uid of the first entry SetVideo adds; each later entry gets the next number.
  int playlistUniqueId = 0;

  std::vector<PlayListItem> playlist;
  int playlistPosition = 0;
  // The uid of the entry SetVideo added last.
  int currentPUI = 0;
  // Live feeds named after their device, for "Webcam Stream: <name>" entries.
  std::vector<VideoTexture*> webcamTextures;
  bool wasPlaying = false;
  float maxCounterTime = 0;
  float currentTime = 0;
  bool isFastForwarding = false;
  bool isRewinding = false;

  void Start() override;
  void Update() override;

  void SetVideo(const std::string& path);
  // As SetVideo, but the first screen keeps what it shows: the source goes to the next free
  // screen, as the set-up wizard fills one screen after another.
  void SetVideoOnFreeScreen(const std::string& path);
  void ApplyVideo(const std::string& ignored = {});
  void SelectVideo(const std::string& path, int uid);
  void SetVideoOnDisplay(const std::string& path, const DisplaySurface* display);
  void NextVideo();
  void PreviousVideo();
  void RemoveVideo(int uid);
  void RemoveAllVideos();
  void MovePlaylistEntry(std::string_view direction, int index);
  int PlaylistCount() const { return static_cast<int>(playlist.size()); }
  // How many playlist entries show this file; marks are kept per file, so they stay while one does.
  int EntriesOf(const std::string& fileName) const;

  void PlayAll();
  void PauseAll();
  void StopAll();
  void TogglePlay();
  void SavePlayState();
  void RestorePlayState();
  void SeekAll(double timeMs);
  void IncrementForward();
  void IncrementBackward();
  void IncrementBy(double deltaMs);
  void SetVolume(const std::string& path, float volume);

  void SetZoom(float scale, const std::string& path = {});
  // Offsets of the crop frame: top, right, bottom, left.
  void SetCropAndZoom(std::span<const float> offsets);
  // Every screen's player at this rate, as a Speed mark asks.
  void SetPlaybackRates(float rate);
  void ResetPlaybackRates();
  void ToggleFastForward();
  void ToggleRewind();

  // The reference handler, or null when there are no screens.
  VideoPanelHandler* GetCurrentVideoPanelHandler() const;
  void SetSeekBarSize();
  void RefreshSeekBar();
  void UpdateTimeCounter(double durationMs, double currentMs);
  void ShowLoadingIconWhileSeeking();
  // Makes OnPlayerEvent the only listener of the first screen's player.
  void AddPlayerListener();
  void OnPlayerEvent(MediaPlayer& player, MediaPlayerEvent event, int errorCode);

  QSlider* SeekSlider() const { return seekSlider; }
  QLabel* VideoTimeCounter() const { return videoTimeCounter; }
  int ScreenCount() const { return screenCount; }
  // Counts the shown screens again, after the layout changed.
  void UpdateScreenCount();
  bool IsPlaying() const { return isPlaying; }
  bool VideoReady() const { return videoReady; }
  // For a component that takes over the first screen's player events, as the demo does.
  void SetVideoReady(bool ready) { videoReady = ready; }
  bool CanApplyMarks() const { return videoReady && isPlaying; }

 private:
  // The document's collection that goes with the playlist entry at this position.
  std::optional<std::size_t> CollectionIndexOf(const Cuevane& document, int entry) const;
  // The collection of a file goes when its last entry has gone.
  void ForgetCollectionOf(const std::string& fileName);
  void AddPlaylistEntry(const std::string& path, bool replaceFirstScreen);
  void FollowReferenceClock();
  void ShowOnFirstScreen(const std::string& path, int uid);
  void SendWhenScreensSettle(const std::string& path, int uid);
  engine::Routine StartNextSequential(std::string path, int uid);
  void SendVideoToPanel(const std::string& path, int uid);
  void FollowFirstScreen(int uid);
  bool SendWebcamToPanel(const std::string& path, int uid, const VideoPanel& panel);
  void SendFileToPanel(const std::string& path, int uid, const VideoPanel& panel);
  void ShowPlaylistEntry();
  void RemoveFromAllScreens(int uid);
  void RemoveFromSingleScreen(int uid);
  void UnloadFirstScreen();
  void ClearWebcamOf(const VideoPanel& panel);
  VideoTexture* FindWebcamTexture(const std::string& path) const;
  VideoTexture* ShownWebcam(const VideoPanel& panel) const;
  bool IsFree(const VideoPanel& panel) const;
  bool ToggleOn() const;
  double SeekBarValue() const;
  int SeekBarMaximum() const;
  void SetSeekBarValueQuietly(double timeMs);
  void SetMarkButtonsInteractable(bool interactable);
  void StepPausedScreens();
  void HoldTwinsToReference(const VideoPanelHandler& reference);
  void UpdateApplyButton();
  engine::Routine WaitForDurationToUpdate(double timeMs);
  engine::Routine SetAudioFileReady();
  engine::Routine DisplayLoadingIconWhileSeeking(MediaPlayer* player);
  engine::Routine PlayTogetherAfterSeek(std::vector<VideoPanelHandler*> handlers);
  void JoinIfPlaying(VideoPanelHandler& handler);
  engine::Routine JoinAtReferenceTime(VideoPanelHandler* handler, std::string path);
  void RealignAfterReload();
  engine::Routine RealignScreens();
  void ToggleRate(bool& flag, float rate);

  int screenCount = 1;
  bool isPlaying = false;
  bool videoReady = false;
  VideoTexture* videoPanelDefaultTexture = nullptr;
  int issuedUids = 0;
  // Sources still waiting for their screen; a cleared presentation must not receive them.
  std::vector<engine::RoutineHandle> pendingSends;
  engine::RoutineHandle resumeAfterSeek;
  engine::RoutineHandle realignAfterReload;
};

}  // namespace marvisto
