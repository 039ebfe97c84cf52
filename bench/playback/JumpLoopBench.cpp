#include "JumpLoopBench.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "EditorRig.h"
#include "EventWait.h"
#include "MpvIpc.h"
#include "MpvProcess.h"
#include "Samples.h"
#include "TctFrameReader.h"
#include "marks/CuevaneController.h"
#include "model/Cuevane.h"
#include "support/TestMedia.h"

namespace marvisto::bench {
namespace {

// A mark's time and where it sends playback.
struct Leap {
  float from;
  float to;
};

constexpr double fps = 30;
constexpr double frameMs = 1000 / fps;
// Every target lies half a second past a keyframe, so each lands after decoding the same frames.
constexpr std::array<Leap, 5> jumps{{{1.6F, 4.5F}, {5.6F, 8.5F}, {9.6F, 12.5F}, {13.6F, 16.5F}, {17.6F, 20.5F}}};
constexpr Leap loop{24.0F, 22.5F};
constexpr int loopRepeats = 5;
constexpr float courseEndSeconds = 25;
constexpr float videoSeconds = 70;
// Playing steps by one frame, by a few when frames are dropped; anything else is a leap.
constexpr int largestPlayingStep = 10;
constexpr double readySeconds = 30;
constexpr double courseSeconds = 90;
constexpr double turnaroundTargetMs = 2 * frameMs;
// mpv's picture as true-colour text: 64 cells across, rows as the aspect needs; the top row is
// all frame code.
const QStringList terminalPicture{"--vo=tct", "--vo-tct-algo=plain", "--vo-tct-width=64", "--vo-tct-height=36",
                                  "--msg-level=all=no"};

struct LeapFigures {
  Samples landingMs;
  Samples turnaroundMs;
  Samples pastMarkMs;
  Samples sinceAskedMs;
};

struct CourseFigures {
  LeapFigures jumps;
  LeapFigures loops;
  std::size_t turns = 0;
};

std::vector<Leap> PlannedLeaps() {
  std::vector<Leap> leaps(jumps.begin(), jumps.end());
  for (int i = 0; i < loopRepeats; ++i) leaps.push_back(loop);
  return leaps;
}

double MediaMs(int frame) { return frame * frameMs; }

// The k-th leap away from the course is taken as the k-th planned one, and as the k-th asked for.
CourseFigures Analyse(const ShownFrames& shown, const std::vector<double>& askedSeconds) {
  const std::vector<ShownFrames::Turn> turns = shown.Turns(largestPlayingStep);
  const std::vector<Leap> planned = PlannedLeaps();
  CourseFigures figures;
  figures.turns = turns.size();
  for (std::size_t k = 0; k < std::min(turns.size(), planned.size()); ++k) {
    const ShownFrames::Turn& turn = turns[k];
    LeapFigures& kind = k < jumps.size() ? figures.jumps : figures.loops;
    kind.landingMs.Add(MediaMs(turn.firstAfter.number) - planned[k].to * 1000.0);
    kind.turnaroundMs.Add((turn.firstAfter.wallSeconds - turn.lastBefore.wallSeconds) * 1000.0);
    kind.pastMarkMs.Add(MediaMs(turn.lastBefore.number) - planned[k].from * 1000.0);
    if (k < askedSeconds.size()) kind.sinceAskedMs.Add((turn.firstAfter.wallSeconds - askedSeconds[k]) * 1000.0);
  }
  return figures;
}

std::shared_ptr<Cuevane> Course(const std::string& video) {
  auto document = std::make_shared<Cuevane>();
  document->AddCollection(video);
  document->markCollections.back().DurationSec = videoSeconds;
  for (const Leap& jump : jumps) document->AddMarkAt(video, MarkType::Jump, jump.from, jump.to, videoSeconds);
  document->AddMarkAt(video, MarkType::Loop, loop.from, loop.to, videoSeconds, loopRepeats);
  return document;
}

bool PastCourseEnd(const ShownFrames& shown) {
  return !shown.Frames().empty() && shown.Frames().back().number >= courseEndSeconds * fps;
}

std::string MedianAndWorst(const Samples& samples) {
  return FigureTable::Number(samples.Median()) + " / " + FigureTable::Number(samples.Max());
}

std::string Worst(const Samples& samples) { return FigureTable::Number(samples.Extreme()); }

std::string MedianAndWorstIfAny(const Samples& samples) { return samples.Empty() ? "-" : MedianAndWorst(samples); }

bool LandsWithinAFrame(const Samples& samples) { return std::abs(samples.Extreme()) <= frameMs + 0.01; }

bool TurnsInTime(const Samples& ours, const Samples& mpvLoop) {
  return !ours.Empty() && ours.Max() <= turnaroundTargetMs + 0.01 && ours.Median() <= mpvLoop.Median();
}

void AddRows(FigureTable& table, const CourseFigures& ours, const CourseFigures& mpv) {
  const std::string turnaroundTarget =
      "<= " + FigureTable::Number(turnaroundTargetMs) + " worst, median <= mpv A-B loop's (" +
      FigureTable::Number(mpv.loops.turnaroundMs.Median()) + ")";
  table.Add({"Jump: landing error, worst (ms) [mpv: exact seek sent on its socket]", Worst(ours.jumps.landingMs),
             Worst(mpv.jumps.landingMs), "within +-" + FigureTable::Number(frameMs),
             FigureTable::Check(LandsWithinAFrame(ours.jumps.landingMs))});
  table.Add({"Jump: turnaround, median / worst (ms) [mpv: exact seek]", MedianAndWorst(ours.jumps.turnaroundMs),
             MedianAndWorst(mpv.jumps.turnaroundMs), turnaroundTarget,
             FigureTable::Check(TurnsInTime(ours.jumps.turnaroundMs, mpv.loops.turnaroundMs))});
  table.Add({"Jump: shown past the mark, median / worst (ms)", MedianAndWorst(ours.jumps.pastMarkMs),
             MedianAndWorst(mpv.jumps.pastMarkMs), "", FigureTable::Verdict::Info});
  table.Add({"Jump: from the mark firing (mpv: the seek sent) to the target shown, median / worst (ms)",
             MedianAndWorstIfAny(ours.jumps.sinceAskedMs), MedianAndWorstIfAny(mpv.jumps.sinceAskedMs), "",
             FigureTable::Verdict::Info});
  table.Add({"Loop: landing error, worst (ms) [mpv: its A-B loop]", Worst(ours.loops.landingMs),
             Worst(mpv.loops.landingMs), "within +-" + FigureTable::Number(frameMs),
             FigureTable::Check(LandsWithinAFrame(ours.loops.landingMs))});
  table.Add({"Loop: turnaround, median / worst (ms) [mpv: A-B loop]", MedianAndWorst(ours.loops.turnaroundMs),
             MedianAndWorst(mpv.loops.turnaroundMs), turnaroundTarget,
             FigureTable::Check(TurnsInTime(ours.loops.turnaroundMs, mpv.loops.turnaroundMs))});
  table.Add({"Loop: shown past the loop's end, median / worst (ms)", MedianAndWorst(ours.loops.pastMarkMs),
             MedianAndWorst(mpv.loops.pastMarkMs), "", FigureTable::Verdict::Info});
  table.Add({"Loop: from the mark firing to the loop's start shown, median / worst (ms)",
             MedianAndWorstIfAny(ours.loops.sinceAskedMs), "-", "", FigureTable::Verdict::Info});
}

void NoteMissedLeaps(FigureTable& table, const std::string& who, const CourseFigures& figures) {
  const std::size_t planned = PlannedLeaps().size();
  if (figures.turns == planned) return;
  table.Note(who + " left the course " + std::to_string(figures.turns) + " times where " + std::to_string(planned) +
             " leaps were planned; leaps were matched in order.");
}

}  // namespace

void JumpLoopBench::Run(FigureTable& table) const {
  const PlayedCourse oursPlayed = PlayOurs();
  const CourseFigures ours = Analyse(oursPlayed.shown, oursPlayed.askedSeconds);
  const PlayedCourse mpvPlayed = PlayMpv();
  const CourseFigures mpv = Analyse(mpvPlayed.shown, mpvPlayed.askedSeconds);
  AddRows(table, ours, mpv);
  NoteMissedLeaps(table, "Our player", ours);
  NoteMissedLeaps(table, "mpv", mpv);
}

JumpLoopBench::PlayedCourse JumpLoopBench::PlayOurs() const {
  EditorRig rig({.layout = ScreenLayout::One});
  PlayedCourse played;
  ShownFrames& shown = played.shown;
  rig.onFrameDrawn.AddListener([&rig, &shown](const QImage& picture) {
    const std::vector<int> numbers = rig.FrameNumbers(picture);
    if (!numbers.empty()) shown.Show(rig.Clock().Now(), numbers.front());
  });
  rig.Marks().onMarkFired.AddListener(
      [&rig, &played](MarkType type, float, const std::optional<std::vector<float>>&, const std::optional<std::string>&) {
        if (type == MarkType::Jump || type == MarkType::Loop) played.askedSeconds.push_back(rig.Clock().Now());
      });
  rig.Load(Course(video), {video});
  if (!EventWait::Until([&rig] { return rig.Ready(); }, readySeconds)) {
    throw std::runtime_error("our player never showed the video");
  }
  rig.Play();
  EventWait::Until([&shown] { return PastCourseEnd(shown); }, courseSeconds);
  return played;
}

JumpLoopBench::PlayedCourse JumpLoopBench::PlayMpv() const {
  const engine::RealClock clock;
  PlayedCourse played;
  ShownFrames& shown = played.shown;
  MpvIpc ipc;
  std::size_t nextJump = 0;
  // The seek goes out as soon as the frame at the mark is shown: the soonest a viewer of mpv could ask.
  TctFrameReader reader([&](double wallSeconds, const QImage& frame) {
    const int number = TestMedia::FrameNumberOf(frame);
    shown.Show(wallSeconds, number);
    if (nextJump >= jumps.size() || number < jumps[nextJump].from * fps) return;
    ipc.Command({"seek", QString::number(jumps[nextJump].to), "absolute+exact"});
    played.askedSeconds.push_back(clock.Now());
    ++nextJump;
  });
  MpvProcess mpv(clock, [&reader](std::string_view bytes, double wallSeconds) { reader.Feed(bytes, wallSeconds); });
  const QString socket = MpvIpc::SocketPath();
  mpv.Start(terminalPicture + QStringList{"--input-ipc-server=" + socket, "--ab-loop-a=" + QString::number(loop.to),
                                          "--ab-loop-b=" + QString::number(loop.from),
                                          "--ab-loop-count=" + QString::number(loopRepeats),
                                          "--end=" + QString::number(courseEndSeconds), QString::fromStdString(video)});
  if (!EventWait::Until([&] { return ipc.Connect(socket); }, readySeconds)) {
    throw std::runtime_error("mpv's input socket never opened");
  }
  EventWait::Until([&mpv] { return !mpv.Running(); }, courseSeconds);
  return played;
}

}  // namespace marvisto::bench
