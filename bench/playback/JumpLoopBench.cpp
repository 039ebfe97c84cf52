/*
 * Plays one course of leaps on both players, turns the frames each showed into timing figures and
 * writes them side by side as table rows. PlayOurs and PlayMpv return the shown frames with their
 * wall times and the moments leaps were asked for; Analyse pairs the leaps found there with the
 * planned ones by order alone, and Run pools the results over the rounds. The course constants
 * feed the document, mpv's options and the analysis alike, so changing one moves all three
 * together. Only our side is judged; mpv's figures stand beside it for comparison.
 */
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

// A mark's time and where it sends playback, both on frame boundaries that are exact in binary
// (halves of a second), so that a float time never lands a hair past its frame.
struct Leap {
  float from;
  float to;

  int FromFrame() const;
};

constexpr double fps = 30;
constexpr double frameMs = 1000 / fps;

// Rounds rather than truncates, so that a product slightly short of a whole number still gives the
// right frame: 1.5 s is frame 45.
int Leap::FromFrame() const { return static_cast<int>(std::lround(from * fps)); }

// Every target lies half a second past a keyframe, so each lands after decoding the same frames.
constexpr std::array<Leap, 5> jumps{{{1.5F, 4.5F}, {5.5F, 8.5F}, {9.5F, 12.5F}, {13.5F, 16.5F}, {17.5F, 20.5F}}};
// Leads backwards, from the loop's end to its start, so here from is the later time.
constexpr Leap loop{24.0F, 22.5F};
// Counts the returns to the start, so the stretch itself is seen once more than this.
constexpr int loopRepeats = 5;
constexpr float courseEndSeconds = 25;
constexpr float videoSeconds = 70;
// Playing steps by one frame, by a few when frames are dropped; anything else is a leap.
constexpr int largestPlayingStep = 10;
constexpr double readySeconds = 30;
// Undisturbed, the course takes about 17.5 s: 9 s up to the loop's end, five repeats of 1.5 s and
// one last second.
constexpr double courseSeconds = 90;
// A frame up for its full period spans two pictures at 60 a second; a cut-short one, one.
constexpr double fullPeriodMs = 0.75 * frameMs;
// mpv's picture as true-colour text: 64 cells across, rows as the aspect needs; the top row is
// all frame code.
const QStringList terminalPicture{"--vo=tct", "--vo-tct-algo=plain", "--vo-tct-width=64", "--vo-tct-height=36",
                                  "--msg-level=all=no"};

// Each leap adds at most one sample to each series. Landing and past-mark values are signed: below
// zero means short of the planned frame.
struct LeapFigures {
  void Pool(const LeapFigures& other);

  Samples landingMs;
  Samples turnaroundMs;
  Samples pastMarkMs;
  Samples sinceAskedMs;
  // How long frames stayed up: the one before the last before the leap, the last, the landing frame.
  Samples beforeLastHeldMs;
  Samples landingHeldMs;
};

struct CourseFigures {
  void Pool(const CourseFigures& other) {
    jumps.Pool(other.jumps);
    loops.Pool(other.loops);
    turns += other.turns;
  }

  LeapFigures jumps;
  LeapFigures loops;
  // Counts all leaps found, even those beyond the plan that gave no samples, so that
  // NoteMissedLeaps can compare.
  std::size_t turns = 0;
};

// Pools the single samples rather than medians, so each leap weighs the same whichever round it
// came from.
void LeapFigures::Pool(const LeapFigures& other) {
  landingMs.Add(other.landingMs);
  turnaroundMs.Add(other.turnaroundMs);
  pastMarkMs.Add(other.pastMarkMs);
  sinceAskedMs.Add(other.sinceAskedMs);
  beforeLastHeldMs.Add(other.beforeLastHeldMs);
  landingHeldMs.Add(other.landingHeldMs);
}

// Ten leaps in the order they are played, which is the order Analyse pairs them in.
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
  // Stops at the shorter list: surplus turns have no plan to be held against, and missed leaps
  // have no frames. One missed leap shifts every later pair by one.
  for (std::size_t k = 0; k < std::min(turns.size(), planned.size()); ++k) {
    const ShownFrames::Turn& turn = turns[k];
    LeapFigures& kind = k < jumps.size() ? figures.jumps : figures.loops;
    // For the first jump, landing on frame 135 is 4500 ms and an error of 0; frame 136 gives 33.3
    // ms.
    kind.landingMs.Add(MediaMs(turn.firstAfter.number) - planned[k].to * 1000.0);
    kind.turnaroundMs.Add((turn.firstAfter.wallSeconds - turn.lastBefore.wallSeconds) * 1000.0);
    // The first jump is due at frame 45: a last frame of 46 gives 33.3 ms, one of 44 gives -33.3.
    kind.pastMarkMs.Add(MediaMs(turn.lastBefore.number) - MediaMs(planned[k].FromFrame()));
    // The turn's index is that of the landing frame, so two back is the frame before the last one,
    // and the check keeps the subtraction from wrapping around. An unknown hold counts as 0 and so
    // fails the full-period test, whereas an unknown landing hold is left out.
    if (turn.index >= 2) kind.beforeLastHeldMs.Add(shown.HeldMs(turn.index - 2).value_or(0));
    if (const auto held = shown.HeldMs(turn.index)) kind.landingHeldMs.Add(*held);
    // mpv's list holds only the seeks for the five jumps, so its loops add nothing here.
    if (k < askedSeconds.size()) kind.sinceAskedMs.Add((turn.firstAfter.wallSeconds - askedSeconds[k]) * 1000.0);
  }
  return figures;
}

std::shared_ptr<Cuevane> Course(const std::string& video) {
  auto document = std::make_shared<Cuevane>();
  document->AddCollection(video);
  // The collection just added is the last one, so its duration is set through back().
  document->markCollections.back().DurationSec = videoSeconds;
  for (const Leap& jump : jumps) document->AddMarkAt(video, MarkType::Jump, jump.from, jump.to, videoSeconds);
  document->AddMarkAt(video, MarkType::Loop, loop.from, loop.to, videoSeconds, loopRepeats);
  return document;
}

bool PastCourseEnd(const ShownFrames& shown) {
  // The end is frame 750, which the loop cannot reach early, as it turns back at frame 720.
  return !shown.Frames().empty() && shown.Frames().back().number >= courseEndSeconds * fps;
}

std::string MedianAndWorst(const Samples& samples) {
  return FigureTable::Number(samples.Median()) + " / " + FigureTable::Number(samples.Max());
}

std::string Worst(const Samples& samples) { return FigureTable::Number(samples.Extreme()); }

std::string MedianAndWorstIfAny(const Samples& samples) { return samples.Empty() ? "-" : MedianAndWorst(samples); }

// Early and late landings count alike, hence the absolute value. The extra 0.01 ms absorbs
// rounding, so a landing exactly one frame off still passes.
bool LandsWithinAFrame(const Samples& samples) { return std::abs(samples.Extreme()) <= frameMs + 0.01; }

std::string MedianAndLeast(const Samples& samples) {
  if (samples.Empty()) return "-";
  return FigureTable::Number(samples.Median()) + " / " + FigureTable::Number(samples.Min());
}

// A single short frame in one leap fails the whole kind. The limit is 25 ms, between one picture
// at 60 a second (16.7 ms) and two (33.3 ms).
bool HeldFullPeriods(const LeapFigures& figures) {
  return !figures.turnaroundMs.Empty() && figures.beforeLastHeldMs.Min() >= fullPeriodMs &&
         figures.turnaroundMs.Min() >= fullPeriodMs && figures.landingHeldMs.Min() >= fullPeriodMs;
}

// A cut even one frame early or late is 33.3 ms off, so the 0.01 ms only absorbs rounding. Having
// no samples counts as a failure.
bool CutsOnTheMark(const Samples& pastMarkMs) {
  return !pastMarkMs.Empty() && pastMarkMs.Min() > -0.01 && pastMarkMs.Max() < 0.01;
}

void AddHeldRows(FigureTable& table, const std::string& kind, const LeapFigures& ours, const LeapFigures& mpv) {
  const std::string target = ">= " + FigureTable::Number(fullPeriodMs) + " least (full " + FigureTable::Number(frameMs) + ")";
  table.Add({kind + ": the frame before the last one, shown for, median / least (ms)", MedianAndLeast(ours.beforeLastHeldMs),
             MedianAndLeast(mpv.beforeLastHeldMs), target, FigureTable::Verdict::Info});
  table.Add({kind + ": the last frame before the leap, shown for (the turnaround), median / least (ms)",
             MedianAndLeast(ours.turnaroundMs), MedianAndLeast(mpv.turnaroundMs), target, FigureTable::Verdict::Info});
  // This row carries the verdict for all three holds, which is why the two above are informative
  // only.
  table.Add({kind + ": the landing frame, shown for, median / least (ms)", MedianAndLeast(ours.landingHeldMs),
             MedianAndLeast(mpv.landingHeldMs), target, FigureTable::Check(HeldFullPeriods(ours))});
}

void AddRows(FigureTable& table, const CourseFigures& ours, const CourseFigures& mpv) {
  table.Add({"Jump: landing error, worst (ms) [mpv: exact seek sent on its socket]", Worst(ours.jumps.landingMs),
             Worst(mpv.jumps.landingMs), "within +-" + FigureTable::Number(frameMs),
             FigureTable::Check(LandsWithinAFrame(ours.jumps.landingMs))});
  table.Add({"Jump: last frame shown before it, past the mark's frame, median / worst (ms)",
             MedianAndWorst(ours.jumps.pastMarkMs), MedianAndWorst(mpv.jumps.pastMarkMs), "0 (the mark's frame)",
             FigureTable::Check(CutsOnTheMark(ours.jumps.pastMarkMs))});
  AddHeldRows(table, "Jump", ours.jumps, mpv.jumps);
  table.Add({"Jump: from the mark firing (mpv: the seek sent) to the target shown, median / worst (ms)",
             MedianAndWorstIfAny(ours.jumps.sinceAskedMs), MedianAndWorstIfAny(mpv.jumps.sinceAskedMs), "",
             FigureTable::Verdict::Info});
  table.Add({"Loop: landing error, worst (ms) [mpv: its A-B loop]", Worst(ours.loops.landingMs),
             Worst(mpv.loops.landingMs), "within +-" + FigureTable::Number(frameMs),
             FigureTable::Check(LandsWithinAFrame(ours.loops.landingMs))});
  table.Add({"Loop: last frame shown before it, past the loop end's frame, median / worst (ms)",
             MedianAndWorst(ours.loops.pastMarkMs), MedianAndWorst(mpv.loops.pastMarkMs), "0 (the mark's frame)",
             FigureTable::Check(CutsOnTheMark(ours.loops.pastMarkMs))});
  AddHeldRows(table, "Loop", ours.loops, mpv.loops);
  // mpv gets a dash because it loops by itself, so there is no moment of asking to measure from.
  table.Add({"Loop: from the mark firing to the loop's start shown, median / worst (ms)",
             MedianAndWorstIfAny(ours.loops.sinceAskedMs), "-", "", FigureTable::Verdict::Info});
}

void NoteMissedLeaps(FigureTable& table, const std::string& who, const CourseFigures& figures, int rounds) {
  // Two rounds plan 20 leaps. With another count, samples may have been paired with the wrong
  // leap, which the note tells the reader.
  const std::size_t planned = PlannedLeaps().size() * static_cast<std::size_t>(rounds);
  if (figures.turns == planned) return;
  table.Note(who + " left the course " + std::to_string(figures.turns) + " times where " + std::to_string(planned) +
             " leaps were planned; leaps were matched in order.");
}

}  // namespace

double JumpLoopBench::Run(FigureTable& table, int rounds) const {
  CourseFigures ours;
  CourseFigures mpv;
  for (int round = 0; round < rounds; ++round) {
    // The sides swap places each round, so that an effect of going first or second does not fall
    // on one side alone.
    const bool oursFirst = round % 2 == 0;
    if (!oursFirst) {
      const PlayedCourse mpvPlayed = PlayMpv();
      mpv.Pool(Analyse(mpvPlayed.shown, mpvPlayed.askedSeconds));
    }
    const PlayedCourse oursPlayed = PlayOurs();
    ours.Pool(Analyse(oursPlayed.shown, oursPlayed.askedSeconds));
    if (oursFirst) {
      const PlayedCourse mpvPlayed = PlayMpv();
      mpv.Pool(Analyse(mpvPlayed.shown, mpvPlayed.askedSeconds));
    }
  }
  AddRows(table, ours, mpv);
  if (rounds > 1) table.Note("Pooled over " + std::to_string(rounds) + " rounds of the course on each side.");
  NoteMissedLeaps(table, "Our player", ours, rounds);
  NoteMissedLeaps(table, "mpv", mpv, rounds);
  return ours.jumps.sinceAskedMs.Max();
}

JumpLoopBench::PlayedCourse JumpLoopBench::PlayOurs() const {
  EditorRig rig({.layout = ScreenLayout::One});
  PlayedCourse played;
  ShownFrames& shown = played.shown;
  // Both listeners are in place before the load, so the first frames are recorded too. Both read
  // the rig's clock, which is what lets Analyse subtract one time from the other.
  rig.onFrameDrawn.AddListener([&rig, &shown](const QImage& picture) {
    const std::vector<int> numbers = rig.FrameNumbers(picture);
    if (!numbers.empty()) shown.Show(rig.Clock().Now(), numbers.front());
  });
  rig.Marks().onMarkFired.AddListener(
      [&rig, &played](MarkType type, float, const std::optional<std::vector<float>>&, const std::optional<std::string>&) {
        // Other mark types must stay out, since the k-th entry is matched with the k-th leap.
        if (type == MarkType::Jump || type == MarkType::Loop) played.askedSeconds.push_back(rig.Clock().Now());
      });
  rig.Load(Course(video), {video});
  if (!EventWait::Until([&rig] { return rig.Ready(); }, readySeconds)) {
    throw std::runtime_error("our player never showed the video");
  }
  rig.Play();
  // Running out of time is no error here: the frames seen so far are returned, and the leaps not
  // reached lower the count of turns.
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
    if (nextJump >= jumps.size() || number < jumps[nextJump].FromFrame()) return;
    ipc.Command({"seek", QString::number(jumps[nextJump].to), "absolute+exact"});
    played.askedSeconds.push_back(clock.Now());
    // Moves on as soon as a seek is sent, so frames still arriving past the mark do not send it
    // again: after frame 45 the next seek waits for frame 165.
    ++nextJump;
  });
  // Declared after the reader and the socket, so it is destroyed before them and its callback
  // cannot outlive what it uses.
  MpvProcess mpv(clock, [&reader](std::string_view bytes, double wallSeconds) { reader.Feed(bytes, wallSeconds); });
  const QString socket = MpvIpc::SocketPath();
  // mpv wants the loop as start A and end B, so the leap's ends swap roles: A is 22.5 and B is 24.
  // The end option stops playback at 25 s, which the last wait below depends on.
  mpv.Start(terminalPicture + QStringList{"--input-ipc-server=" + socket, "--ab-loop-a=" + QString::number(loop.to),
                                          "--ab-loop-b=" + QString::number(loop.from),
                                          "--ab-loop-count=" + QString::number(loopRepeats),
                                          "--end=" + QString::number(courseEndSeconds), QString::fromStdString(video)});
  // The socket opens only some time after the process starts, so connecting is tried until it
  // succeeds.
  if (!EventWait::Until([&] { return ipc.Connect(socket); }, readySeconds)) {
    throw std::runtime_error("mpv's input socket never opened");
  }
  EventWait::Until([&mpv] { return !mpv.Running(); }, courseSeconds);
  return played;
}

}  // namespace marvisto::bench
