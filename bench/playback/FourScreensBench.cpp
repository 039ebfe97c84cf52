/*
 * Plays four videos together in our own player and in four mpv processes, and writes the
 * comparison into a FigureTable. Our side is a child started from this same executable, driven by
 * lines on its standard input and read through its standard output. Measure samples the processes
 * of either side at both ends of a window, once the playing line has been seen. Run,
 * RunThroughOpenGl and RunLockstep choose modes and rounds, and the row methods turn the results
 * into figures. A side that never starts playing ends the run with an exception.
 */
#include "FourScreensBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "EventWait.h"
#include "FourScreensChild.h"
#include "LockstepFigures.h"
#include "MpvLockstepRun.h"
#include "MpvProcess.h"
#include "platform/engine/RealClock.h"

namespace marvisto::bench {
namespace {

constexpr int screenCount = 4;
constexpr double startSeconds = 60;
// Start-up work (opening, first frames) stays out of the window.
constexpr double warmUpSeconds = 1;
constexpr double picturedSeconds = 60;
constexpr double headlessSeconds = 20;
// Serves twice: as slack on top of the script's own length, and as the limit for the child's
// result line.
constexpr double resultSeconds = 20;
// mpv's steady stretch before its script; ours is the CPU window.
constexpr double mpvSteadySeconds = 10;
// Used for CPU and resident memory: against 100 for mpv, 130 still passes and 131 does not.
constexpr double targetRatio = 1.3;
// Four screens through OpenGL are held to no more than mpv's own.
constexpr double glTargetRatio = 1.0;
const QStringList x11Picture{"--vo=x11"};
// mpv's GL output refuses a software renderer unless allowed; this mpv has GL on X11 through EGL only.
const QStringList glPicture{"--vo=gpu", "--gpu-context=x11egl", "--gpu-sw"};
const QStringList noPicture{"--vo=null"};
// Silences mpv except for the message it prints on starting to play. That message is the line our
// child prints too, so both sides are awaited by the same search.
const QStringList playingMessage{"--msg-level=all=no,term-msg=info",
                                 "--term-playing-msg=" + QString(FourScreensChild::playingLine)};

// Each window 640x360 at its own place in a 1280x720 grid, as our screens are on the stage.
std::vector<QStringList> GridPlacements() {
  return {{"--geometry=640x360+0+0"}, {"--geometry=640x360+640+0"}, {"--geometry=640x360+0+360"},
          {"--geometry=640x360+640+360"}};
}

// One process that cannot be read voids the whole sum, since a total over three players would pass
// for a low figure.
std::optional<ProcessUsage> SumOf(const std::vector<qint64>& pids) {
  ProcessUsage sum;
  for (const qint64 pid : pids) {
    const auto usage = ProcessUsage::Of(static_cast<pid_t>(pid));
    if (!usage) return std::nullopt;
    sum += *usage;
  }
  return sum;
}

ProcessUsage Required(const std::optional<ProcessUsage>& usage) {
  if (!usage) throw std::runtime_error("a measured process ended before its window did");
  return *usage;
}

// Gives 130 against 100 as " (1.30x)", and nothing when there is no positive figure to divide by.
std::string Ratio(double ours, double theirs) {
  return theirs > 0 ? " (" + FigureTable::Number(ours / theirs, 2) + "x)" : "";
}

// Multiplies instead of dividing, so a zero on mpv's side needs no special case.
FigureTable::Verdict WithinRatio(double ours, double theirs) {
  return FigureTable::Check(ours <= targetRatio * theirs);
}

std::string RatioTarget(double ratio) { return "<= " + FigureTable::Number(ratio, 1) + "x mpv's"; }

const std::string ratioTarget = RatioTarget(targetRatio);

}  // namespace

// The sides play one after the other, so that they do not compete for the processor while being
// measured. Without a display the lockstep and headless parts still run, and notes in the table
// stand in for the rest.
void FourScreensBench::Run(FigureTable& table, double oneScreenSeekMs) const {
  using Mode = FourScreensChild::Mode;
  const OurRun pictured = PlayOurs(Mode::Stage, picturedSeconds);
  const LockstepLog mpvShown = MpvLockstepRun(setup.videos).Play(mpvSteadySeconds);
  LockstepFigures::AddRows(table, "ours: raster stage", LockstepFigures(*pictured.shown), LockstepFigures(mpvShown),
                           oneScreenSeekMs);
  // Stays empty without a display, which AddPicturedRows shows as "not measured".
  std::optional<Window> mpvPictured;
  if (!setup.display.isEmpty()) {
    mpvPictured = PlayMpv(x11Picture, GridPlacements(), setup.display, picturedSeconds);
  } else {
    table.Note("No X display was given (MARVISTO_BENCH_DISPLAY), so mpv's pictured side was not measured.");
  }
  AddPicturedRows(table, pictured, mpvPictured);
  if (!setup.display.isEmpty()) {
    RunThroughOpenGl(table, 1);
  } else {
    table.Note("Without an X display the editor's window with its OpenGL stage was not measured either.");
  }
  const OurRun headless = PlayOurs(Mode::Null, headlessSeconds);
  // The number of placements decides how many players start, so four empty lists give four players
  // without a window position.
  const Window mpvHeadless = PlayMpv(noPicture, std::vector<QStringList>(screenCount), {}, headlessSeconds);
  AddHeadlessRows(table, headless, mpvHeadless);
}

// Each round adds one pair of runs to the figures. The display is checked before anything starts,
// because both sides draw to it.
void FourScreensBench::RunThroughOpenGl(FigureTable& table, int rounds) const {
  if (setup.display.isEmpty()) throw std::runtime_error("four screens through OpenGL need an X display");
  OpenGlRounds figures;
  for (int round = 0; round < rounds; ++round) {
    OurRun ours;
    Window mpv;
    const auto playOurs = [&] { ours = PlayOurs(FourScreensChild::Mode::Window, picturedSeconds); };
    const auto playMpv = [&] { mpv = PlayMpv(glPicture, GridPlacements(), setup.display, picturedSeconds); };
    // Taking turns at going first keeps a drift in the machine's load off one side.
    if (round % 2 == 0) {
      // Rounds 0, 2 and 4 start with ours, rounds 1 and 3 with mpv. The lambdas fill the same two
      // variables either way, so Add gets its arguments in a fixed order.
      playOurs();
      playMpv();
    } else {
      playMpv();
      playOurs();
    }
    figures.Add(ours, mpv);
  }
  AddWindowRows(table, figures);
  if (rounds > 1) {
    table.Note("Four screens through OpenGL: medians of " + std::to_string(rounds) +
               " rounds, one run of each side a round, the ratio that of each round's pair; after the ';' the range.");
  }
}

// Plays the lockstep script for both sides round after round and pools the figures before making
// rows. It needs at least one round, as our pooled figures are dereferenced afterwards.
void FourScreensBench::RunLockstep(FigureTable& table, int rounds) const {
  std::optional<LockstepFigures> ours;
  std::optional<LockstepFigures> mpv;
  const auto pool = [](std::optional<LockstepFigures>& pooled, const LockstepLog& log) {
    // The first log creates the figures and later ones are added to them, so no empty starting
    // value is needed.
    if (pooled) {
      pooled->Add(LockstepFigures(log));
    } else {
      pooled.emplace(log);
    }
  };
  for (int round = 0; round < rounds; ++round) {
    // Only Stage mode loads a lockstep log, so this dereference depends on the mode passed here.
    pool(ours, *PlayOurs(FourScreensChild::Mode::Stage, mpvSteadySeconds).shown);
    pool(mpv, MpvLockstepRun(setup.videos).Play(mpvSteadySeconds));
  }
  LockstepFigures::AddRows(table, "ours: raster stage", *ours, mpv, std::nullopt);
  table.Note("Lockstep alone: " + std::to_string(rounds) + " rounds of one run of each side (" +
             FigureTable::Number(mpvSteadySeconds, 0) + " s steady, then the script), every round's pictures and steps pooled.");
}

// Values are added as pairs from the same round, so that a ratio compares two runs made close
// together.
void FourScreensBench::OpenGlRounds::Add(const OurRun& ours, const Window& mpv) {
  cpu.Add(ours.window.CpuPercent(), mpv.CpuPercent());
  // The X server's figures go in only when both sides have them, which keeps the pairs whole. The
  // two lists therefore fill together.
  if (ours.window.displayServerCpuPercent && mpv.displayServerCpuPercent) {
    displayServerCpu.Add(*ours.window.displayServerCpuPercent, *mpv.displayServerCpuPercent);
    cpuWithDisplayServer.Add(ours.window.CpuPercent() + *ours.window.displayServerCpuPercent,
                             mpv.CpuPercent() + *mpv.displayServerCpuPercent);
  }
  rss.Add(ours.window.last.rssMiB, mpv.last.rssMiB);
  hwm.Add(ours.window.last.hwmMiB, mpv.last.hwmMiB);
  pss.Add(ours.window.last.pssMiB, mpv.last.pssMiB);
  picturesPerSecond.Add(static_cast<double>(ours.drawn) / ours.playedSeconds);
}

// Usage is sampled at the start and end of the window: CPU comes from the difference, while the
// memory rows use the last sample. The processes must live through the whole window, or Required
// throws.
FourScreensBench::Window FourScreensBench::Measure(const std::vector<qint64>& pids, double seconds) const {
  const engine::RealClock clock;
  const auto serverUsage = [this]() -> std::optional<ProcessUsage> {
    if (!setup.displayServerPid) return std::nullopt;
    return ProcessUsage::Of(static_cast<pid_t>(*setup.displayServerPid));
  };
  EventWait::For(warmUpSeconds);
  Window window;
  const double start = clock.Now();
  window.first = Required(SumOf(pids));
  const auto serverFirst = serverUsage();
  EventWait::For(seconds);
  window.last = Required(SumOf(pids));
  const auto serverLast = serverUsage();
  // Takes the time that really passed, since the event loop can return later than asked.
  window.seconds = clock.Now() - start;
  if (serverFirst && serverLast) {
    // For example, 3 s of server CPU time over a 60 s window gives 5 percent of one core.
    window.displayServerCpuPercent = (serverLast->cpuSeconds - serverFirst->cpuSeconds) / window.seconds * 100;
  }
  return window;
}

// Talks to the child in a fixed order: wait for the playing line, measure, in Stage mode ask for
// the script and wait for its end, then send the quit line and read the result. The first numbers
// on the result line become the run's figures.
FourScreensBench::OurRun FourScreensBench::PlayOurs(FourScreensChild::Mode mode, double seconds) const {
  const bool stage = mode == FourScreensChild::Mode::Stage;
  QProcess child;
  // The child's errors go straight to our own error stream and stay out of the output searched
  // below.
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // Only the window mode is pointed at the given display; the other modes keep the inherited
  // environment.
  if (mode == FourScreensChild::Mode::Window) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", setup.display);
    child.setProcessEnvironment(environment);
  }
  std::string output;
  QObject::connect(&child, &QProcess::readyReadStandardOutput, &child,
                   [&child, &output] { output += child.readAllStandardOutput().toStdString(); });
  const QString logPath =
      QDir::temp().filePath(QStringLiteral("marvisto-bench-four-screens-%1.txt").arg(QCoreApplication::applicationPid()));
  QStringList arguments{FourScreensChild::option, FourScreensChild::NameOf(mode), logPath};
  for (const std::string& video : setup.videos) arguments.append(QString::fromStdString(video));
  child.start(QCoreApplication::applicationFilePath(), arguments);
  const auto said = [&output](const std::string& word) { return output.find(word) != std::string::npos; };
  if (!EventWait::Until([&] { return said(FourScreensChild::playingLine); }, startSeconds)) {
    // The child is ended and waited for before the throw, so that it does not play on beside
    // whatever is measured next.
    child.kill();
    child.waitForFinished();
    throw std::runtime_error("our four screens never started playing");
  }
  OurRun run;
  const engine::RealClock clock;
  const double playing = clock.Now();
  run.window = Measure({child.processId()}, seconds);
  if (stage) {
    child.write(QByteArray(FourScreensChild::scriptLine) + "\n");
    // The wait is bounded, and the quit line follows whether or not the scripted line arrived.
    EventWait::Until([&] { return said(FourScreensChild::scriptedLine); }, LockstepScript::LengthSeconds() + resultSeconds);
  }
  child.write(QByteArray(FourScreensChild::quitLine) + "\n");
  // Counted from the playing line, so it spans the warm-up and a script as well as the measured
  // window. It is the divisor for pictures per second.
  run.playedSeconds = clock.Now() - playing;
  const std::string result = std::string(FourScreensChild::resultWord) + " ";
  // Output arrives in pieces, so the word alone is not enough: the newline after it shows that the
  // numbers behind it are complete.
  EventWait::Until([&] { return said(result) && output.find('\n', output.find(result)) != std::string::npos; },
                   resultSeconds);
  child.waitForFinished();
  const auto found = output.find(result);
  if (found == std::string::npos) throw std::runtime_error("our four screens gave no figures");
  std::istringstream figures(output.substr(found + result.size()));
  // The worst spread comes before the median here, while the table rows print the median first.
  figures >> run.drawn >> run.worstTimeSpreadMs >> run.medianTimeSpreadMs;
  if (stage) {
    // Loaded after the wait for the child's exit, then removed because the figures are in memory.
    run.shown = LockstepLog::Load(logPath.toStdString());
    QFile::remove(logPath);
  }
  return run;
}

// Starts one mpv process per placement, the placement's index also choosing the video. The
// processes are measured together as one sum, comparable with our single child.
FourScreensBench::Window FourScreensBench::PlayMpv(const QStringList& picture,
                                                   const std::vector<QStringList>& placements, const QString& display,
                                                   double seconds) const {
  const engine::RealClock clock;
  std::vector<std::unique_ptr<MpvProcess>> players;
  // Sized before the first player starts, because each callback appends to its own entry by index.
  std::vector<std::string> outputs(placements.size());
  for (std::size_t i = 0; i < placements.size(); ++i) {
    players.push_back(std::make_unique<MpvProcess>(
        clock, [&outputs, i](std::string_view bytes, double) { outputs[i].append(bytes); }));
    players.back()->Start(picture + playingMessage + placements[i] + QStringList{QString::fromStdString(setup.videos.at(i))},
                          display);
  }
  const auto allPlaying = [&outputs] {
    return std::ranges::all_of(outputs, [](const std::string& text) {
      return text.find(FourScreensChild::playingLine) != std::string::npos;
    });
  };
  // The window may open only once the slowest player is playing; otherwise start-up work would
  // count as playback.
  if (!EventWait::Until(allPlaying, startSeconds)) throw std::runtime_error("mpv's four players never all played");
  std::vector<qint64> pids;
  for (const auto& player : players) pids.push_back(player->Pid());
  return Measure(pids, seconds);
}

// Without mpv's window only the time spread and our own CPU are listed, and the CPU row carries no
// verdict as there is nothing to judge it against.
void FourScreensBench::AddPicturedRows(FigureTable& table, const OurRun& ours, const std::optional<Window>& mpv) const {
  table.Add({"Four screens: spread of the players' reported times, median / worst (ms)",
             FigureTable::Number(ours.medianTimeSpreadMs) + " / " + FigureTable::Number(ours.worstTimeSpreadMs), "",
             "", FigureTable::Verdict::Info});
  const std::string mpvSide = "[mpv: 4 processes, vo=x11 640x360 each]";
  if (!mpv) {
    table.Add({"Four screens playing, CPU (% of one core) " + mpvSide, FigureTable::Number(ours.window.CpuPercent()),
               "not measured", ratioTarget, FigureTable::Verdict::Info});
    return;
  }
  table.Add({"Four screens playing, CPU (% of one core) " + mpvSide,
             FigureTable::Number(ours.window.CpuPercent()) + Ratio(ours.window.CpuPercent(), mpv->CpuPercent()),
             FigureTable::Number(mpv->CpuPercent()), ratioTarget,
             WithinRatio(ours.window.CpuPercent(), mpv->CpuPercent())});
  // The server's share is kept apart from the players' and gets no verdict; a dash marks a side
  // for which it was not read.
  table.Add({"X server's CPU meanwhile (% of one core; it copies mpv's pictures to the screen)",
             ours.window.displayServerCpuPercent ? FigureTable::Number(*ours.window.displayServerCpuPercent) : "-",
             mpv->displayServerCpuPercent ? FigureTable::Number(*mpv->displayServerCpuPercent) : "-", "",
             FigureTable::Verdict::Info});
  table.Add({"Four screens playing, resident memory VmRSS (MiB)",
             FigureTable::Number(ours.window.last.rssMiB) + Ratio(ours.window.last.rssMiB, mpv->last.rssMiB),
             FigureTable::Number(mpv->last.rssMiB), ratioTarget,
             WithinRatio(ours.window.last.rssMiB, mpv->last.rssMiB)});
  table.Add({"Four screens playing, peak resident memory VmHWM (MiB)",
             FigureTable::Number(ours.window.last.hwmMiB) + Ratio(ours.window.last.hwmMiB, mpv->last.hwmMiB),
             FigureTable::Number(mpv->last.hwmMiB), ratioTarget,
             WithinRatio(ours.window.last.hwmMiB, mpv->last.hwmMiB)});
  table.Add({"Four screens playing, proportional memory Pss (MiB; shared pages split)",
             FigureTable::Number(ours.window.last.pssMiB) + Ratio(ours.window.last.pssMiB, mpv->last.pssMiB),
             FigureTable::Number(mpv->last.pssMiB), "", FigureTable::Verdict::Info});
}

// Verdicts rest on the median of the rounds' ratios, so one disturbed round among several does not
// decide them. CPU is held to 1.0 times mpv's, resident memory to 1.3.
void FourScreensBench::AddWindowRows(FigureTable& table, const OpenGlRounds& rounds) {
  const std::string sides = "[ours: OpenGL stage in the editor window; mpv: 4 processes, vo=gpu 640x360 each]";
  const std::string glTarget = RatioTarget(glTargetRatio);
  const auto verdict = [](const PairedRounds& figure, double ratio) {
    return FigureTable::Check(figure.MedianRatio() <= ratio);
  };
  table.Add({"Four screens through OpenGL, CPU (% of one core) " + sides, rounds.cpu.Ours(), rounds.cpu.Theirs(),
             glTarget, verdict(rounds.cpu, glTargetRatio)});
  // One test covers both rows, since the two lists are filled under the same condition.
  if (!rounds.displayServerCpu.Empty()) {
    table.Add({"X server's CPU meanwhile (% of one core; it shows the GL pictures both sides send)",
               rounds.displayServerCpu.Ours(), rounds.displayServerCpu.Theirs(), "", FigureTable::Verdict::Info});
    table.Add({"Four screens through OpenGL, CPU with the X server's (% of one core)",
               rounds.cpuWithDisplayServer.Ours(), rounds.cpuWithDisplayServer.Theirs(), "",
               FigureTable::Verdict::Info});
  }
  table.Add({"Four screens through OpenGL, resident memory VmRSS (MiB)", rounds.rss.Ours(), rounds.rss.Theirs(),
             ratioTarget, verdict(rounds.rss, targetRatio)});
  table.Add({"Four screens through OpenGL, peak resident memory VmHWM (MiB)", rounds.hwm.Ours(), rounds.hwm.Theirs(),
             ratioTarget, verdict(rounds.hwm, targetRatio)});
  table.Add({"Four screens through OpenGL, proportional memory Pss (MiB; shared pages split)", rounds.pss.Ours(),
             rounds.pss.Theirs(), "", FigureTable::Verdict::Info});
  table.Add({"Four screens through OpenGL, pictures shown a second [ours: the stage's frame swaps]",
             PairedRounds::Summary(rounds.picturesPerSecond), "", "", FigureTable::Verdict::Info});
}

// These rows show ratios but carry no target or verdict; they tell what playing costs when no
// picture is drawn.
void FourScreensBench::AddHeadlessRows(FigureTable& table, const OurRun& ours, const Window& mpv) const {
  table.Add({"Four players without pictures (vo=null), CPU (% of one core)",
             FigureTable::Number(ours.window.CpuPercent()) + Ratio(ours.window.CpuPercent(), mpv.CpuPercent()),
             FigureTable::Number(mpv.CpuPercent()), "", FigureTable::Verdict::Info});
  table.Add({"Four players without pictures (vo=null), VmRSS (MiB)",
             FigureTable::Number(ours.window.last.rssMiB) + Ratio(ours.window.last.rssMiB, mpv.last.rssMiB),
             FigureTable::Number(mpv.last.rssMiB), "", FigureTable::Verdict::Info});
  table.Add({"Four players without pictures: spread of the players' reported times, median / worst (ms)",
             FigureTable::Number(ours.medianTimeSpreadMs) + " / " + FigureTable::Number(ours.worstTimeSpreadMs), "",
             "", FigureTable::Verdict::Info});
}

}  // namespace marvisto::bench
