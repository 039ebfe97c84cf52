#include "FourScreensChild.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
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

FourScreensChild::FourScreensChild(bool stage, std::string video, std::string logPath)
    : stage(stage),
      video(std::move(video)),
      logPath(std::move(logPath)),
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
  std::vector<int> frames = stage ? rig.FrameNumbers(picture) : std::vector<int>{};
  const std::vector<double> times = rig.PlayerTimesMs();
  if (times.size() != EditorRig::screenCount) return;
  if (!playing) {
    if (!AllMoving(frames) || std::ranges::any_of(times, [](double time) { return time <= 0; })) return;
    playing = true;
    Say(playingLine);
  }
  ++drawn;
  timeSpreadMs.Add(SpreadOf(times));
  if (frames.size() == EditorRig::screenCount) log.AddPicture(rig.Clock().Now(), std::move(frames));
}

bool FourScreensChild::AllMoving(const std::vector<int>& frames) const {
  if (!stage) return true;
  return frames.size() == EditorRig::screenCount && std::ranges::all_of(frames, [](int frame) { return frame > 0; });
}

void FourScreensChild::OnInput() {
  std::array<char, 256> bytes{};
  const ssize_t count = ::read(STDIN_FILENO, bytes.data(), bytes.size());
  const std::string text = count > 0 ? std::string(bytes.data(), static_cast<std::size_t>(count)) : std::string();
  if (text.find(scriptLine) != std::string::npos) {
    RunScript();
    return;
  }
  // A closed input means the measuring side is gone: finish all the same.
  if (count > 0 && text.find(quitLine) == std::string::npos) return;
  Finish();
}

void FourScreensChild::RunScript() {
  for (const LockstepScript::Step& step : LockstepScript::Steps()) {
    QTimer::singleShot(static_cast<int>(step.atSeconds * 1000), Qt::PreciseTimer, &input, [this, step] { Take(step); });
  }
  QTimer::singleShot(static_cast<int>(LockstepScript::LengthSeconds() * 1000), Qt::PreciseTimer, &input,
                     [] { Say(scriptedLine); });
}

void FourScreensChild::Take(const LockstepScript::Step& step) {
  log.AddCue(rig.Clock().Now(), step);
  switch (step.kind) {
    case LockstepScript::Kind::Seek: rig.SeekAll(step.value * 1000); return;
    case LockstepScript::Kind::SpeedUp:
    case LockstepScript::Kind::SpeedDown: rig.SetRateAll(static_cast<float>(step.value)); return;
    case LockstepScript::Kind::Pause: rig.Pause(); return;
    case LockstepScript::Kind::Resume: rig.Play(); return;
  }
}

void FourScreensChild::Finish() {
  input.setEnabled(false);
  if (stage) log.Save(logPath);
  Say(std::string(resultWord) + " " + std::to_string(drawn) + " " + std::to_string(timeSpreadMs.Max()) + " " +
      std::to_string(timeSpreadMs.Median()));
  QCoreApplication::quit();
}

}  // namespace marvisto::bench
