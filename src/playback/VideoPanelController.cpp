/*
 * Runs the playlist and keeps the screens playing, seeking and zooming together. A new source gets
 * a uid, waits for the end of the frame in a routine and goes through SendVideoToPanel to the
 * first active free screen; events of the first screen's player then refresh the seek bar and
 * start playback. One handler is the time reference that the counter, the other players' clocks
 * and the realigning seeks go by. Moves and removals in the playlist are carried over to the
 * document's collections. Start comes first: it attaches the player listeners and remembers the
 * default texture by which free screens are recognised.
 */
#include "playback/VideoPanelController.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QWidget>
#include <algorithm>
#include <stdexcept>

#include "model/Cuevane.h"
#include "platform/engine/Time.h"
#include "platform/engine/Wait.h"
#include "platform/log/Log.h"
#include "platform/ui/DisplaySurface.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VideoTexture.h"
#include "playback/AudioExtensions.h"
#include "playback/FormatTime.h"
#include "playback/URLPlaylistEntryHandler.h"
#include "playback/VideoInfoButton.h"
#include "playback/VideoInfoButtonController.h"
#include "playback/VideoPanelHandler.h"
#include "playback/WebCamDisplay.h"

namespace marvisto {

namespace {

constexpr std::string_view webcamPrefix = "Webcam Stream:";
// Sources set during a frame reach their screens at its end, in call order: at the start that is
// the first frame, so the media loads while the window is still coming up.
constexpr int sendDelayFrames = 1;
// Index into cuevaneButtons of the button that is hidden while an audio file is shown.
constexpr int audioMarkButton = 2;
constexpr float audioReadySeconds = 0.25F;
constexpr float loadingIconDelaySeconds = 1;
constexpr float fastForwardRate = 2;
constexpr float rewindRate = -1.5F;
// A screen that never finishes its seek holds the others back no longer than this.
constexpr double seekTogetherTimeoutSeconds = 2;
const char* const emptyCounterText = "00:00.00 / 00:00.00";

bool IsWebcamSource(std::string_view path) { return path.starts_with(webcamPrefix); }

// A player returned here implies a handler, which is why callers use panel.videoPanelHandler
// unchecked once they have a player.
MediaPlayer* PlayerOf(const VideoPanel& panel) {
  return panel.videoPanelHandler ? panel.videoPanelHandler->mediaPlayer : nullptr;
}

RectTransform* ObjectOf(const VideoPanel& panel) {
  return panel.displaySurface ? &panel.displaySurface->Transform() : nullptr;
}

bool IsDisplayActive(const VideoPanel& panel) { return panel.displaySurface && panel.displaySurface->IsActive(); }

// findChild searches the whole subtree, so the field may sit deeper than the container's direct
// children.
QLineEdit* FieldOf(QWidget* container) { return container ? container->findChild<QLineEdit*>() : nullptr; }

std::string TruthText(bool value) { return value ? "True" : "False"; }

void SetShown(QWidget* widget, bool shown) {
  if (widget) widget->setVisible(shown);
}

void LogPlayerError(const MediaPlayer& player, int errorCode) {
  Log::Error("Video: '" + player.MediaPath() + "' Could not be played. Error Code: " + std::to_string(errorCode));
}

void SetInteractable(QWidget* widget, bool interactable) {
  if (widget) widget->setEnabled(interactable);
}

}  // namespace

// Old listeners are cleared on all players first. The first screen's player then gets the full
// event handling, the others only reload and error handling.
void VideoPanelController::Start() {
  screenCount = 1;
  for (const VideoPanel& panel : videoPanels) {
    if (MediaPlayer* player = PlayerOf(panel)) player->GetEvents().RemoveAllListeners();
  }
  AddPlayerListener();
  FollowReferenceClock();
  // The other screens' players drive nothing, but a source they cannot play must still be told.
  for (std::size_t screen = 1; screen < videoPanels.size(); ++screen) {
    if (MediaPlayer* player = PlayerOf(videoPanels[screen])) {
      player->GetEvents().AddListener([this](MediaPlayer& source, MediaPlayerEvent event, int errorCode) {
        if (event == MediaPlayerEvent::PictureReloaded) RealignAfterReload();
        if (errorCode != MediaError::none) LogPlayerError(source, errorCode);
      });
    }
  }
  // Has to be read before a source is shown: IsFree, ShownWebcam and Update take this texture to
  // mean an empty screen.
  if (!videoPanels.empty() && videoPanels[0].displaySurface) {
    videoPanelDefaultTexture = videoPanels[0].displaySurface->Texture();
  }
  // Nothing is open yet: no marks can be made and there is nothing to seek.
  RefreshSeekBar();
}

// Runs once a frame: moves the bar and counter while playing, steps the screens while the toggle
// is off, and gives surfaces without a texture the default one.
void VideoPanelController::Update() {
  VideoPanelHandler* reference = GetCurrentVideoPanelHandler();
  if (isPlaying && seekSlider && reference && videoTimeCounter) {
    const double now = reference->GetCurrentTimeMs();
    // Set with signals blocked, so playback moving the bar is not taken for the user dragging it.
    SetSeekBarValueQuietly(now);
    UpdateTimeCounter(maxCounterTime, now);
  }
  if (!ToggleOn()) StepPausedScreens();
  for (const VideoPanel& panel : videoPanels) {
    if (panel.displaySurface && !panel.displaySurface->Texture()) {
      panel.displaySurface->SetTexture(videoPanelDefaultTexture);
    }
  }
  if (playlist.empty()) {
    SetInteractable(nextVideoButton, false);
    SetInteractable(previousVideoButton, false);
  }
  UpdateApplyButton();
}

void VideoPanelController::SetVideo(const std::string& path) { AddPlaylistEntry(path, true); }

void VideoPanelController::SetVideoOnFreeScreen(const std::string& path) { AddPlaylistEntry(path, false); }

// Both ways of adding issue a uid, queue the source for a screen and append the entry. They differ
// in whether the first screen is emptied beforehand or the source takes the first free one.
void VideoPanelController::AddPlaylistEntry(const std::string& path, bool replaceFirstScreen) {
  onFirstVideoSelected.Invoke();
  // The counter only rises, so removing an entry does not free its uid. With a base of 10 and
  // three uids issued the next is 13.
  const int uid = playlistUniqueId + issuedUids++;
  // Provisional: when the source reaches the first screen, FollowFirstScreen sets the position to
  // its real place.
  playlistPosition = 0;
  if (replaceFirstScreen) {
    ShowOnFirstScreen(path, uid);
  } else {
    SendWhenScreensSettle(path, uid);
  }
  // Appending after the send was queued is in time, because the routine waits for the end of the
  // frame before it looks the uid up in the playlist.
  playlist.push_back({path, uid});
  currentPUI = uid;
  // Once per entry, so the document can keep one collection per playlist entry, in the same order.
  onVideoSet.Invoke(path, uid, videoPanels.empty() ? VideoPanel{} : videoPanels[0]);
}

void VideoPanelController::ApplyVideo(const std::string& /*ignored*/) {
  const bool pathShown = !addressContainers.empty() && addressContainers[0] && !addressContainers[0]->isHidden();
  if (!pathShown && urlPlaylistEntryHandler) {
    // A link is added only once it was seen to play.
    urlPlaylistEntryHandler->AddURLVideo();
    return;
  }
  // The first container is used while it is shown. The second one is reached only when there is no
  // link handler, as that case returned above.
  QWidget* container = pathShown ? addressContainers[0] : (addressContainers.size() > 1 ? addressContainers[1] : nullptr);
  QLineEdit* field = container ? FieldOf(container) : nullptr;
  if (field && !field->text().isEmpty()) SetVideo(field->text().toStdString());
}

// Path and uid must both match an entry; otherwise the first screen stays as it is.
void VideoPanelController::SelectVideo(const std::string& path, int uid) {
  const auto found = std::ranges::find(playlist, PlayListItem{path, uid});
  if (found == playlist.end()) return;
  playlistPosition = static_cast<int>(found - playlist.begin());
  ShowOnFirstScreen(path, uid);
}

// Puts a source on one particular screen without touching the playlist. An unknown or occupied
// screen is left alone, and IsFree also makes sure there is a handler to use.
void VideoPanelController::SetVideoOnDisplay(const std::string& path, const DisplaySurface* display) {
  const auto found = std::ranges::find(videoPanels, display, &VideoPanel::displaySurface);
  if (found == videoPanels.end() || !IsFree(*found)) return;
  if (!IsWebcamSource(path)) {
    found->videoPanelHandler->SetVideo(path);
    JoinIfPlaying(*found->videoPanelHandler);
    return;
  }
  VideoTexture* texture = FindWebcamTexture(path);
  if (!texture || !webCamDisplay) return;
  SetZoom(1);
  webCamDisplay->Set(*found, *texture);
}

void VideoPanelController::NextVideo() {
  if (playlist.empty()) return;
  ++playlistPosition;
  Log::Message("next video selected. playlistPosition increased to: " + std::to_string(playlistPosition));
  // With three entries, going on from position 2 gives 3, which wraps to 0. The message above
  // shows the number before wrapping.
  if (playlistPosition >= PlaylistCount()) playlistPosition = 0;
  ShowPlaylistEntry();
}

void VideoPanelController::PreviousVideo() {
  if (playlist.empty()) return;
  --playlistPosition;
  Log::Message("previous video selected. playlistPosition increased to: " + std::to_string(playlistPosition));
  // Going back from position 0 gives -1, which wraps to the last entry, 2 of three.
  if (playlistPosition < 0) playlistPosition = PlaylistCount() - 1;
  ShowPlaylistEntry();
}

// With several active screens, those showing the file are just emptied; with one, the neighbouring
// entry takes the place of a removed current one.
void VideoPanelController::RemoveVideo(int uid) {
  if (screenCount > 1) {
    RemoveFromAllScreens(uid);
    return;
  }
  RemoveFromSingleScreen(uid);
}

void VideoPanelController::RemoveAllVideos() {
  for (const VideoPanel& panel : videoPanels) {
    if (panel.videoPanelHandler && panel.videoPanelHandler->HasFile()) {
      panel.videoPanelHandler->Unload();
      if (MediaPlayer* player = PlayerOf(panel)) player->SetPlaybackRate(1);
    }
    ClearWebcamOf(panel);
  }
  // Emptied after the screens were cleared, because ClearWebcamOf recognises a shown webcam by
  // this list.
  webcamTextures.clear();
  onNoVideosLoaded.Invoke();
  // Each entry's removal takes its source off the playlist; sources without an entry yet go after.
  if (videoInfoButtonController) videoInfoButtonController->RemoveAll();
  while (!playlist.empty()) RemoveVideo(playlist.back().uid);
  // A source added just before would otherwise still reach a screen after the clear.
  for (const engine::RoutineHandle& send : pendingSends) StopRoutine(send);
  // Removing the current entry can select its neighbour and so queue another send, which is why
  // the sends are stopped only after the last removal.
  pendingSends.clear();
}

// Swaps the entry at index with the one above or below. Moving the first up, moving the last down,
// another direction or an index out of range does nothing.
void VideoPanelController::MovePlaylistEntry(std::string_view direction, int index) {
  int neighbour = 0;
  if (direction == "up" && index > 0 && index < PlaylistCount()) {
    neighbour = index - 1;
  } else if (direction == "down" && index >= 0 && index < PlaylistCount() - 1) {
    neighbour = index + 1;
  } else {
    return;
  }
  std::swap(playlist[index], playlist[neighbour]);
  // The position follows the current entry, not the slot, so the move does not change what next
  // and previous start from.
  if (playlistPosition == index) {
    playlistPosition = neighbour;
  } else if (playlistPosition == neighbour) {
    playlistPosition = index;
  }
  const std::shared_ptr<Cuevane> document = currentDocument ? currentDocument() : nullptr;
  if (!document) return;
  // Found by entry, not by position: a video left out of an opened presentation keeps its place.
  const std::optional<std::size_t> moved = CollectionIndexOf(*document, neighbour);
  // The playlist is already swapped here, so the moved entry is looked up at neighbour. From files
  // a, b, a, moving the last one up gives a, a, b; its collection is then the second of a, at 2,
  // and swaps with that of b, at 1.
  const std::optional<std::size_t> other = CollectionIndexOf(*document, index);
  if (!moved || !other) return;
  std::swap(document->markCollections[*moved], document->markCollections[*other]);
  onDocumentChanged.Invoke();
}

std::optional<std::size_t> VideoPanelController::CollectionIndexOf(const Cuevane& document, int entry) const {
  // The n-th entry of a file goes with the n-th collection of that file.
  const std::string& fileName = playlist[entry].fileName;
  auto sameFileBefore = std::count_if(playlist.begin(), playlist.begin() + entry,
                                      [&fileName](const PlayListItem& item) { return item.fileName == fileName; });
  for (std::size_t index = 0; index < document.markCollections.size(); ++index) {
    if (document.markCollections[index].FilePath != fileName) continue;
    // Compared before it is counted down: with one earlier entry of the file, the first matching
    // collection is passed over and the second returned.
    if (sameFileBefore-- == 0) return index;
  }
  return std::nullopt;
}

// To be called after the entry has left the playlist, since the entries still counted are the ones
// that keep the collection.
void VideoPanelController::ForgetCollectionOf(const std::string& fileName) {
  const std::shared_ptr<Cuevane> document = currentDocument ? currentDocument() : nullptr;
  // Another entry of the same file still plays with these marks.
  if (!document || EntriesOf(fileName) > 0 || !document->GetCollection(fileName)) return;
  document->RemoveCollection(fileName);
  onDocumentChanged.Invoke();
}

void VideoPanelController::PlayAll() {
  if (debugOn) Log::Message("PlayAll");
  // Set even when no screen can start yet, so that media becoming ready later is started by
  // OnPlayerEvent or catches up through JoinIfPlaying.
  isPlaying = true;
  const double position = SeekBarValue();
  for (const VideoPanel& panel : videoPanels) {
    // A screen whose media ends at or before the bar's position stays still. A duration still
    // unknown reads as not greater than 0, so that screen waits for the PlayAll that comes when
    // its media is ready.
    if (panel.videoPanelHandler && panel.videoPanelHandler->GetDurationMs() > position) {
      panel.videoPanelHandler->Play();
    }
  }
}

void VideoPanelController::PauseAll() {
  isPlaying = false;
  for (const VideoPanel& panel : videoPanels) {
    if (panel.videoPanelHandler) panel.videoPanelHandler->Pause();
  }
}

void VideoPanelController::StopAll() {
  if (debugOn) Log::Message("StopAll");
  isPlaying = false;
  for (const VideoPanel& panel : videoPanels) {
    if (panel.videoPanelHandler) panel.videoPanelHandler->Stop();
  }
  // Unlike SetSeekBarValueQuietly this lets the bar's listeners hear the move to 0.
  if (seekSlider) seekSlider->setValue(0);
  // The video is still there: the counter keeps its length.
  UpdateTimeCounter(maxCounterTime, 0);
  onStopped.Invoke();
}

void VideoPanelController::TogglePlay() {
  if (isPlaying) {
    PauseAll();
    return;
  }
  PlayAll();
}

// Only one state is remembered, so a second save before RestorePlayState replaces the first.
void VideoPanelController::SavePlayState() {
  wasPlaying = isPlaying;
  if (debugOn) Log::Message("SavePlayState - wasPlaying:  " + TruthText(wasPlaying));
}

void VideoPanelController::RestorePlayState() {
  if (debugOn) Log::Message("RestorePlayState - wasPlaying: " + TruthText(wasPlaying));
  if (wasPlaying) {
    PlayAll();
    return;
  }
  PauseAll();
}

// Sets every screen on one time. While the toggle is on, the screens are paused and handed to a
// routine that starts them together; while it is off, each briefly plays to show its new frame.
void VideoPanelController::SeekAll(double timeMs) {
  // A resume left from an earlier seek would start screens in the middle of this one.
  StopRoutine(resumeAfterSeek);
  std::vector<VideoPanelHandler*> seeking;
  for (const VideoPanel& panel : videoPanels) {
    VideoPanelHandler* handler = panel.videoPanelHandler;
    if (!handler) continue;
    MediaPlayer* player = handler->mediaPlayer;
    const double duration = handler->GetDurationMs();
    // A screen whose video is shorter waits at its start while the others go on.
    if (timeMs > duration && IsDisplayActive(panel)) {
      // Seeking to 8000 on a screen with 5000 ms of video takes this branch, and the screen is
      // left out of the joint start.
      if (player) player->Seek(duration);
      handler->Stop();
      continue;
    }
    if (player) player->Seek(timeMs);
    if (!ToggleOn()) {
      handler->Play();
      handler->Pause();
      continue;
    }
    // Each screen finishes its seek in its own time: held until all have, they go on together.
    handler->Pause();
    seeking.push_back(handler);
  }
  if (!seeking.empty()) resumeAfterSeek = StartRoutine(PlayTogetherAfterSeek(std::move(seeking)));
  UpdateTimeCounter(maxCounterTime, timeMs);
  // Quiet, so that the bar does not report this move as a new seek.
  SetSeekBarValueQuietly(timeMs);
}

// The handlers are taken by value because the routine goes on after SeekAll has returned.
engine::Routine VideoPanelController::PlayTogetherAfterSeek(std::vector<VideoPanelHandler*> handlers) {
  const auto seeking = [&handlers] {
    return std::ranges::any_of(handlers, [](const VideoPanelHandler* handler) {
      return handler->mediaPlayer && handler->mediaPlayer->IsSeeking();
    });
  };
  const double started = GetTime().RealtimeSinceStartup();
  // Checked once a frame. Real time is measured, so a seek that hangs ends the wait after two
  // seconds and the screens start anyway.
  while (seeking() && GetTime().RealtimeSinceStartup() - started < seekTogetherTimeoutSeconds) {
    co_await engine::NextFrame();
  }
  // Playback may have been paused during the wait; starting then would override it.
  if (!ToggleOn()) co_return;
  for (VideoPanelHandler* handler : handlers) handler->Play();
}

// The reference itself starts with PlayAll once its media is ready; any other screen that gets a
// source while the presentation plays catches up with it.
void VideoPanelController::JoinIfPlaying(VideoPanelHandler& handler) {
  if (!isPlaying || &handler == GetCurrentVideoPanelHandler()) return;
  StartRoutine(JoinAtReferenceTime(&handler, handler.FilePath()));
}

// Waits until the duration is known, then sets the screen on the reference's time. The path is
// copied so that a different source put on the screen meanwhile ends the joining.
engine::Routine VideoPanelController::JoinAtReferenceTime(VideoPanelHandler* handler, std::string path) {
  const auto stillJoining = [this, handler, &path] { return isPlaying && handler->FilePath() == path; };
  while (stillJoining() && handler->GetDurationMs() <= 0) co_await engine::NextFrame();
  const VideoPanelHandler* reference = GetCurrentVideoPanelHandler();
  if (!stillJoining() || !reference || !handler->mediaPlayer) co_return;
  // Read after the wait, as the reference has moved on since. At 12000 ms a 20000 ms source joins
  // there, while a 9000 ms one is held at its end.
  const double timeMs = reference->GetCurrentTimeMs();
  const double duration = handler->GetDurationMs();
  // A shorter source has already ended at this time: it waits on its last frame.
  if (timeMs >= duration) {
    handler->mediaPlayer->Seek(duration);
    handler->Pause();
    co_return;
  }
  handler->mediaPlayer->Seek(timeMs);
  handler->Play();
}

// A new render context restarts each screen's video on its own, each falling behind by its own
// amount: while playing, they are set on the reference's time again and go on together, as after
// a seek. Paused, each shows the frame it stood on.
void VideoPanelController::RealignAfterReload() {
  // While one realignment is running, further reload events add no second one.
  if (!isPlaying || realignAfterReload.Running()) return;
  realignAfterReload = StartRoutine(RealignScreens());
}

engine::Routine VideoPanelController::RealignScreens() {
  // Every screen's reload is told in the same batch of events: one seek for all of them.
  co_await engine::EndOfFrame();
  const VideoPanelHandler* reference = GetCurrentVideoPanelHandler();
  // Checked again, because playback may have stopped or the media been unloaded before the frame
  // ended.
  if (isPlaying && reference && reference->HasFile()) SeekAll(reference->GetCurrentTimeMs());
}

void VideoPanelController::IncrementForward() { IncrementBy(1000); }

void VideoPanelController::IncrementBackward() { IncrementBy(-1000); }

void VideoPanelController::IncrementBy(double deltaMs) {
  // Holding shift makes the step a tenth: 100 ms instead of 1000.
  if (input && input->ShiftHeld()) deltaMs /= 10;
  const VideoPanelHandler* reference = GetCurrentVideoPanelHandler();
  if (!reference) return;
  // Stepping back from 400 ms stops at 0. Stepping on from 9500 of 10000 ms gives 10500, which is
  // ignored instead of being cut to the end.
  const double target = std::max(0.0, reference->GetCurrentTimeMs() + deltaMs);
  if (target < reference->GetDurationMs()) SeekAll(target);
}

// Every screen showing the file is set, as one file can be on several.
void VideoPanelController::SetVolume(const std::string& path, float volume) {
  for (const VideoPanel& panel : videoPanels) {
    if (panel.videoPanelHandler && panel.videoPanelHandler->FilePath() == path) {
      panel.videoPanelHandler->SetVolume(volume);
    }
  }
}

// Fills the parent with the container again and scales the screens inside it, so it also undoes an
// earlier crop.
void VideoPanelController::SetZoom(float scale, const std::string& /*path*/) {
  if (videoPanel1) {
    videoPanel1->FillParent();
    videoPanel1->pivot = {0.5F, 0.5F};
    // A crop zoom scales the container; without this reset it would stay on top of the zoom.
    videoPanel1->localScale = {1, 1};
  }
  for (const VideoPanel& panel : videoPanels) {
    if (RectTransform* object = ObjectOf(panel)) object->localScale = {scale, scale};
  }
}

// Expects top, right, bottom, left; top and right count from the far edges, so moving them inward
// makes them negative. In an area of 1000 by 500, the offsets -200, -400, 50, 100 leave a crop of
// 500 by 250.
void VideoPanelController::SetCropAndZoom(std::span<const float> offsets) {
  if (offsets.size() < 4) {
    Log::Warning("Crop and zoom needs four offsets; the zoom is left as it is.");
    return;
  }
  // Four zeros mean no crop, so the plain layout is restored.
  if (std::ranges::all_of(offsets.first(4), [](float offset) { return offset == 0; })) {
    SetZoom(1);
    return;
  }
  if (!videoPanel1 || !videoPanel1->Parent()) return;
  const float top = offsets[0];
  const float right = offsets[1];
  const float bottom = offsets[2];
  const float left = offsets[3];
  const Vector2 area = videoPanel1->Parent()->LocalRect().Size();
  const float width = area.x - (left - right);
  const float height = area.y - (bottom - top);
  if (width <= 0 || height <= 0) {
    Log::Warning("Crop area has no size; the zoom is left as it is.");
    return;
  }
  // For that crop the centre is 350, 175: half its size added to the left and bottom offsets.
  const Vector2 centre{left + width / 2, bottom + height / 2};
  // Takes the smaller of the two factors, so the whole crop fits. A crop of 800 by 200 in 1000 by
  // 500 is scaled by 1.25 to fill the width; the height's factor of 2.5 would push its sides out.
  const float scale = width / height > area.x / area.y ? area.x / width : area.y / height;
  videoPanel1->anchorMin = {0.5F, 0.5F};
  videoPanel1->anchorMax = {0.5F, 0.5F};
  videoPanel1->pivot = {0.5F, 0.5F};
  videoPanel1->sizeDelta = area;
  videoPanel1->localScale = {scale, scale};
  // Shifts the crop's centre to the middle of the area. With scale 2 and centre 350, 175 in 1000
  // by 500 this gives 300, 150.
  videoPanel1->anchoredPosition = {-scale * (centre.x - area.x / 2), -scale * (centre.y - area.y / 2)};
}

// A player's clock moves at a new rate by the sound it had buffered at the old one, each by its own
// amount, which the drift correction would take over a second to make up: while several screens
// play, they are set on the reference's time at the new rate and go on together, as after a seek.
// Not above 1x: there a frame lasts about one picture, the screens part again by a picture
// whatever their start, and the seek's hold would buy nothing.
void VideoPanelController::SetPlaybackRates(float rate) {
  bool changed = false;
  for (const VideoPanel& panel : videoPanels) {
    MediaPlayer* player = PlayerOf(panel);
    if (!player) continue;
    // Compared before the new rate is set. Setting the rate that all players already have
    // therefore causes no seek.
    changed = changed || player->PlaybackRate() != rate;
    player->SetPlaybackRate(rate);
  }
  const auto withMedia = [](const VideoPanel& panel) {
    return panel.videoPanelHandler && panel.videoPanelHandler->HasFile();
  };
  const VideoPanelHandler* reference = GetCurrentVideoPanelHandler();
  // Rewinding, a paused presentation or a single screen with media needs no realignment.
  if (changed && rate > 0 && rate <= 1 && isPlaying && reference && reference->HasFile() &&
      std::ranges::count_if(videoPanels, withMedia) > 1) {
    SeekAll(reference->GetCurrentTimeMs());
  }
}

void VideoPanelController::ResetPlaybackRates() {
  for (const VideoPanel& panel : videoPanels) {
    MediaPlayer* player = PlayerOf(panel);
    if (!player || !panel.videoPanelHandler->HasFile()) continue;
    // Read before the rate is set, so that a player that stood still can be paused again
    // afterwards.
    const bool playing = player->IsPlaying();
    player->SetPlaybackRate(1);
    if (!playing) player->Pause();
  }
}

void VideoPanelController::ToggleFastForward() { ToggleRate(isFastForwarding, fastForwardRate); }

void VideoPanelController::ToggleRewind() { ToggleRate(isRewinding, rewindRate); }

// Every screen's pictures keep to the reference screen's, so that the screens change frames together.
void VideoPanelController::FollowReferenceClock() {
  const VideoPanelHandler* reference = GetCurrentVideoPanelHandler();
  const MediaPlayer* clock = reference ? reference->mediaPlayer : nullptr;
  for (const VideoPanel& panel : videoPanels) {
    // The reference player gets null, since it cannot follow itself. Without a reference player
    // all of them get null and run on their own clocks.
    if (MediaPlayer* player = PlayerOf(panel)) player->FollowClockOf(player == clock ? nullptr : clock);
  }
}

// Counts active displays whether or not they hold media; RemoveVideo chooses its way by this
// number.
void VideoPanelController::UpdateScreenCount() {
  screenCount = static_cast<int>(std::ranges::count_if(videoPanels, IsDisplayActive));
}

// The reference need not be the first screen's handler and may be null, so callers check it.
VideoPanelHandler* VideoPanelController::GetCurrentVideoPanelHandler() const {
  return videoPanels.empty() ? nullptr : maxLengthVideoPanelHandler;
}

void VideoPanelController::SetSeekBarSize() {
  if (!seekSlider) return;
  const VideoPanelHandler* first = videoPanels.empty() ? nullptr : videoPanels[0].videoPanelHandler;
  // The maximum is set before the value, because a slider cuts a value to its range. The length
  // comes from the first screen, the position from the reference.
  seekSlider->setMaximum(first ? static_cast<int>(first->GetDurationMs()) : 0);
  const VideoPanelHandler* reference = GetCurrentVideoPanelHandler();
  seekSlider->setValue(reference ? static_cast<int>(reference->GetCurrentTimeMs()) : 0);
}

// Brings the bar, counter and mark buttons in line with the reference's media. Without media they
// are reset and disabled; with a length of 0 the controls are enabled and a routine fills the
// length in later.
void VideoPanelController::RefreshSeekBar() {
  SetSeekBarSize();
  maxCounterTime = static_cast<float>(SeekBarMaximum());
  const VideoPanelHandler* reference = GetCurrentVideoPanelHandler();
  if (!reference || !reference->HasFile()) {
    if (videoTimeCounter) videoTimeCounter->setText(emptyCounterText);
    SetMarkButtonsInteractable(false);
    if (seekSlider) {
      seekSlider->setValue(0);
      seekSlider->setEnabled(false);
    }
    return;
  }
  const double now = reference->GetCurrentTimeMs();
  UpdateTimeCounter(maxCounterTime, now);
  // Without a seek bar there is no maximum to wait for.
  if (maxCounterTime == 0 && seekSlider) StartRoutine(WaitForDurationToUpdate(now));
  SetInteractable(seekSlider, true);
  SetMarkButtonsInteractable(true);
}

// The duration is passed first, though the text shows the current time first.
void VideoPanelController::UpdateTimeCounter(double durationMs, double currentMs) {
  if (videoTimeCounter)
    videoTimeCounter->setText(QString::fromStdString(FormatTime(currentMs) + " / " + FormatTime(durationMs)));
}

void VideoPanelController::ShowLoadingIconWhileSeeking() {
  const VideoPanelHandler* reference = GetCurrentVideoPanelHandler();
  if (!reference || !reference->mediaPlayer) return;
  StartRoutine(DisplayLoadingIconWhileSeeking(reference->mediaPlayer));
}

void VideoPanelController::AddPlayerListener() {
  MediaPlayer* player = videoPanels.empty() ? nullptr : PlayerOf(videoPanels[0]);
  if (!player) return;
  // Clearing first keeps a repeated call from handling each event twice.
  player->GetEvents().RemoveAllListeners();
  player->GetEvents().AddListener(
      [this](MediaPlayer& source, MediaPlayerEvent event, int errorCode) { OnPlayerEvent(source, event, errorCode); });
}

// Handles the first screen's player. A file becomes ready at its first frame, or for audio shortly
// after its metadata; either way the bar is refreshed and playback that was already asked for
// begins.
void VideoPanelController::OnPlayerEvent(MediaPlayer& player, MediaPlayerEvent event, int errorCode) {
  switch (event) {
    case MediaPlayerEvent::MetaDataReady:
      // Playing for an instant makes the player load its first frame.
      player.Play();
      player.Pause();
      if (IsAudioFile(player.MediaPath())) StartRoutine(SetAudioFileReady());
      break;
    case MediaPlayerEvent::FirstFrameReady:
      SetSeekBarSize();
      RefreshSeekBar();
      videoReady = true;
      // Playback may have been requested while the duration was still unknown and PlayAll passed
      // this screen over.
      if (isPlaying) PlayAll();
      break;
    case MediaPlayerEvent::FinishedPlaying:
      // The toggle's listeners pause the presentation; without a toggle this does it for them.
      if (playPauseToggle) {
        playPauseToggle->setChecked(false);
      } else {
        PauseAll();
      }
      break;
    case MediaPlayerEvent::Closing: videoReady = false; break;
    case MediaPlayerEvent::PictureReloaded: RealignAfterReload(); break;
  }
  // Looked at for each kind of event, since the code arrives beside the event and not as one of
  // its own.
  if (errorCode != MediaError::none) LogPlayerError(player, errorCode);
}

// Empties the first screen now, so that IsFree accepts it when the queued send runs at the end of
// the frame.
void VideoPanelController::ShowOnFirstScreen(const std::string& path, int uid) {
  if (videoPanels.empty()) return;
  const VideoPanel& first = videoPanels[0];
  if (first.videoPanelHandler) first.videoPanelHandler->Unload();
  ClearWebcamOf(first);
  // UnloadFirstScreen may have hidden the surface, and SendVideoToPanel skips inactive ones.
  if (RectTransform* object = ObjectOf(first)) object->SetActive(true);
  SendWhenScreensSettle(path, uid);
}

void VideoPanelController::SendWhenScreensSettle(const std::string& path, int uid) {
  // Finished sends are dropped here, so the list does not grow with each source added.
  std::erase_if(pendingSends, [](const engine::RoutineHandle& send) { return !send.Running(); });
  pendingSends.push_back(StartRoutine(StartNextSequential(path, uid)));
}

// Takes the path by value, because the caller's string may be gone when the routine resumes.
engine::Routine VideoPanelController::StartNextSequential(std::string path, int uid) {
  for (int frame = 0; frame < sendDelayFrames; ++frame) co_await engine::EndOfFrame();
  SendVideoToPanel(path, uid);
}

void VideoPanelController::FollowFirstScreen(int uid) {
  // The entry on the first screen is the current one, so previous and next go on from what is seen.
  const auto found = std::ranges::find(playlist, uid, &PlayListItem::uid);
  // A uid no longer in the playlist leaves the position unchanged.
  if (found != playlist.end()) playlistPosition = static_cast<int>(found - playlist.begin());
}

// Gives the source to the first active free screen. When none is free it is shown nowhere, though
// its playlist entry remains.
void VideoPanelController::SendVideoToPanel(const std::string& path, int uid) {
  int activeScreens = 0;
  bool sent = false;
  for (const VideoPanel& panel : videoPanels) {
    if (!IsDisplayActive(panel)) continue;
    ++activeScreens;
    // The loop goes on after the source was sent, so that all active screens are counted: with
    // three active and the source on the second, screenCount becomes 3.
    if (sent || !IsFree(panel)) continue;
    if (IsWebcamSource(path)) {
      // A webcam that cannot be shown returns false, which lets the next free screen be tried.
      sent = SendWebcamToPanel(path, uid, panel);
    } else {
      SendFileToPanel(path, uid, panel);
      sent = true;
    }
    if (sent && &panel == &videoPanels[0]) FollowFirstScreen(uid);
  }
  RefreshSeekBar();
  screenCount = activeScreens;
}

bool VideoPanelController::SendWebcamToPanel(const std::string& path, int uid, const VideoPanel& panel) {
  VideoTexture* texture = FindWebcamTexture(path);
  if (!texture || !webCamDisplay) return false;
  SetZoom(1);
  webCamDisplay->Set(panel, *texture);
  // The object is there, because SendVideoToPanel passes on only panels with an active display.
  ObjectOf(panel)->SetAsLastSibling();
  onVideoSentToPanel.Invoke(path, uid, panel);
  return true;
}

void VideoPanelController::SendFileToPanel(const std::string& path, int uid, const VideoPanel& panel) {
  SetZoom(1);
  panel.videoPanelHandler->SetVideo(path);
  // The shared list is walked to its end, so of several entries for one file the one made last
  // sets the volume. Without an entry the volume is not touched.
  for (const VideoInfoButton* entry : VideoInfoButtonController::videoInfoButtons()) {
    if (entry->FilePath() == path) panel.videoPanelHandler->SetVolume(entry->Volume());
  }
  // Comes after SetVideo, because the joining routine is tied to the path the handler has at this
  // moment.
  JoinIfPlaying(*panel.videoPanelHandler);
  const bool audio = IsAudioFile(path);
  SetShown(audioFileImage, audio);
  if (cuevaneButtons.size() > audioMarkButton) SetShown(cuevaneButtons[audioMarkButton], !audio);
  onVideoSentToPanel.Invoke(path, uid, panel);
}

void VideoPanelController::ShowPlaylistEntry() {
  // Needs a position within the playlist; NextVideo and PreviousVideo wrap it before they call.
  const PlayListItem entry = playlist[playlistPosition];
  Log::Message("playListPosition: " + std::to_string(playlistPosition) + " new video: '" + entry.fileName + "'");
  ShowOnFirstScreen(entry.fileName, entry.uid);
}

void VideoPanelController::RemoveFromAllScreens(int uid) {
  // Walked from the end, so that erasing an entry does not shift those still to be visited.
  for (int index = PlaylistCount() - 1; index >= 0; --index) {
    if (playlist[index].uid != uid) continue;
    // Copied, because erasing the entry destroys the string that is needed below.
    const std::string fileName = playlist[index].fileName;
    playlist.erase(playlist.begin() + index);
    ForgetCollectionOf(fileName);
    for (const VideoPanel& panel : videoPanels) {
      if (!panel.videoPanelHandler || panel.videoPanelHandler->FilePath() != fileName) continue;
      panel.videoPanelHandler->Unload();
      panel.videoPanelHandler->ClearFilePath();
    }
  }
  SetSeekBarSize();
  RefreshSeekBar();
}

int VideoPanelController::EntriesOf(const std::string& fileName) const {
  return static_cast<int>(std::ranges::count(playlist, fileName, &PlayListItem::fileName));
}

// Removes the last entry with this uid. If it was the current one, the entry after it takes the
// first screen, or the one before it when it was the last.
void VideoPanelController::RemoveFromSingleScreen(int uid) {
  const auto found = std::ranges::find(playlist.rbegin(), playlist.rend(), uid, &PlayListItem::uid);
  if (found != playlist.rend()) {
    // Turns the reverse position into an index: for the last of four entries the distance to rend
    // is 4, which gives 3.
    const int index = static_cast<int>(playlist.rend() - found) - 1;
    const std::string fileName = found->fileName;
    playlist.erase(playlist.begin() + index);
    ForgetCollectionOf(fileName);
    if (index == playlistPosition) {
      // After the erase the following entry has moved into this index. From a, b, c, removing b at
      // 1 selects c at 1, while removing c at 2 steps back to b at 1.
      if (index < PlaylistCount()) {
        Log::Message("should play next");
      } else {
        playlistPosition = std::max(0, playlistPosition - 1);
        Log::Message("should play previous");
      }
      if (playlist.empty()) {
        Log::Message("all videos removed");
        UnloadFirstScreen();
      } else {
        const PlayListItem entry = playlist[playlistPosition];
        Log::Message("setting video to: " + entry.fileName);
        SelectVideo(entry.fileName, entry.uid);
      }
    } else if (index < playlistPosition) {
      // An earlier entry is gone, so the current one has moved up by one place. Removing a later
      // entry changes nothing here.
      --playlistPosition;
    }
  }
  SetSeekBarSize();
  RefreshSeekBar();
  if (playlist.empty()) onNoVideosLoaded.Invoke();
  if (playlist.size() == 1) onFirstVideoSelected.Invoke();
}

void VideoPanelController::UnloadFirstScreen() {
  if (videoPanels.empty()) return;
  const VideoPanel& first = videoPanels[0];
  // Hides the surface until ShowOnFirstScreen activates it for the next source.
  if (RectTransform* object = ObjectOf(first)) object->SetActive(false);
  if (!first.videoPanelHandler) return;
  first.videoPanelHandler->Unload();
  first.videoPanelHandler->ClearFilePath();
}

void VideoPanelController::ClearWebcamOf(const VideoPanel& panel) {
  VideoTexture* shown = ShownWebcam(panel);
  if (shown && webCamDisplay) webCamDisplay->Clear(panel, *shown);
}

VideoTexture* VideoPanelController::FindWebcamTexture(const std::string& path) const {
  if (!IsWebcamSource(path)) return nullptr;
  // What follows the prefix is the texture's name: "Webcam Stream:Front" looks for "Front".
  // Released textures are passed over.
  const std::string name = path.substr(webcamPrefix.size());
  const auto found = std::ranges::find_if(webcamTextures, [&name](const VideoTexture* texture) {
    return texture && !texture->Released() && texture->Name() == name;
  });
  return found == webcamTextures.end() ? nullptr : *found;
}

VideoTexture* VideoPanelController::ShownWebcam(const VideoPanel& panel) const {
  VideoTexture* shown = panel.displaySurface ? panel.displaySurface->Texture() : nullptr;
  if (!shown || shown == videoPanelDefaultTexture) return nullptr;
  // Matched by name, so a different texture object of the same webcam counts as well.
  const bool listed = std::ranges::any_of(webcamTextures, [shown](const VideoTexture* texture) {
    return texture && !texture->Released() && texture->Name() == shown->Name();
  });
  return listed ? shown : nullptr;
}

// Free means a handler without a file and a surface showing nothing or the default texture. A
// webcam has no file, so only its texture marks the screen as taken.
bool VideoPanelController::IsFree(const VideoPanel& panel) const {
  if (!panel.videoPanelHandler || panel.videoPanelHandler->HasFile()) return false;
  const VideoTexture* shown = panel.displaySurface ? panel.displaySurface->Texture() : nullptr;
  return !shown || shown == videoPanelDefaultTexture;
}

bool VideoPanelController::ToggleOn() const {
  // Without a toggle (a scene with no widgets) the presentation's own state stands in for it.
  return playPauseToggle ? playPauseToggle->isChecked() : isPlaying;
}

// Without a bar the position is 0, so PlayAll starts each screen whose duration is known.
double VideoPanelController::SeekBarValue() const { return seekSlider ? seekSlider->value() : 0; }

int VideoPanelController::SeekBarMaximum() const { return seekSlider ? seekSlider->maximum() : 0; }

void VideoPanelController::SetSeekBarValueQuietly(double timeMs) {
  if (!seekSlider) return;
  const QSignalBlocker quiet(seekSlider);
  seekSlider->setValue(static_cast<int>(timeMs));
}

void VideoPanelController::SetMarkButtonsInteractable(bool interactable) {
  for (QWidget* button : cuevaneButtons) SetInteractable(button, interactable);
}

void VideoPanelController::StepPausedScreens() {
  const float remembered = currentTime;
  const VideoPanelHandler* reference = GetCurrentVideoPanelHandler();
  if (reference) currentTime = static_cast<float>(reference->GetCurrentTimeMs());
  // The screens are stepped only when the reference's time differs from the last one seen;
  // otherwise every paused frame would start and stop all players.
  if (currentTime == remembered) return;
  // Playing for an instant makes every paused screen show the frame at the new position.
  for (const VideoPanel& panel : videoPanels) {
    if (!panel.videoPanelHandler) continue;
    panel.videoPanelHandler->Play();
    panel.videoPanelHandler->Pause();
  }
  if (reference) HoldTwinsToReference(*reference);
}

// Screens showing the reference's media stop where it stopped, not where each happened to be.
void VideoPanelController::HoldTwinsToReference(const VideoPanelHandler& reference) {
  const MediaPlayer* clock = reference.mediaPlayer;
  // During a seek the reference's time is not settled, and holding the others to it would send
  // them to the wrong place.
  if (!clock || !reference.HasFile() || clock->IsSeeking()) return;
  const double timeMs = reference.GetCurrentTimeMs();
  for (const VideoPanel& panel : videoPanels) {
    MediaPlayer* player = PlayerOf(panel);
    if (!player || player == clock || panel.videoPanelHandler->FilePath() != reference.FilePath()) continue;
    // A screen already on that time is not sought again, which would repeat the work for nothing.
    if (player->CurrentTimeMs() != timeMs && timeMs < player->DurationMs()) player->Seek(timeMs);
  }
}

void VideoPanelController::UpdateApplyButton() {
  if (!addVideoApplyButton) return;
  // Text in one of the fields is enough, and a null container counts as empty.
  const bool typed = std::ranges::any_of(addressContainers, [](QWidget* container) {
    const QLineEdit* field = FieldOf(container);
    return field && !field->text().isEmpty();
  });
  addVideoApplyButton->setEnabled(typed);
}

// Asks for the length again at the end of each frame until it is no longer 0. The counter then
// shows the time passed in at the start of the wait.
engine::Routine VideoPanelController::WaitForDurationToUpdate(double timeMs) {
  while (SeekBarMaximum() == 0) {
    co_await engine::EndOfFrame();
    SetSeekBarSize();
  }
  maxCounterTime = static_cast<float>(SeekBarMaximum());
  UpdateTimeCounter(maxCounterTime, timeMs);
}

// Does for audio, after a short wait, what FirstFrameReady does for a video.
engine::Routine VideoPanelController::SetAudioFileReady() {
  co_await engine::Seconds(audioReadySeconds);
  SetSeekBarSize();
  RefreshSeekBar();
  videoReady = true;
  if (isPlaying) PlayAll();
}

engine::Routine VideoPanelController::DisplayLoadingIconWhileSeeking(MediaPlayer* player) {
  while (player->IsSeeking()) {
    // Waiting before showing keeps the icon away during the first second. A seek that ends within
    // it has the icon shown and hidden again in the same step.
    co_await engine::Seconds(loadingIconDelaySeconds);
    SetShown(loadingIcon, true);
  }
  SetShown(loadingIcon, false);
}

// The flag is the caller's member and is flipped here. Switching on sets the rate on the first
// screen's player alone; switching off resets each player that has media.
void VideoPanelController::ToggleRate(bool& flag, float rate) {
  if (flag) {
    ResetPlaybackRates();
    flag = false;
    return;
  }
  if (MediaPlayer* player = videoPanels.empty() ? nullptr : PlayerOf(videoPanels[0])) player->SetPlaybackRate(rate);
  flag = true;
}

}  // namespace marvisto
