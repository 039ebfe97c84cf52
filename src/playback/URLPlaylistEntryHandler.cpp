/*
 * Tests a web link by loading it in a separate test panel before it is used. One routine runs the
 * check: player events write the outcome, and the routine polls it each frame until a verdict or
 * the time limit. A link that passes is stored and goes to a callback or to the video panel
 * controller; one that fails brings up a dialog. A new check cancels the running one, and a
 * replacement stays open until a link passes or it is cancelled.
 */
#include "playback/URLPlaylistEntryHandler.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QWidget>

#include "platform/engine/Time.h"
#include "platform/engine/Wait.h"
#include "platform/log/Log.h"
#include "platform/media/MediaSourceGate.h"
#include "playback/AudioExtensions.h"
#include "playback/VideoPanelController.h"
#include "playback/VideoPanelHandler.h"
#include "screens/EditorUIControl.h"
#include "services/ModalPanel.h"
#include "services/ModalPanelLog.h"

namespace marvisto {
namespace {

constexpr std::size_t shownLinkLength = 25;

std::string ReplacementMessage(const std::string& link) {
  return "The video from the URL: " + link.substr(0, shownLinkLength) +
         "...  does not have a valid link. The URL may have expired or the video has been moved. Please provide a "
         "new URL link to the video.";
}

void ShowOk(const std::string& message, ModalPanel::Action onOk) {
  // Without a panel the action never runs, so whatever callers put in it is skipped too.
  if (ModalPanel* panel = ModalPanel::Instance()) panel->Choice(message, std::move(onOk), "OK");
}

}  // namespace

URLPlaylistEntryHandler::~URLPlaylistEntryHandler() {
  StopListening();
  if (check.Running()) addingURLVideo = false;
}

void URLPlaylistEntryHandler::AddURLVideo(std::optional<std::string> link) {
  const bool replacement = link.has_value();
  if (replacement) isReplacingURL = true;
  // Tests whether a link was given, not whether it is empty: an empty one does not fall back to
  // the input field.
  const std::string checked = link ? *link : (urlInputField ? urlInputField->text().trimmed().toStdString() : "");
  if (checked.empty()) return;
  // A newer link takes over the test screen.
  if (check.Running()) CancelCheck();
  // Set after CancelCheck, whose EndCheck clears it.
  addingURLVideo = true;
  check = StartRoutine(AddVideoIfValid(checked, replacement));
}

// Runs the same test, but a pass goes to the callback, without SetVideo or the menu reset; a
// failure shows the dialog and never calls it.
void URLPlaylistEntryHandler::CheckLink(const std::string& link, std::function<void(const std::string&)> onPassed) {
  if (link.empty()) return;
  if (check.Running()) CancelCheck();
  addingURLVideo = true;
  check = StartRoutine(AddVideoIfValid(link, false, std::move(onPassed)));
}

void URLPlaylistEntryHandler::EndURLReplacement() {
  addedURL = noneAdded;
  isReplacingURL = false;
  ShowCancelButton();
}

void URLPlaylistEntryHandler::ResumeURLReplacement() {
  isReplacingURL = true;
  if (webVideoButton) webVideoButton();
  if (editorUIControl != nullptr) editorUIControl->ShowSelectVideoPanel();
  ShowCancelButton();
}

void URLPlaylistEntryHandler::Cancel() {
  // At this point EndCheck still sees an open replacement and leaves the cancel button up;
  // EndURLReplacement then hides it.
  CancelCheck();
  if (isReplacingURL) EndURLReplacement();
}

void URLPlaylistEntryHandler::CancelCheck() {
  if (!check.Running()) return;
  // A stopped routine does not get to its own EndCheck, so that is done here.
  StopRoutine(check);
  check = {};
  EndCheck();
}

// The link and callback are taken by value because the routine outlives the call that started it.
engine::Routine URLPlaylistEntryHandler::AddVideoIfValid(std::string link, bool replacement,
                                                         std::function<void(const std::string&)> onPassed) {
  co_await engine::EndOfFrame();
  if (!MediaSourceGate::IsWebAddress(link)) {
    Log::Warning("'" + link + "' is not an http or https address");
    EndCheck();
    Refuse(link, replacement);
    co_return;
  }
  // Reset first, because ListenToTestPlayer sets Refused at once when there is no player.
  // Listening in turn starts before SetVideo, so no early event is missed.
  outcome = Outcome::Waiting;
  ListenToTestPlayer(link);
  if (testVideoPanel != nullptr) testVideoPanel->SetVideo(link);
  const float started = GetTime().FrameTime();
  const auto elapsed = [this, started] { return GetTime().FrameTime() - started; };
  while (outcome == Outcome::Waiting && elapsed() < checkSeconds) {
    if (elapsed() >= loadingIconAfterSeconds) ShowLoading(true);
    co_await engine::NextFrame();
  }
  // A time-out leaves the outcome at Waiting, which counts as not playable.
  const bool playable = outcome == Outcome::Playable;
  // Read before EndCheck unloads the video.
  const double durationMs = testVideoPanel != nullptr ? testVideoPanel->GetDurationMs() : 0;
  EndCheck();
  if (!playable) {
    Refuse(link, replacement);
    co_return;
  }
  addedURL = link;
  addedDurationSec = static_cast<float>(durationMs / 1000);
  isReplacingURL = false;
  ShowCancelButton();
  if (onPassed) {
    onPassed(link);
    co_return;
  }
  if (videoPanelController != nullptr && !loaderShowsPassedLinks) videoPanelController->SetVideo(link);
  if (editorUIControl != nullptr) editorUIControl->ResetAllMenuStates();
}

void URLPlaylistEntryHandler::ListenToTestPlayer(const std::string& link) {
  StopListening();
  MediaPlayer* player = testVideoPanel != nullptr ? testVideoPanel->mediaPlayer : nullptr;
  if (player == nullptr) {
    outcome = Outcome::Refused;
    return;
  }
  const bool audio = IsAudioFile(link);
  testPlayerListener =
      player->GetEvents().AddListener([this, audio](MediaPlayer& source, MediaPlayerEvent event, int errorCode) {
        // The first verdict stands; later events change nothing.
        if (outcome != Outcome::Waiting) return;
        if (errorCode != MediaError::none) {
          outcome = Outcome::Refused;
          return;
        }
        if (event == MediaPlayerEvent::MetaDataReady) {
          // Playing for an instant makes the player decode its first frame; audio has none.
          source.Play();
          source.Pause();
          if (audio) outcome = Outcome::Playable;
        }
        if (event == MediaPlayerEvent::FirstFrameReady) outcome = Outcome::Playable;
      });
}

void URLPlaylistEntryHandler::StopListening() {
  MediaPlayer* player = testVideoPanel != nullptr ? testVideoPanel->mediaPlayer : nullptr;
  // An id of 0 marks no listener, so a repeated call removes nothing.
  if (player != nullptr && testPlayerListener != 0) player->GetEvents().RemoveListener(testPlayerListener);
  testPlayerListener = 0;
}

void URLPlaylistEntryHandler::EndCheck() {
  // Listening stops first, so events from unloading are not taken for a verdict.
  StopListening();
  if (testVideoPanel != nullptr) {
    testVideoPanel->Unload();
    testVideoPanel->ClearFilePath();
  }
  ShowLoading(false);
  addingURLVideo = false;
}

// The input field and the error flag are reset only when OK is pressed; a replacement then goes
// back to asking for another link.
void URLPlaylistEntryHandler::Refuse(const std::string& link, bool replacement) {
  if (!replacement) {
    ShowOk(notValidMessage, [this] {
      if (urlInputField != nullptr) urlInputField->clear();
      ModalPanelLog::errorIsDetected = false;
    });
    return;
  }
  ShowOk(ReplacementMessage(link), [this] {
    if (urlInputField != nullptr) urlInputField->clear();
    ResumeURLReplacement();
    ModalPanelLog::errorIsDetected = false;
  });
}

void URLPlaylistEntryHandler::ShowLoading(bool shown) {
  // When isHidden equals the wanted visibility, the state is the opposite of the one wanted; so
  // the call made in each frame of the check changes the widget just once.
  if (loadingIcon != nullptr && loadingIcon->isHidden() == shown) loadingIcon->setVisible(shown);
  ShowCancelButton();
}

void URLPlaylistEntryHandler::ShowCancelButton() {
  if (cancelButton == nullptr) return;
  // Depends on the icon's state, so ShowLoading changes the icon before calling this.
  const bool shown = (loadingIcon != nullptr && !loadingIcon->isHidden()) || isReplacingURL;
  if (cancelButton->isHidden() == shown) cancelButton->setVisible(shown);
}

}  // namespace marvisto
