/*
 * Plays a presentation without a window and prints a text log of what happens.
 * RunTimelineCommand() loads the document, finds a duration for each video, builds a TimelineScene
 * and loads it, then hands it to a TimelinePrinter. The printer steps the scene frame by frame;
 * marks report through a listener during a step, music lines are fetched after it. Results go to
 * one stream, warnings and errors to the other, and failures travel as exceptions up to the
 * command, which turns them into exit code 1.
 */
#include "app/TimelineCommand.h"

#include <cmath>
#include <filesystem>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/CommandPresentation.h"
#include "app/MusicLengths.h"
#include "app/SecondsText.h"
#include "app/ShownScreens.h"
#include "app/TimelineMusicLines.h"
#include "app/TimelineScene.h"
#include "marks/AnnotationFormatter.h"
#include "model/Cuevane.h"
#include "model/FileNotFoundError.h"
#include "model/FloatText.h"
#include "model/TerminalText.h"
#include "platform/media/MediaDuration.h"
#include "platform/media/MediaSourceGate.h"

namespace marvisto {
namespace {

using Offsets = std::optional<std::vector<float>>;
using ExtraData = std::optional<std::string>;

// Absent offsets give the bare word "crop".
std::string CropText(const Offsets& offsets) {
  std::string text = "crop";
  for (const float offset : offsets.value_or(std::vector<float>{})) text += " " + FloatText(offset);
  return text;
}

std::string AnnotationText(const ExtraData& extraData) {
  // Only the first formatted line is printed, which keeps each mark to one line of output. It is
  // escaped because the text comes from the document.
  const std::vector<std::string> lines = AnnotationFormatter::FormatAnnotation(extraData.value_or(""));
  if (lines.empty() || lines.front().empty()) return "annotation";
  return "annotation " + TerminalEscaped(lines.front());
}

std::string EffectText(MarkType type, float value, const Offsets& offsets, const ExtraData& extraData) {
  switch (type) {
    case MarkType::Speed: return "rate " + FloatText(value);
    case MarkType::Zoom: return "zoom " + FloatText(value);
    case MarkType::CropZoom: return CropText(offsets);
    case MarkType::Jump:
    // A jump and a loop both print as a seek to their value; the mark type printed before it tells
    // them apart.
    case MarkType::Loop: return "seek " + FloatText(value);
    case MarkType::Annotation: return AnnotationText(extraData);
  }
  return {};
}

// The returned reference points into the document, which must outlive it. Without a video name the
// first collection is chosen; with one, a collection lacking a path never matches.
const MarkCollection& ChooseCollection(const Cuevane& document, const std::optional<std::string>& video) {
  if (document.markCollections.empty()) throw std::runtime_error("no mark collections");
  if (!video) return document.markCollections.front();
  for (const MarkCollection& collection : document.markCollections) {
    if (collection.FilePath == *video) return collection;
  }
  throw std::runtime_error("no mark collection for the video '" + *video + "'");
}

// A collection learns its duration when a mark is added; before that, or from a damaged file, the
// video named on the command line is measured instead.
double DurationMs(const MarkCollection& collection, const std::optional<std::string>& video) {
  // Stored seconds become milliseconds, so 12.5 gives 12500. Zero, negative, infinite and NaN
  // values all fail the test below and lead to measuring.
  const double fromFile = static_cast<double>(collection.DurationSec) * 1000.0;
  if (std::isfinite(fromFile) && fromFile > 0) return fromFile;
  const std::string path = collection.FilePath.value_or("");
  if (!video) {
    throw std::runtime_error("the duration of '" + path + "' is unknown; name its file with --video to measure it");
  }
  // Measured from the root, so a player reads even "av://..." in the current folder as a file.
  const std::string file = MediaSourceGate::IsWebAddress(*video) ? *video : std::filesystem::absolute(*video).string();
  // A returned text is the reason for refusing the source, and it is checked before the file is
  // opened for measuring.
  if (const std::optional<std::string> refusal = MediaSourceGate::Refusal(file))
    throw std::runtime_error("the duration of '" + path + "' is unknown and '" + *video + "' cannot be measured: " + *refusal);
  const std::optional<double> measured = MeasureMediaDurationMs(file);
  if (!measured) throw std::runtime_error("the duration of '" + path + "' is unknown and its file cannot be measured");
  return *measured;
}

// Prints each mark's effect as it happens, then how the run ended.
class TimelinePrinter {
 public:
  // The listener captures this printer and is not removed here, so the printer must live as long
  // as the timeline can still fire marks. RunTimelineCommand() uses a temporary that lasts until
  // Run() returns.
  TimelinePrinter(TimelineScene& timeline, std::ostream& out) : timeline(timeline), music(timeline), out(out) {
    timeline.Controller().onMarkFired.AddListener(
        [this](MarkType type, float value, const Offsets& offsets, const ExtraData& extraData) {
          // The first time is how long the run has lasted, the second the position in the video;
          // they part ways after a seek or a rate change.
          this->out << SecondsText(playSeconds) << ' ' << SecondsText(this->timeline.Player().CurrentTimeMs() / 1000.0) << ' '
                    << MarkTypeName(type) << ' ' << EffectText(type, value, offsets, extraData) << '\n';
        });
  }

  void Run(int fps, double limitSeconds) {
    timeline.Play();
    for (long frame = 1;; ++frame) {
      // Computed from the frame number rather than summed, so rounding errors do not build up:
      // frame 45 at 30 fps is 1.500. It must be set before StepFrame(), because the mark listener
      // reads it during the step.
      playSeconds = static_cast<double>(frame) / fps;
      timeline.StepFrame();
      // Asked after the step, so a frame's mark lines come before its music line.
      if (const std::optional<std::string> line = music.Next()) out << SecondsText(playSeconds) << ' ' << *line << '\n';
      // Checked before the limit, so a run that ends on the limit's own frame reports "end".
      if (timeline.Ended()) {
        out << "end " << SecondsText(playSeconds) << '\n';
        return;
      }
      // The test follows the step, so even a limit of 0 plays one frame.
      if (playSeconds >= limitSeconds) {
        out << "limit " << SecondsText(playSeconds) << '\n';
        return;
      }
    }
  }

 private:
  TimelineScene& timeline;
  TimelineMusicLines music;
  std::ostream& out;
  double playSeconds = 0;
};

// The lengths of the document's music; a track without one is named on err and left out.
std::map<std::string, double> MusicLengths(const Cuevane& document, std::ostream& err) {
  std::vector<std::string> paths;
  for (const AudioTrack& track : document.audioTracks) paths.push_back(track.fileName);
  std::map<std::string, double> lengths = ProbeMusicLengths(paths);
  // A path used by two tracks is looked up twice here, so it is also warned about twice.
  for (const std::string& path : paths) {
    if (!lengths.contains(path)) {
      err << "warning: " << TerminalMessage("the music track '" + path + "' has no length and is left out") << '\n';
    }
  }
  return lengths;
}

// The screens a presentation keeps, each source with its length, measured from its file when the
// presentation does not know it.
std::vector<TimelineScene::Video> ScreenVideos(const Cuevane& document, const ShownScreens& shown) {
  std::vector<TimelineScene::Video> videos;
  for (const std::string& source : shown.sources) {
    const MarkCollection& collection = ChooseCollection(document, source);
    // The source doubles as the video name, so a missing duration is measured from that same file
    // or address.
    videos.push_back({source, DurationMs(collection, source)});
  }
  return videos;
}

// What each screen plays, as the dry run set it up.
void PrintScreens(const TimelineScene& timeline, ScreenLayout layout, std::ostream& out) {
  out << "layout " << ScreenLayoutKey(layout) << '\n';
  for (int screen = 0; screen < timeline.ScreenCount(); ++screen) {
    const SimulatedPlayer& player = timeline.PlayerOf(screen);
    // An empty screen is skipped but keeps its number, so the printed numbers match screen
    // positions, counted from 1.
    if (timeline.SourceOf(screen).empty()) continue;
    out << "screen " << (screen + 1) << ' ' << timeline.SourceOf(screen) << " volume " << FloatText(player.Volume())
        << " opacity " << FloatText(timeline.Display(screen).Alpha()) << '\n';
  }
}

}  // namespace

// Returns 0 whether the run reached its end or its limit, and 1 after any standard exception.
int RunTimelineCommand(const TimelineOptions& options, std::ostream& out, std::ostream& err) {
  try {
    const std::shared_ptr<Cuevane> document = LoadCommandPresentation(options.file);
    // Naming a video takes the single-screen path below, even for a document that keeps several
    // screens.
    if (KeepsSeveralScreens(*document) && !options.video) {
      const ShownScreens shown = ShownScreensOf(*document);
      if (shown.sources.empty()) throw std::runtime_error("no mark collections");
      TimelineScene timeline(document, ScreenVideos(*document, shown), options.fps, shown.layout,
                             MusicLengths(*document, err));
      // Loading comes before PrintScreens(), so a failed load prints no screen lines.
      if (!timeline.LoadVideo()) throw std::runtime_error("the video did not become ready");
      PrintScreens(timeline, shown.layout, out);
      TimelinePrinter(timeline, out).Run(options.fps, options.limitSeconds);
      return 0;
    }
    // Without --video the first collection plays, and its stored duration must be usable because
    // DurationMs() then has nothing to measure.
    const MarkCollection& collection = ChooseCollection(*document, options.video);
    TimelineScene timeline(document, {{collection.FilePath.value_or(""), DurationMs(collection, options.video)}},
                           options.fps, ScreenLayout::One, MusicLengths(*document, err));
    if (!timeline.LoadVideo()) throw std::runtime_error("the video did not become ready");
    TimelinePrinter(timeline, out).Run(options.fps, options.limitSeconds);
    return 0;
  } catch (const FileNotFoundError& error) {
    // This handler precedes the general one so that the message comes from Describe() instead of
    // what().
    err << "error: " << TerminalMessage(error.Describe()) << '\n';
    return 1;
  } catch (const std::exception& error) {
    err << "error: " << TerminalMessage(error.what()) << '\n';
    return 1;
  }
}

}  // namespace marvisto
