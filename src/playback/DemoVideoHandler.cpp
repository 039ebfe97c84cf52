/*
 * Puts the demo video into the running session and later takes it out again. Starting notes the
 * unsaved state and the first screen's entry before it changes anything in the playlist or marks;
 * closing removes what was added and restores both. The playing flag pairs the two, so a second
 * start or a close without a start does nothing. Meanwhile the handler's own listener on the media
 * player sets the seek bar, the ready state and the toggle.
 */
#include "playback/DemoVideoHandler.h"

#include <QAbstractButton>
#include <algorithm>
#include <QWidget>

#include "playback/DemoPresentation.h"
#include "playback/VideoInfoButton.h"
#include "playback/VideoInfoButtonController.h"
#include "playback/VideoPanelController.h"
#include "playback/VideoPanelHandler.h"
#include "screens/EditorUIControl.h"
#include "screens/TaggedObjectHider.h"
#include "screens/FullScreenHandler_MM.h"

namespace marvisto {

namespace {

// The playlist entry the first screen shows, if any.
std::optional<PlayListItem> FirstScreenEntry(const VideoPanelController& vpc) {
  if (vpc.videoPanels.empty() || vpc.videoPanels[0].videoPanelHandler == nullptr) return std::nullopt;
  const std::string shown = vpc.videoPanels[0].videoPanelHandler->FilePath();
  const auto found = std::ranges::find(vpc.playlist, shown, &PlayListItem::fileName);
  if (shown.empty() || found == vpc.playlist.end()) return std::nullopt;
  // A copy, so it stays valid while the playlist changes under the demo.
  return *found;
}

}  // namespace

DemoVideoHandler::DemoVideoHandler(VideoPanelController& vpc, std::filesystem::path mediaFolder)
    : vpc(vpc), mediaFolder(std::move(mediaFolder)) {}

std::string DemoVideoHandler::DemoPath() const { return DemoPresentation::VideoPath(mediaFolder).string(); }

void DemoVideoHandler::StartDemoVideo() {
  if (playing) return;
  if (editorUIControl) editorUIControl->ResetAllMenuStates();
  SetToggle(false);
  const std::string path = DemoPath();
  // Asked before the marks and video go in, as CloseDemoVideo puts this answer back.
  unsavedBefore = unsaved && unsaved();
  if (holdDocumentChanges) holdDocumentChanges(true);
  firstScreenBefore = FirstScreenEntry(vpc);
  addedDemoMarks = addDemoMarks && addDemoMarks(path);
  vpc.SetVideo(path);
  // Kept because closing needs it, along with the path, to find the demo's own entry.
  demoUid = vpc.currentPUI;
  if (vpc.PlaylistCount() > 1) vpc.SelectVideo(path, vpc.currentPUI);
  if (mediaPlayer) {
    // The usual listeners must not act on the demo's events; CloseDemoVideo calls
    // AddPlayerListener for normal playback.
    mediaPlayer->GetEvents().RemoveAllListeners();
    mediaPlayer->GetEvents().AddListener(
        [this](MediaPlayer& player, MediaPlayerEvent event, int errorCode) { OnDemoPlayerEvent(player, event, errorCode); });
  }
  if (fullscreenHandler && !fullscreenHandler->IsFullscreen()) fullscreenHandler->ToggleFullscreen();
  if (taggedObjectHider) taggedObjectHider->HideTaggedObjects();
  if (exitTutorialButton) exitTutorialButton->show();
  playing = true;
}

void DemoVideoHandler::OnDemoPlayerEvent(MediaPlayer& player, MediaPlayerEvent event, int /*errorCode*/) {
  switch (event) {
    case MediaPlayerEvent::MetaDataReady:
      player.Play();
      player.Pause();
      break;
    case MediaPlayerEvent::FirstFrameReady:
      vpc.SetSeekBarSize();
      vpc.RefreshSeekBar();
      vpc.SetVideoReady(true);
      SetToggle(true);
      break;
    case MediaPlayerEvent::FinishedPlaying:
      SetToggle(false);
      vpc.SetVideoReady(false);
      break;
    case MediaPlayerEvent::Closing:
    case MediaPlayerEvent::PictureReloaded: break;
  }
}

// Never a new presentation, even when the demo was the only video: the user's stays as it was.
void DemoVideoHandler::CloseDemoVideo() {
  if (!playing) return;
  // Lowered first, so a call that comes back here during the closing steps returns at once.
  playing = false;
  if (fullscreenHandler && fullscreenHandler->IsFullscreen()) fullscreenHandler->ToggleFullscreen();
  if (exitTutorialButton) exitTutorialButton->hide();
  vpc.AddPlayerListener();
  SetToggle(false);
  if (videoInfoButtonController) {
    if (VideoInfoButton* entry = videoInfoButtonController->FindButton(DemoPath(), demoUid)) {
      videoInfoButtonController->RemoveButton(*entry);
    }
  }
  // Marks are removed only if this run added them.
  if (addedDemoMarks && removeDemoMarks) removeDemoMarks(DemoPath());
  PutBackWhatWasShown();
  // Comes after the removals and the reselection, so a change they make to the unsaved state does
  // not last. The hold on document changes ends last, once all is back in place.
  if (setUnsaved) setUnsaved(unsavedBefore);
  if (holdDocumentChanges) holdDocumentChanges(false);
}

void DemoVideoHandler::PutBackWhatWasShown() {
  const std::optional<PlayListItem> shown = FirstScreenEntry(vpc);
  // Nothing to put back if the first screen had no playlist entry, and no reselection if it
  // already shows the right one.
  if (!firstScreenBefore || (shown && *shown == *firstScreenBefore)) return;
  vpc.SelectVideo(firstScreenBefore->fileName, firstScreenBefore->uid);
}

void DemoVideoHandler::SetToggle(bool on) {
  if (playPauseToggle && playPauseToggle->isChecked() != on) playPauseToggle->setChecked(on);
}

}  // namespace marvisto
