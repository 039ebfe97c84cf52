/*
 * Plays four screens in one process and reports on standard output how closely they keep together.
 * Run loads the videos, waits until the screens are ready, starts them and hands control to the Qt
 * event loop. From there drawn pictures feed OnFrame, while words arriving on standard input start
 * the timed script or end the run. Counting begins with the first picture in which all screens
 * move, and Finish ends the event loop and with it Run.
 */
#include "FourScreensChild.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "EditorRig.h"
#include "EventWait.h"
#include "WindowScreens.h"

namespace marvisto::bench {
namespace {

constexpr double readySeconds = 30;

template <class T>
T SpreadOf(const std::vector<T>& values) {
  // The values must not be empty, as minmax needs at least one. Times of 100, 104, 101 and 102 ms
  // spread by 4.
  const auto [low, high] = std::ranges::minmax(values);
  return high - low;
}

void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  // Output into a pipe is buffered in blocks, so without the flush the reader would wait for a
  // line already written.
  std::fflush(stdout);
}

std::unique_ptr<FourScreens> ScreensFor(FourScreensChild::Mode mode) {
  using Mode = FourScreensChild::Mode;
  if (mode == Mode::Window) return std::make_unique<WindowScreens>(FourScreensChild::ScreenSize());
  // The stage holds two screens each way, hence twice a screen's size: 1280x720.
  return std::make_unique<EditorRig>(EditorRig::Options{.layout = ScreenLayout::Grid,
                                                        .stage = mode == Mode::Stage,
                                                        .stageSize = FourScreensChild::ScreenSize() * 2});
}

}  // namespace

const char* FourScreensChild::NameOf(Mode mode) {
  switch (mode) {
    case Mode::Stage: return "stage";
    case Mode::Null: return "null";
    case Mode::Window: return "window";
  }
  return "null";
}

FourScreensChild::Mode FourScreensChild::ModeNamed(const std::string& name) {
  for (const Mode mode : {Mode::Stage, Mode::Window}) {
    if (name == NameOf(mode)) return mode;
  }
  return Mode::Null;
}

FourScreensChild::FourScreensChild(Mode mode, std::vector<std::string> videos, std::string logPath)
    : readBack(mode == Mode::Stage),
      videos(std::move(videos)),
      logPath(std::move(logPath)),
      screens(ScreensFor(mode)),
      input(STDIN_FILENO, QSocketNotifier::Read) {
  screens->onFrameDrawn.AddListener([this](const QImage& picture) { OnFrame(picture); });
  QObject::connect(&input, &QSocketNotifier::activated, &input, [this] { OnInput(); });
}

int FourScreensChild::Run() {
  screens->LoadGrid(videos);
  if (!EventWait::Until([this] { return screens->Ready(); }, readySeconds)) {
    std::fputs("the four screens never showed the video\n", stderr);
    return 1;
  }
  screens->Play();
  return QCoreApplication::exec();
}

void FourScreensChild::OnFrame(const QImage& picture) {
  std::vector<int> frames = readBack ? screens->FrameNumbers(picture) : std::vector<int>{};
  const std::vector<double> times = screens->PlayerTimesMs();
  if (times.size() != FourScreens::screenCount) return;
  if (!playing) {
    if (!AllMoving(frames, times) || std::ranges::any_of(times, [](double time) { return time <= 0; })) return;
    // The picture that passes these tests is itself counted below.
    playing = true;
    Say(playingLine);
  }
  ++drawn;
  timeSpreadMs.Add(SpreadOf(times));
  if (frames.size() == FourScreens::screenCount) log.AddPicture(screens->Now(), std::move(frames));
}

bool FourScreensChild::AllMoving(const std::vector<int>& frames, const std::vector<double>& times) {
  if (readBack) {
    return frames.size() == FourScreens::screenCount && std::ranges::all_of(frames, [](int frame) { return frame > 0; });
  }
  // Without pictures read back, every player's time must have gone on from the first one seen: a
  // player held paused on its first frame reports a time too.
  if (firstTimesMs.empty()) firstTimesMs = times;
  // A time equal to the first one seen is not yet moving, so one stalled player holds back the
  // start for all four.
  for (std::size_t i = 0; i < times.size(); ++i) {
    if (times[i] <= firstTimesMs[i]) return false;
  }
  return true;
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
  // All steps are timed from this one moment, so a late step does not push back those after it. A
  // step at 2.5 s becomes a 2500 ms timer.
  for (const LockstepScript::Step& step : LockstepScript::Steps()) {
    QTimer::singleShot(static_cast<int>(step.atSeconds * 1000), Qt::PreciseTimer, &input, [this, step] { Take(step); });
  }
  QTimer::singleShot(static_cast<int>(LockstepScript::LengthSeconds() * 1000), Qt::PreciseTimer, &input,
                     [] { Say(scriptedLine); });
}

void FourScreensChild::Take(const LockstepScript::Step& step) {
  // Logged before the step is carried out, so the time the call itself takes counts towards the
  // reaction.
  log.AddCue(screens->Now(), step);
  switch (step.kind) {
    case LockstepScript::Kind::Seek: screens->SeekAll(step.value * 1000); return;
    case LockstepScript::Kind::SpeedUp:
    case LockstepScript::Kind::SpeedDown: screens->SetRateAll(static_cast<float>(step.value)); return;
    case LockstepScript::Kind::Pause: screens->Pause(); return;
    case LockstepScript::Kind::Resume: screens->Play(); return;
  }
}

void FourScreensChild::Finish() {
  // A closed input stays readable, so the notifier would otherwise fire again and finish twice.
  input.setEnabled(false);
  // Saved before the result line goes out, so whoever waits for that line can then read the log.
  if (readBack) log.Save(logPath);
  Say(std::string(resultWord) + " " + std::to_string(drawn) + " " + std::to_string(timeSpreadMs.Max()) + " " +
      std::to_string(timeSpreadMs.Median()));
  QCoreApplication::quit();
}

}  // namespace marvisto::bench
