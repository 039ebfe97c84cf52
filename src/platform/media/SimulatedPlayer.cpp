/*
 * Simulates playback by computing a media position from the frame clock, with a duration looked up
 * by path. Opening, closing and frame extraction queue their outcomes for a later frame instead of
 * reporting them inside the call. Each Update first advances the position and then runs the steps
 * that are due, so an end reached in an update is reported in that same update. Play, seeks and
 * rate changes start a new course, from which later positions are computed.
 */
#include "platform/media/SimulatedPlayer.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/engine/Time.h"

namespace marvisto {
namespace {

constexpr double endToleranceMs = 1e-6;

}  // namespace

SimulatedPlayer::SimulatedPlayer(DurationLookup durations, int seekFrames)
    : durations(std::move(durations)), seekFrames(seekFrames) {}

void SimulatedPlayer::OpenMedia(const std::string& pathOrUrl) {
  ResetMedia();
  mediaPath = pathOrUrl;
  hasControl = true;
  const double duration = durations ? durations(pathOrUrl) : -1;
  // A failed open keeps control until the next frame, when Closing tells of the failure; the path
  // stays set.
  if (duration < 0) {
    Queue(1, mediaGeneration, [this] {
      hasControl = false;
      Raise(MediaPlayerEvent::Closing, MediaError::loadFailed);
    });
    return;
  }
  // The duration stays 0 until this step runs: a seek before it lands on 0, and play does not
  // advance.
  Queue(1, mediaGeneration, [this, duration] {
    durationMs = duration;
    Raise(MediaPlayerEvent::MetaDataReady, MediaError::none);
  });
  hasPicture = !pictures || pictures(pathOrUrl);
  if (!hasPicture) return;
  Queue(2, mediaGeneration, [this] { Raise(MediaPlayerEvent::FirstFrameReady, MediaError::none); });
}

void SimulatedPlayer::CloseMedia() {
  if (mediaPath.empty()) return;
  ResetMedia();
  // Queued for no particular media, so opening other media before the next frame does not drop
  // this Closing.
  Queue(1, anyMedia, [this] { Raise(MediaPlayerEvent::Closing, MediaError::none); });
}

void SimulatedPlayer::Play() {
  if (!hasControl || playing) return;
  playing = true;
  SetCourse();
}

void SimulatedPlayer::Pause() { playing = false; }

void SimulatedPlayer::Stop() { playing = false; }

void SimulatedPlayer::Seek(double timeMs) {
  if (!hasControl) return;
  positionMs = std::clamp(timeMs, 0.0, durationMs);
  // A seek to the very end leaves the flag alone: once the end was reported, playing on from there
  // does not report it again.
  if (positionMs < durationMs) finishRaised = false;
  seekFramesLeft = std::max(seekFrames, 0);
  SetCourse();
}

void SimulatedPlayer::SetPlaybackRate(float rate) {
  // With a setback of 40, a change at 1000 ms goes on from 960. The time stops at 0.
  if (playing && rate != playbackRate) positionMs = std::max(positionMs - rateChangeSetbackMs, 0.0);
  playbackRate = rate;
  SetCourse();
}

void SimulatedPlayer::SetCourse() {
  courseStartMs = positionMs;
  // The position dates from the last update, so the course must start at that clock time too;
  // starting at a later reading would lose the time between.
  courseStartSeconds = updatedSeconds.value_or(GetTime().FrameClockSeconds());
}

void SimulatedPlayer::ExtractFrame(double /*timeMs*/, FrameCallback done) {
  QImage frame;
  if (hasControl && hasPicture && durationMs > 0) {
    frame = QImage(16, 9, QImage::Format_RGB32);
    frame.fill(Qt::darkGray);
  }
  // The image is settled now and belongs to no media, so the callback still comes if the media is
  // closed meanwhile.
  Queue(1, anyMedia, [done = std::move(done), frame] { done(frame); });
}

void SimulatedPlayer::ReloadVideo(double fallenBehindMs) {
  if (mediaPath.empty()) return;
  positionMs = std::max(positionMs - fallenBehindMs, 0.0);
  Queue(1, mediaGeneration, [this] { Raise(MediaPlayerEvent::PictureReloaded, MediaError::none); });
}

void SimulatedPlayer::Update() {
  Advance();
  RunDue();
}

std::int64_t SimulatedPlayer::FrameNow() const { return GetTime().FrameCount(); }

void SimulatedPlayer::Queue(int framesAhead, int generation, std::function<void()> apply) {
  pending.push_back({FrameNow() + framesAhead, generation, std::move(apply)});
}

void SimulatedPlayer::Raise(MediaPlayerEvent event, int errorCode) { events.Invoke(*this, event, errorCode); }

void SimulatedPlayer::ResetMedia() {
  ++mediaGeneration;
  mediaPath.clear();
  hasControl = false;
  hasPicture = false;
  playing = false;
  finishRaised = false;
  seekFramesLeft = 0;
  positionMs = 0;
  durationMs = 0;
}

void SimulatedPlayer::RunDue() {
  const std::int64_t now = FrameNow();
  // Due steps are moved out before they run, since a step may queue others and so change the list.
  // The stable partition keeps them in the order they were queued; what they add waits for the
  // next update.
  const auto notDue = std::stable_partition(pending.begin(), pending.end(),
                                            [now](const Pending& step) { return step.dueFrame <= now; });
  std::vector<Pending> due(std::make_move_iterator(pending.begin()), std::make_move_iterator(notDue));
  pending.erase(pending.begin(), notDue);
  // A listener may open or close media; steps of the media it replaced are dropped.
  for (const Pending& step : due) {
    if (step.generation == anyMedia || step.generation == mediaGeneration) step.apply();
  }
}

void SimulatedPlayer::Advance() {
  const double now = GetTime().FrameClockSeconds();
  updatedSeconds = now;
  // While seeking, paused or without a duration the course restarts at every update, so this time
  // is not made up for later. A seek of 1 frame holds the position for one update.
  if (seekFramesLeft > 0 || !playing || durationMs <= 0) {
    if (seekFramesLeft > 0) --seekFramesLeft;
    SetCourse();
    return;
  }
  // From 1000 ms at clock time 2 s and rate 2, a clock at 2.5 s gives 1000 + 0.5 * 2 * 1000 = 2000
  // ms.
  const double runMs = (now - courseStartSeconds) * playbackRate * 1000.0;
  positionMs = std::clamp(courseStartMs + runMs, 0.0, durationMs);
  // The clock's readings are whole frames in double: a course that ends on a frame may fall a
  // rounding short of the end.
  if (durationMs - positionMs < endToleranceMs) positionMs = durationMs;
  if (positionMs < durationMs) {
    finishRaised = false;
    return;
  }
  playing = false;
  if (finishRaised) return;
  finishRaised = true;
  Queue(0, mediaGeneration, [this] { Raise(MediaPlayerEvent::FinishedPlaying, MediaError::none); });
}

}  // namespace marvisto
