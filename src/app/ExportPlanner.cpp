/*
 * Plays a presentation in simulated time and turns each step into a description of one output
 * frame. The constructor connects the timeline to the stage composition, loads the first video and
 * starts playback; each call to Next then advances the timeline by one step and gathers the
 * pictures, annotation and sound of that moment. CountFrames makes the same walk on a separate
 * scene without describing anything, so its loop and Next must agree on when playback ends and
 * where the limit cuts.
 */
#include "app/ExportPlanner.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "model/Cuevane.h"
#include "model/CuevaneReader.h"
#include "model/CuevaneWriter.h"
#include "platform/ui/StageDrawItem.h"

namespace marvisto {
namespace {

// A started frame counts as a whole one: 2.5 s at 30 fps gives 75 frames, 2.51 s gives 75.3 and so
// 76. The small subtraction keeps a product that rounding pushed just above 75 from becoming 76.
std::int64_t FrameLimit(int fps, double limitSeconds) {
  return static_cast<std::int64_t>(std::ceil(limitSeconds * fps - 1e-9));
}

}  // namespace

ExportPlanner::ExportPlanner(std::shared_ptr<Cuevane> document, std::vector<TimelineScene::Video> videos,
                             ScreenLayout layout, QSize size, int fps, double limitSeconds)
    : timeline(std::move(document), std::move(videos), fps, layout),
      annotation(size),
      size(size),
      frameLimit(FrameLimit(fps, limitSeconds)) {
  // The composition is given addresses of parts of the timeline. The timeline is declared before
  // it in the class, so it is built first and destroyed last.
  composition.SetRoot(&timeline.VisibleArea());
  for (int screen = 0; screen < timeline.ScreenCount(); ++screen) composition.AddDisplay(&timeline.Display(screen));
  if (!timeline.LoadVideo()) throw std::runtime_error("the first video did not become ready");
  timeline.Play();
}

// The counting scene hooks its listeners onto the marks it plays and dies first: it plays a copy, so
// the export's own scene never calls into a scene that is gone.
std::int64_t ExportPlanner::CountFrames(const Cuevane& document, std::vector<TimelineScene::Video> videos,
                                        ScreenLayout layout, int fps, double limitSeconds) {
  TimelineScene timeline(CuevaneReader::Parse(CuevaneWriter::Write(document, false)), std::move(videos), fps, layout);
  if (!timeline.LoadVideo()) throw std::runtime_error("the first video did not become ready");
  timeline.Play();
  const std::int64_t limit = FrameLimit(fps, limitSeconds);
  // The frame at play time 0, then one per step until the step that ends playback.
  std::int64_t frames = 1;
  // If the third step ends playback, the frames are time 0 and the two steps before it, so 3 is
  // returned. The limit is tested before stepping, so a limit of 1 returns 1 without a step.
  for (;; ++frames) {
    if (frames >= limit) return limit;
    timeline.StepFrame();
    if (timeline.Ended()) return frames;
  }
}

std::optional<ExportFrame> ExportPlanner::Next() {
  if (ended || index >= frameLimit) return std::nullopt;
  // The first frame shows play time 0, so the timeline is not moved for it.
  if (index > 0) {
    timeline.StepFrame();
    if (timeline.Ended()) {
      // Remembered so that later calls return nothing without stepping a finished timeline again.
      // The step that ends playback yields no frame.
      ended = true;
      return std::nullopt;
    }
  }
  // Describe reads the index, so it is raised afterwards.
  ExportFrame frame = Describe();
  ++index;
  return frame;
}

ExportFrame ExportPlanner::Describe() {
  ExportFrame frame;
  frame.index = index;
  for (const StageDrawItem& item : composition.Compose(QSizeF(size))) {
    const int screen = ScreenOf(item.player);
    // A stage item whose player belongs to none of the timeline's screens is left out of the
    // frame.
    if (screen < 0) continue;
    frame.pictures.push_back({.screen = screen,
                              .mediaMs = timeline.PlayerOf(screen).CurrentTimeMs(),
                              .target = item.target,
                              .source = item.source,
                              .displaySize = item.displaySize,
                              .mirrored = item.mirrored,
                              .alpha = item.alpha});
  }
  const AnnotationDisplay& shown = timeline.Controller().GetAnnotationDisplay();
  if (shown.IsShown()) frame.annotation = annotation.Picture(shown.Text());
  const SimulatedPlayer& first = timeline.Player();
  frame.soundMs = first.CurrentTimeMs();
  frame.soundRate = first.PlaybackRate();
  // A player in the middle of a seek counts as silent even while it is set to play.
  frame.soundPlaying = first.IsPlaying() && !first.IsSeeking();
  frame.soundVolume = first.Volume();
  return frame;
}

// Matches by address, not by content, and gives -1 when no screen has this player.
int ExportPlanner::ScreenOf(const MediaPlayer* player) const {
  for (int screen = 0; screen < timeline.ScreenCount(); ++screen) {
    if (&timeline.PlayerOf(screen) == player) return screen;
  }
  return -1;
}

}  // namespace marvisto
