#include "playback/DemoVideoHandler.h"

#include <QAbstractButton>
#include <QWidget>

#include "playback/DemoPresentation.h"
#include "playback/VideoInfoButton.h"
#include "playback/VideoInfoButtonController.h"
#include "playback/VideoPanelController.h"
#include "screens/EditorUIControl.h"
#include "screens/TaggedObjectHider.h"
#include "screens/FullScreenHandler_MM.h"

namespace marvisto {

DemoVideoHandler::DemoVideoHandler(VideoPanelController& vpc, std::filesystem::path mediaFolder)
    : vpc(vpc), mediaFolder(std::move(mediaFolder)) {}

std::string DemoVideoHandler::DemoPath() const { return DemoPresentation::VideoPath(mediaFolder).string(); }

void DemoVideoHandler::StartDemoVideo() {
  if (playing) return;
  if (editorUIControl) editorUIControl->ResetAllMenuStates();
  SetToggle(false);
  const std::string path = DemoPath();
  if (addDemoMarks) addDemoMarks(path);
  vpc.SetVideo(path);
  if (vpc.PlaylistCount() > 1) vpc.SelectVideo(path, vpc.currentPUI);
  if (mediaPlayer) {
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
    case MediaPlayerEvent::Closing: break;
  }
}

void DemoVideoHandler::CloseDemoVideo() {
  if (!playing) return;
  playing = false;
  if (fullscreenHandler && fullscreenHandler->IsFullscreen()) fullscreenHandler->ToggleFullscreen();
  if (exitTutorialButton) exitTutorialButton->hide();
  // Unsaved stays as it is: marks made while the demo played are asked about, not lost.
  if (vpc.PlaylistCount() < 2 && handleNewPresentation) {
    handleNewPresentation();
    return;
  }
  vpc.AddPlayerListener();
  SetToggle(false);
  if (!videoInfoButtonController) return;
  if (VideoInfoButton* entry = videoInfoButtonController->FindButton(DemoPath(), vpc.currentPUI)) {
    videoInfoButtonController->RemoveButton(*entry);
  }
}

void DemoVideoHandler::SetToggle(bool on) {
  if (playPauseToggle && playPauseToggle->isChecked() != on) playPauseToggle->setChecked(on);
}

}  // namespace marvisto
