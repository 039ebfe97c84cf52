#include "app/SoundFollower.h"

#include <algorithm>
#include <cmath>

#include "app/MusicFollower.h"
#include "platform/media/AudioSampleReader.h"
#include "platform/media/Mp4Writer.h"
#include "platform/media/TempoFilter.h"

namespace marvisto {
namespace {

constexpr int rate = AudioSampleReader::sampleRate;
constexpr int channels = AudioSampleReader::channels;
// A start this close to where the last frame's sound ended continues it.
constexpr double continuityMs = 1;

}  // namespace

SoundFollower::SoundFollower(AudioSampleReader* reader, MusicFollower* music, int fps)
    : reader(reader), music(music), fps(fps) {}

SoundFollower::~SoundFollower() = default;

std::int64_t SoundFollower::SamplesUntilEndOf(std::int64_t frame) const { return (frame + 1) * rate / fps; }

void SoundFollower::EndTempo() {
  if (!tempo) return;
  tempo->Drain(ready);
  tempo.reset();
}

void SoundFollower::Write(const ExportFrame& frame, Mp4Writer& writer) {
  const std::int64_t until = SamplesUntilEndOf(frame.index);
  const bool plays = reader && frame.soundPlaying && frame.soundRate > 0 && std::isfinite(frame.soundRate);
  const bool leaps = std::abs(frame.soundMs - expectedMs) > continuityMs;
  if (!plays || leaps || (tempo && tempo->Rate() != frame.soundRate) || frame.soundRate == 1) EndTempo();
  if (!plays) {
    expectedMs = -1;
    Emit(until, writer);
    return;
  }
  const auto frameSamples = static_cast<int>(until - SamplesUntilEndOf(frame.index - 1));
  const double playedMs = 1000.0 * frameSamples / rate * frame.soundRate;
  const auto sourceSamples = static_cast<int>(std::lround(frameSamples * static_cast<double>(frame.soundRate)));
  source.clear();
  reader->Read(frame.soundMs, sourceSamples, source);
  for (float& sample : source) sample *= frame.soundVolume;
  expectedMs = frame.soundMs + playedMs;
  if (frame.soundRate == 1) {
    ready.insert(ready.end(), source.begin(), source.end());
  } else {
    if (!tempo) tempo = std::make_unique<TempoFilter>(frame.soundRate, rate);
    tempo->Process(source.data(), sourceSamples, ready);
  }
  Emit(until, writer);
}

// Writes what is ready up to untilSample: silence where sound is missing, and nothing that would
// run ahead of the pictures.
void SoundFollower::Emit(std::int64_t untilSample, Mp4Writer& writer) {
  const std::int64_t wanted = untilSample - written;
  const auto available = static_cast<std::int64_t>(ready.size()) / channels;
  // Inside a sped-up stretch the filter lags a little: what it owes comes with its next output.
  if (tempo) {
    const std::int64_t take = std::min(available, wanted);
    if (take > 0) Send(ready.data(), take, writer);
    ready.erase(ready.begin(), ready.begin() + take * channels);
    written += std::max<std::int64_t>(take, 0);
    return;
  }
  const std::int64_t take = std::clamp<std::int64_t>(available, 0, std::max<std::int64_t>(wanted, 0));
  if (take > 0) Send(ready.data(), take, writer);
  ready.clear();
  written += take;
  if (written < untilSample) {
    std::vector<float> silence(static_cast<std::size_t>(untilSample - written) * channels, 0.0F);
    Send(silence.data(), untilSample - written, writer);
    written = untilSample;
  }
}

// The music plays under the screen's sound for as long as the presentation runs.
void SoundFollower::Send(float* samples, std::int64_t count, Mp4Writer& writer) {
  if (music) music->MixInto(samples, static_cast<int>(count));
  writer.WriteSound(samples, static_cast<int>(count));
}

void SoundFollower::Finish(std::int64_t frames, Mp4Writer& writer) {
  EndTempo();
  Emit(SamplesUntilEndOf(frames - 1), writer);
}

}  // namespace marvisto
