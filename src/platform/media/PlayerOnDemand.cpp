/*
 * Stands in for a player that is made by the first OpenMedia and then kept until this object goes.
 * Until then queries answer as for a closed player, playback commands do nothing, and a rate or
 * volume is kept here for the player to come. Afterwards calls go straight to it, and its events
 * are raised again from here.
 */
#include "platform/media/PlayerOnDemand.h"

#include <QTimer>
#include <utility>

namespace marvisto {
namespace {

// MediaPath returns a reference, so the empty path needs an object that outlives the call.
const std::string noPath;

}  // namespace

PlayerOnDemand::PlayerOnDemand(Make make) : make(std::move(make)) {}

PlayerOnDemand::~PlayerOnDemand() {
  if (player) player->GetEvents().RemoveListener(listener);
}

void PlayerOnDemand::OpenMedia(const std::string& pathOrUrl) {
  if (!player) {
    player = make();
    // Listening starts before the media is opened, so an event raised during that first OpenMedia
    // is passed on too.
    listener = player->GetEvents().AddListener(
        [this](MediaPlayer&, MediaPlayerEvent event, int errorCode) { events.Invoke(*this, event, errorCode); });
    if (rate != 1) player->SetPlaybackRate(rate);
    if (volume != 1) player->SetVolume(volume);
  }
  player->OpenMedia(pathOrUrl);
}

void PlayerOnDemand::CloseMedia() {
  if (player) player->CloseMedia();
}

const std::string& PlayerOnDemand::MediaPath() const { return player ? player->MediaPath() : noPath; }

bool PlayerOnDemand::HasControl() const { return player && player->HasControl(); }

void PlayerOnDemand::Play() {
  if (player) player->Play();
}

void PlayerOnDemand::Pause() {
  if (player) player->Pause();
}

void PlayerOnDemand::Stop() {
  if (player) player->Stop();
}

bool PlayerOnDemand::IsPlaying() const { return player && player->IsPlaying(); }

void PlayerOnDemand::Seek(double timeMs) {
  if (player) player->Seek(timeMs);
}

bool PlayerOnDemand::IsSeeking() const { return player && player->IsSeeking(); }

void PlayerOnDemand::SetPlaybackRate(float newRate) {
  if (player) {
    player->SetPlaybackRate(newRate);
    return;
  }
  // Read only until the player is made; from then on the player's own rate counts and this one
  // goes stale.
  rate = newRate;
}

float PlayerOnDemand::PlaybackRate() const { return player ? player->PlaybackRate() : rate; }

void PlayerOnDemand::SetVolume(float newVolume) {
  if (player) {
    player->SetVolume(newVolume);
    return;
  }
  volume = newVolume;
}

float PlayerOnDemand::Volume() const { return player ? player->Volume() : volume; }

double PlayerOnDemand::CurrentTimeMs() const { return player ? player->CurrentTimeMs() : 0; }

double PlayerOnDemand::DurationMs() const { return player ? player->DurationMs() : 0; }

void PlayerOnDemand::ExtractFrame(double timeMs, FrameCallback done) {
  if (player) {
    player->ExtractFrame(timeMs, std::move(done));
    return;
  }
  // The callback runs from the event loop, after this call has returned. It captures nothing of
  // this object, which may be gone by then.
  if (done) QTimer::singleShot(0, [done = std::move(done)] { done({}); });
}

}  // namespace marvisto
