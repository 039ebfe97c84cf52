#include "FourScreensChild.h"

#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "EventWait.h"
#include "model/Cuevane.h"

namespace marvisto::bench {
namespace {

constexpr double readySeconds = 30;

template <class T>
T SpreadOf(const std::vector<T>& values) {
  const auto [low, high] = std::ranges::minmax(values);
  return high - low;
}

void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

FourScreensChild::FourScreensChild(bool stage, std::string video)
    : stage(stage),
      video(std::move(video)),
      rig({.layout = ScreenLayout::Grid, .stage = stage}),
      input(STDIN_FILENO, QSocketNotifier::Read) {
  rig.onFrameDrawn.AddListener([this](const QImage& picture) { OnFrame(picture); });
  QObject::connect(&input, &QSocketNotifier::activated, &input, [this] { OnInput(); });
}

int FourScreensChild::Run() {
  rig.Load(std::make_shared<Cuevane>("tempfilename.cvn", nullptr, PlaybackType::MultiScreen),
           std::vector<std::string>(EditorRig::screenCount, video));
  if (!EventWait::Until([this] { return rig.Ready(); }, readySeconds)) {
    std::fputs("the four screens never showed the video\n", stderr);
    return 1;
  }
  rig.Play();
  return QCoreApplication::exec();
}

void FourScreensChild::OnFrame(const QImage& picture) {
  const std::vector<int> frames = stage ? rig.FrameNumbers(picture) : std::vector<int>{};
  const std::vector<double> times = rig.PlayerTimesMs();
  if (times.size() != EditorRig::screenCount) return;
  if (!playing) {
    if (!AllMoving(frames) || std::ranges::any_of(times, [](double time) { return time <= 0; })) return;
    playing = true;
    Say(playingLine);
  }
  ++drawn;
  if (!frames.empty()) largestFrameSpread = std::max(largestFrameSpread, SpreadOf(frames));
  timeSpreadMs.Add(SpreadOf(times));
}

bool FourScreensChild::AllMoving(const std::vector<int>& frames) const {
  if (!stage) return true;
  return frames.size() == EditorRig::screenCount && std::ranges::all_of(frames, [](int frame) { return frame > 0; });
}

void FourScreensChild::OnInput() {
  std::array<char, 256> bytes{};
  const ssize_t count = ::read(STDIN_FILENO, bytes.data(), bytes.size());
  // A closed input means the measuring side is gone: finish all the same.
  if (count > 0 && std::string(bytes.data(), static_cast<std::size_t>(count)).find(quitLine) == std::string::npos) {
    return;
  }
  Finish();
}

void FourScreensChild::Finish() {
  input.setEnabled(false);
  Say(std::string(resultWord) + " " + std::to_string(drawn) + " " + std::to_string(largestFrameSpread) + " " +
      std::to_string(timeSpreadMs.Max()) + " " + std::to_string(timeSpreadMs.Median()));
  QCoreApplication::quit();
}

}  // namespace marvisto::bench
