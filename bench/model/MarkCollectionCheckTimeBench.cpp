/*
 * Times MarkCollection::CheckTime at a time that moves on by a sixtieth of a second per iteration,
 * over 1000 marks of six types reporting to one counting listener. The marks and listeners are in
 * place before the allocation count is read, so setting up is not charged to the loop. An
 * allocation from then on turns the run into an error.
 */
#include <benchmark/benchmark.h>

#include <array>

#include "AllocationCounter.h"
#include "model/MarkCollection.h"

namespace {

using marvisto::MakeMarkChangedHandler;
using marvisto::MarkCollection;
using marvisto::MarkType;

constexpr int markCount = 1000;
constexpr float videoLength = 600.0F;
constexpr float frameStep = 1.0F / 60.0F;

constexpr std::array<MarkType, 6> allTypes{MarkType::Speed, MarkType::Zoom, MarkType::CropZoom,
                                           MarkType::Jump,  MarkType::Loop, MarkType::Annotation};

MarkCollection MixedCollection(int& calls) {
  MarkCollection collection("bench.mp4", "bench.mp4");
  for (int i = 0; i < markCount; ++i) {
    const MarkType type = allTypes[static_cast<std::size_t>(i) % allTypes.size()];
    const float time = videoLength * static_cast<float>(i) / markCount;
    // A Loop mark's value lies two seconds before its time, the others' one second after. The
    // first Loop is mark 4, at 600 * 4 / 1000 = 2.4 s with value 0.4, so no value is negative.
    const float value = type == MarkType::Loop ? time - 2.0F : time + 1.0F;
    const int repeatCount = type == MarkType::Loop ? 2 : 0;
    collection.AddMark(type, time, value, false, repeatCount);
  }
  const auto handler = MakeMarkChangedHandler(
      [&calls](float, const std::optional<std::vector<float>>&, const std::optional<std::string>&) { ++calls; });
  for (const MarkType type : allTypes) {
    collection.AddChangeListener(type, handler);
  }
  return collection;
}

// One check per displayed frame while playing; the time wraps, so moving back is measured too.
void CheckTimePerFrame(benchmark::State& state) {
  // The listener keeps a reference to this counter, so it is declared before the collection and
  // outlives it.
  int calls = 0;
  MarkCollection collection = MixedCollection(calls);
  float t = 0.0F;
  const std::size_t allocationsBefore = marvisto::bench::AllocationCount();
  for (auto _ : state) {
    collection.CheckTime(t);
    t += frameStep;
    if (t > videoLength) {
      t = 0.0F;
    }
  }
  const std::size_t allocations = marvisto::bench::AllocationCount() - allocationsBefore;
  state.counters["allocations"] = static_cast<double>(allocations);
  state.counters["listenerCalls"] = static_cast<double>(calls);
  if (allocations != 0) {
    state.SkipWithError("CheckTime allocated memory");
  }
}

BENCHMARK(CheckTimePerFrame);

}  // namespace
