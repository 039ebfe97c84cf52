#include "platform/media/MpvPlayer.h"

#include <mpv/client.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/media/AudioOutput.h"
#include "platform/media/MpvClient.h"
#include "platform/media/MpvFrameGrabber.h"
#include "platform/media/VideoDecoding.h"

namespace marvisto {
namespace {

enum Observed : std::uint64_t { timePos = 1, duration, seeking, eofReached, pictureWidth, pictureHeight, decoder };

constexpr int rewindStepIntervalMs = 16;

MpvClient::Options PlayerOptions(const MpvPlayer::Config& config) {
  auto options = MpvClient::BaseOptions();
  const bool picture = config.video && config.renderApi;
  options.emplace_back("vo", picture ? "libmpv" : "null");
  // Decoded on the GPU where the stage's render context offers an interop for it; mpv falls back
  // to software by itself where none loads.
  if (picture && VideoDecoding::DeviceOffered()) options.emplace_back("hwdec", "auto-safe");
  // With no sound output the clock keeps running silently.
  options.emplace_back("ao", config.audio ? AudioOutput::ForPlayers() : "null");
  // A frame reaches the stage this long before it is due (mpv's default is 50 ms, a frame and a half
  // at 30 fps): long enough to be ready for the picture nearest its time, short enough that the
  // position mpv reports is that frame's until it is shown.
  options.emplace_back("video-timing-offset", "0.02");
  // A speed change moves the audio clock by the sound already buffered at the old speed, and the
  // picture then freezes or skips to catch up: keep mpv's own buffer, and the simulated device's
  // when there is no sound device, short.
  options.emplace_back("audio-buffer", "0.025");
  options.emplace_back("ao-null-buffer", "0.02");
  return options;
}

double Milliseconds(double seconds) { return seconds * 1000.0; }

}  // namespace

MpvPlayer::MpvPlayer() : MpvPlayer(Config{}) {}

MpvPlayer::MpvPlayer(Config config)
    : client(std::make_unique<MpvClient>(PlayerOptions(config), [this](const mpv_event& event) { OnEvent(event); })),
      pictured(config.video && config.renderApi) {
  client->Observe(timePos, "time-pos", MPV_FORMAT_DOUBLE);
  client->Observe(duration, "duration", MPV_FORMAT_DOUBLE);
  client->Observe(seeking, "seeking", MPV_FORMAT_FLAG);
  client->Observe(eofReached, "eof-reached", MPV_FORMAT_FLAG);
  // Observed, never read on demand: a read waits for mpv's core, which may itself be waiting for
  // the stage to draw the frame after a seek.
  client->Observe(pictureWidth, "dwidth", MPV_FORMAT_INT64);
  client->Observe(pictureHeight, "dheight", MPV_FORMAT_INT64);
  if (pictured) client->Observe(decoder, "hwdec-current", MPV_FORMAT_STRING);
  rewindTimer.setTimerType(Qt::PreciseTimer);
  rewindTimer.setInterval(rewindStepIntervalMs);
  QObject::connect(&rewindTimer, &QTimer::timeout, &rewindTimer, [this] { StepBack(); });
}

MpvPlayer::~MpvPlayer() {
  onDestroying.Invoke();
  VideoDecoding::Forget(this);
}

mpv_handle* MpvPlayer::Handle() const { return client->Handle(); }

void MpvPlayer::OpenMedia(const std::string& pathOrUrl) { Open(pathOrUrl, false); }

void MpvPlayer::OpenLiveSource(const std::string& address) { Open(address, true); }

void MpvPlayer::Open(const std::string& pathOrUrl, bool live) {
  ResetMedia();
  mediaPath = pathOrUrl;
  liveSource = live;
  hasControl = true;
  client->SetFlag("pause", true);
  if (stopReplyId) {
    loadAfterStop = true;
    return;
  }
  LoadFile();
}

void MpvPlayer::LoadFile() {
  if (pictured && !rendererAttached) client->SetString("vo", "null");
  loadReplyId = NextReplyId();
  if (liveSource) {
    client->LoadLiveSource(*loadReplyId, mediaPath);
    return;
  }
  if (client->LoadFile(*loadReplyId, mediaPath)) return;
  loadReplyId.reset();
  hasControl = false;
  client->Post([this, generation = mediaGeneration] {
    if (generation == mediaGeneration) Raise(MediaPlayerEvent::Closing, MediaError::loadFailed);
  });
}

void MpvPlayer::OnLoadReply(const mpv_event& event) {
  loadReplyId.reset();
  entryId = MpvClient::EntryIdOf(event);
  if (!entryId) {
    hasControl = false;
    Raise(MediaPlayerEvent::Closing, MediaError::loadFailed);
    return;
  }
  if (loadedEntryId == entryId) OnFileLoaded();
}

void MpvPlayer::CloseMedia() {
  if (mediaPath.empty()) return;
  ResetMedia();
  stopReplyId = NextReplyId();
  client->CommandAsync(*stopReplyId, {"stop"});
  client->Post([this] { Raise(MediaPlayerEvent::Closing, MediaError::none); });
}

void MpvPlayer::Play() {
  if (!hasControl) return;
  if (rate > 0 && endReached) return;
  playing = true;
  ++playStretch;
  if (rate <= 0) {
    StartRewind();
    return;
  }
  client->SetFlag("pause", false);
}

void MpvPlayer::Pause() { Halt(); }

// Freeing the old render context stopped the video output but left the track chosen, so the
// track is chosen again to start a new one.
void MpvPlayer::ReloadVideo() {
  if (mediaPath.empty()) return;
  client->CommandAsync(NextReplyId(), {"set", "vid", "no"});
  client->CommandAsync(NextReplyId(), {"set", "vid", "auto"});
  client->Post([this, generation = mediaGeneration] {
    if (generation == mediaGeneration) Raise(MediaPlayerEvent::PictureReloaded, MediaError::none);
  });
}

void MpvPlayer::SetRendererAttached(bool attached) {
  rendererAttached = attached;
  if (!pictured) return;
  if (attached) {
    client->SetString("vo", "libmpv");
    return;
  }
  // The one wait for mpv's core left: freeing the render context right after waits for it anyway,
  // and must find the output already moved to null, or mpv tears the video down and ends media
  // without sound.
  client->SetStringAndWait("vo", "null");
}

void MpvPlayer::Stop() { Halt(); }

void MpvPlayer::Seek(double targetMs) {
  if (!hasControl) return;
  // mpv counts negative times from the end.
  targetMs = std::max(targetMs, 0.0);
  if (durationMs > 0) targetMs = std::min(targetMs, durationMs);
  if (targetMs < durationMs) endReached = false;
  timeMs = targetMs;
  ++playStretch;
  seekRequested = true;
  seekAccepted = false;
  seekBegun = false;
  if (!loaded) {
    seekBeforeLoadMs = targetMs;
    return;
  }
  IssueSeek(targetMs);
}

bool MpvPlayer::IsSeeking() const {
  // The rewind's own steps are not seeks anyone asked for.
  return seekRequested || (mpvSeeking && !Rewinding());
}

void MpvPlayer::SetPlaybackRate(float value) {
  rate = value;
  ++playStretch;
  if (rate <= 0) {
    if (playing) StartRewind();
    return;
  }
  StopRewind();
  clockCorrection = 1;
  ApplySpeed();
  if (playing) client->SetFlag("pause", false);
}

std::optional<double> MpvPlayer::QueuedFrameMs() const {
  if (!loaded || !playing || rate <= 0 || seekRequested || mpvSeeking || endReached) return std::nullopt;
  return reportedMs;
}

void MpvPlayer::SetClockCorrection(double factor) {
  if (factor == clockCorrection || rate <= 0) return;
  clockCorrection = factor;
  ApplySpeed();
}

void MpvPlayer::ApplySpeed() { client->SetDouble("speed", rate * clockCorrection); }

void MpvPlayer::SetVolume(float value) {
  volume = std::clamp(value, 0.0F, 1.0F);
  client->SetDouble("volume", volume * 100.0);
}

void MpvPlayer::ExtractFrame(double atMs, FrameCallback done) {
  if (mediaPath.empty()) {
    client->Post([done = std::move(done)] { done({}); });
    return;
  }
  if (!grabber) grabber = std::make_unique<MpvFrameGrabber>();
  grabber->Grab(mediaPath, atMs, std::move(done));
}

void MpvPlayer::ResetMedia() {
  StopRewind();
  ++mediaGeneration;
  ++playStretch;
  mediaPath.clear();
  entryId.reset();
  hasControl = false;
  loaded = false;
  firstFrameRaised = false;
  endReached = false;
  playing = false;
  timeMs = 0;
  durationMs = 0;
  seekBeforeLoadMs.reset();
  seekRequested = false;
  seekAccepted = false;
  seekBegun = false;
  mpvSeeking = false;
  seekReplyId.reset();
  loadReplyId.reset();
  haltReplyId.reset();
  restartTimeReplyId.reset();
  videoTrackReplyId.reset();
  loadAfterStop = false;
  durationReplyId.reset();
  restartAfterDuration = false;
}

void MpvPlayer::Halt() {
  playing = false;
  ++playStretch;
  const bool wasRewinding = Rewinding();
  StopRewind();
  client->SetFlag("pause", true);
  if (!loaded || seekRequested || wasRewinding) return;
  // Asked after the pause, so the answer is where it stopped.
  haltReplyId = NextReplyId();
  client->GetDoubleAsync(*haltReplyId, "time-pos");
}

void MpvPlayer::Raise(MediaPlayerEvent event, int errorCode) { events.Invoke(*this, event, errorCode); }

void MpvPlayer::IssueSeek(double targetMs) {
  seekReplyId = NextReplyId();
  client->CommandAsync(*seekReplyId, {"seek", MpvClient::SecondsText(targetMs), "absolute+exact"});
}

void MpvPlayer::OnEvent(const mpv_event& event) {
  switch (event.event_id) {
    case MPV_EVENT_START_FILE:
      startedEntryId = static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id;
      return;
    case MPV_EVENT_FILE_LOADED:
      // mpv does not say which file loaded: it is the one that started last.
      loadedEntryId = startedEntryId;
      if (entryId && startedEntryId == entryId) OnFileLoaded();
      return;
    case MPV_EVENT_SEEK:
      // mpv may tell of the seek before it replies to the command.
      if (seekRequested) seekBegun = true;
      return;
    case MPV_EVENT_PLAYBACK_RESTART:
      if (loaded && durationReplyId) restartAfterDuration = true;
      if (loaded && !durationReplyId) OnPlaybackRestart();
      return;
    case MPV_EVENT_GET_PROPERTY_REPLY: OnPropertyReply(event); return;
    case MPV_EVENT_END_FILE: OnFileEnded(event); return;
    case MPV_EVENT_COMMAND_REPLY: OnCommandReply(event); return;
    case MPV_EVENT_PROPERTY_CHANGE:
      if (event.reply_userdata == decoder) OnDecoderChange(event);
      if (loaded) OnPropertyChange(event);
      return;
    default: return;
  }
}

void MpvPlayer::OnFileLoaded() {
  loaded = true;
  // Asked for at once: the duration's change notice may come after this event.
  durationReplyId = NextReplyId();
  client->GetDoubleAsync(*durationReplyId, "duration");
}

void MpvPlayer::OnPropertyReply(const mpv_event& event) {
  const auto answers = [&event](std::optional<std::uint64_t>& replyId) {
    if (!replyId || event.reply_userdata != *replyId) return false;
    replyId.reset();
    return true;
  };
  if (answers(durationReplyId)) {
    OnDurationRead(event);
    return;
  }
  if (answers(haltReplyId) || answers(restartTimeReplyId)) {
    const auto position = MpvClient::DoubleOf(event);
    // A seek or the rewind asked for since keeps its own target.
    if (position && !seekRequested && !Rewinding()) timeMs = Milliseconds(*position);
    return;
  }
  if (answers(videoTrackReplyId) && MpvClient::IntOf(event) && !firstFrameRaised) {
    firstFrameRaised = true;
    Raise(MediaPlayerEvent::FirstFrameReady, MediaError::none);
  }
}

void MpvPlayer::OnDurationRead(const mpv_event& event) {
  const auto seconds = MpvClient::DoubleOf(event);
  durationMs = seconds ? Milliseconds(*seconds) : 0;
  if (seekBeforeLoadMs) IssueSeek(std::exchange(seekBeforeLoadMs, std::nullopt).value());
  const int generation = mediaGeneration;
  Raise(MediaPlayerEvent::MetaDataReady, MediaError::none);
  // A listener may have closed or replaced the media.
  if (generation != mediaGeneration || !std::exchange(restartAfterDuration, false)) return;
  OnPlaybackRestart();
}

void MpvPlayer::OnPlaybackRestart() {
  rewindStepPending = false;
  if (seekAccepted) {
    seekRequested = false;
    seekAccepted = false;
  }
  // Until an asked-for seek is under way, the position mpv reports is older than the target. The
  // rewind keeps its own position: mpv shows the first frame from a target on, so steps shorter
  // than a frame would otherwise never get anywhere.
  if (!seekRequested && !Rewinding()) {
    restartTimeReplyId = NextReplyId();
    client->GetDoubleAsync(*restartTimeReplyId, "time-pos");
  }
  if (firstFrameRaised || videoTrackReplyId) return;
  // Media without a picture (audio) has no video track and never shows a first frame.
  videoTrackReplyId = NextReplyId();
  client->GetIntAsync(*videoTrackReplyId, "vid");
}

void MpvPlayer::OnFileEnded(const mpv_event& event) {
  const auto& ended = *static_cast<const mpv_event_end_file*>(event.data);
  if (!entryId || ended.playlist_entry_id != *entryId) return;
  if (ended.reason == MPV_END_FILE_REASON_EOF) {
    OnEndReached(true);
    return;
  }
  if (ended.reason != MPV_END_FILE_REASON_ERROR) return;
  const int code = loaded ? MediaError::decodeFailed : MediaError::loadFailed;
  StopRewind();
  hasControl = false;
  loaded = false;
  playing = false;
  seekRequested = false;
  seekBeforeLoadMs.reset();
  Raise(MediaPlayerEvent::Closing, code);
}

void MpvPlayer::OnCommandReply(const mpv_event& event) {
  if (event.reply_userdata == loadReplyId) {
    OnLoadReply(event);
    return;
  }
  if (event.reply_userdata == stopReplyId) {
    stopReplyId.reset();
    if (std::exchange(loadAfterStop, false)) LoadFile();
    return;
  }
  if (event.reply_userdata == seekReplyId) {
    if (event.error < 0) {
      seekRequested = false;
      return;
    }
    seekAccepted = true;
    return;
  }
  if (event.reply_userdata == stepReplyId && event.error < 0) rewindStepPending = false;
}

void MpvPlayer::OnPropertyChange(const mpv_event& event) {
  const auto& property = *static_cast<const mpv_event_property*>(event.data);
  if (property.format == MPV_FORMAT_DOUBLE) {
    const double value = *static_cast<const double*>(property.data);
    if (event.reply_userdata == duration) durationMs = Milliseconds(value);
    if (event.reply_userdata == timePos) reportedMs = Milliseconds(value);
    // While a seek or the rewind runs, our own target is the better position.
    if (event.reply_userdata == timePos && !seekRequested && !Rewinding()) timeMs = Milliseconds(value);
    return;
  }
  if (property.format == MPV_FORMAT_INT64) {
    const int value = static_cast<int>(*static_cast<const std::int64_t*>(property.data));
    if (event.reply_userdata == pictureWidth) videoSize.setWidth(value);
    if (event.reply_userdata == pictureHeight) videoSize.setHeight(value);
    return;
  }
  if (property.format != MPV_FORMAT_FLAG) return;
  const bool value = *static_cast<const int*>(property.data) != 0;
  if (event.reply_userdata == seeking) mpvSeeking = value;
  if (event.reply_userdata == eofReached) OnEndReached(value);
}

// Set once mpv has opened the picture's decoder; none while no picture is decoded.
void MpvPlayer::OnDecoderChange(const mpv_event& event) {
  const auto& property = *static_cast<const mpv_event_property*>(event.data);
  if (property.format != MPV_FORMAT_STRING) return;
  VideoDecoding::Report(this, *static_cast<const char* const*>(property.data));
}

void MpvPlayer::OnEndReached(bool reached) {
  if (reached == endReached) return;
  endReached = reached;
  if (!reached || !playing || Rewinding()) return;
  playing = false;
  Raise(MediaPlayerEvent::FinishedPlaying, MediaError::none);
}

void MpvPlayer::StartRewind() {
  client->SetFlag("pause", true);
  rewindStepPending = false;
  sinceLastStep.start();
  rewindTimer.start();
}

void MpvPlayer::StopRewind() {
  rewindTimer.stop();
  rewindStepPending = false;
}

void MpvPlayer::StepBack() {
  if (!loaded || seekRequested || rewindStepPending) return;
  // Stepping only once the last step landed lets slow decoders fall behind gracefully.
  const double elapsedMs = static_cast<double>(sinceLastStep.nsecsElapsed()) / 1e6;
  sinceLastStep.restart();
  const double targetMs = std::max(timeMs - elapsedMs * std::abs(rate), 0.0);
  if (targetMs == timeMs) return;
  timeMs = targetMs;
  rewindStepPending = true;
  stepReplyId = NextReplyId();
  client->CommandAsync(*stepReplyId, {"seek", MpvClient::SecondsText(targetMs), "absolute+exact"});
}

}  // namespace marvisto
