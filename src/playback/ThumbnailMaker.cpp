/*
 * Works through a queue of sources with one player and answers each through its callback. A
 * request stays at the front of the queue while it is worked on and leaves it in Finish, which is
 * reached by a still, word of audio, an error or the time-out. The busy flag shuts out player
 * events between requests, and the serial lets delayed routines notice that their request is over.
 */
#include "playback/ThumbnailMaker.h"

#include "platform/engine/Wait.h"
#include "playback/AudioExtensions.h"

namespace marvisto {

ThumbnailMaker::ThumbnailMaker(MediaPlayer* thumbnailPlayer, const FirstPictureGate* firstPicture)
    : thumbnailPlayer(thumbnailPlayer), firstPicture(firstPicture) {
  if (thumbnailPlayer == nullptr) return;
  listener = thumbnailPlayer->GetEvents().AddListener(
      [this](MediaPlayer&, MediaPlayerEvent event, int errorCode) { OnPlayerEvent(event, errorCode); });
}

ThumbnailMaker::~ThumbnailMaker() {
  if (thumbnailPlayer == nullptr) return;
  // Removed before closing, so events from CloseMedia cannot reach an object being destroyed.
  thumbnailPlayer->GetEvents().RemoveListener(listener);
  if (busy) thumbnailPlayer->CloseMedia();
}

// With an open gate and no player, the callback runs before this returns.
void ThumbnailMaker::Make(const std::string& path, Done done) {
  requests.push_back({path, std::move(done)});
  StartNext();
}

void ThumbnailMaker::StartNext() {
  if (busy || requests.empty() || waitingForFirstPicture) return;
  if (!FirstPictureGate::Passes(firstPicture)) {
    waitingForFirstPicture = true;
    StartRoutine(StartAfterFirstPicture());
    return;
  }
  if (thumbnailPlayer == nullptr) {
    Finish({}, IsAudioFile(requests.front().path));
    return;
  }
  // Set before opening, as OnPlayerEvent drops events while not busy.
  busy = true;
  ++serial;
  thumbnailPlayer->OpenMedia(requests.front().path);
  StartRoutine(GiveUp(serial));
}

void ThumbnailMaker::OnPlayerEvent(MediaPlayerEvent event, int errorCode) {
  if (!busy) return;
  if (errorCode != MediaError::none) {
    Finish({}, false);
    return;
  }
  switch (event) {
    case MediaPlayerEvent::MetaDataReady:
      // Playing for an instant makes the player decode its first frame.
      thumbnailPlayer->Play();
      thumbnailPlayer->Pause();
      if (IsAudioFile(thumbnailPlayer->MediaPath())) Finish({}, true);
      break;
    case MediaPlayerEvent::FirstFrameReady: StartRoutine(ExtractFrame(serial)); break;
    default: break;
  }
}

void ThumbnailMaker::Finish(const QImage& frame, bool audio) {
  Done done = std::move(requests.front().done);
  requests.pop_front();
  // Cleared before Stop and CloseMedia, so their events are ignored, and before the callback,
  // which may call Make and start the next request itself. With a player, the first request runs
  // as serial 1, its end makes it 2 and the next runs as 3, so a time-out for 1 no longer matches.
  busy = false;
  ++serial;
  if (thumbnailPlayer != nullptr) {
    thumbnailPlayer->Stop();
    thumbnailPlayer->CloseMedia();
  }
  if (done) done(frame, audio);
  StartNext();
}

engine::Routine ThumbnailMaker::ExtractFrame(int forSerial) {
  co_await engine::Seconds(extractDelaySeconds);
  if (forSerial != serial) co_return;
  // The still may arrive after this maker is gone with its scene.
  thumbnailPlayer->ExtractFrame(thumbnailPlayer->DurationMs() * 0.5,
                                [this, alive = std::weak_ptr<int>(lifetime), forSerial](const QImage& frame) {
                                  // Lifetime is tested first, because serial and busy cannot be
                                  // read once the maker is gone.
                                  if (!alive.expired() && forSerial == serial && busy) Finish(frame, false);
                                });
}

engine::Routine ThumbnailMaker::StartAfterFirstPicture() {
  co_await engine::Until([this] { return FirstPictureGate::Passes(firstPicture); });
  waitingForFirstPicture = false;
  StartNext();
}

engine::Routine ThumbnailMaker::GiveUp(int forSerial) {
  co_await engine::Seconds(giveUpSeconds);
  if (forSerial == serial && busy) Finish({}, false);
}

}  // namespace marvisto
