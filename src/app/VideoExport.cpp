/*
 * Renders a presentation to a video file in steps the caller drives. Construction loads the
 * document, opens its sources, checks the output path and plans the frames, all before any output
 * is opened. Each Step takes one planned frame and passes it to the composer for the picture and
 * to the sound follower for the audio, both feeding one writer. Finish completes the sound, closes
 * the writer and commits the part file. Errors on the way drop the writer and part file and
 * surface as ExportError.
 */
#include "app/VideoExport.h"

#include <system_error>
#include <utility>

#include "app/CommandPresentation.h"
#include "app/ExportPlanner.h"
#include "app/FrameComposer.h"
#include "app/MusicFollower.h"
#include "app/PartFile.h"
#include "app/ShownScreens.h"
#include "app/SoundFollower.h"
#include "model/Cuevane.h"
#include "model/CuevaneReader.h"
#include "model/CuevaneWriter.h"
#include "platform/media/AudioSampleReader.h"
#include "platform/media/AvError.h"
#include "platform/media/AvInput.h"
#include "platform/media/Mp4Writer.h"
#include "platform/media/VideoFrameReader.h"

namespace marvisto {
namespace {

namespace fs = std::filesystem;

// A file that is not a presentation keeps its own message; other failures get the path put in
// front. The specific catch must come first, or the general one would take both.
std::shared_ptr<Cuevane> Load(const std::string& path) {
  try {
    return LoadCommandPresentation(path);
  } catch (const NotAPresentationError& error) {
    throw ExportError(error.what());
  } catch (const std::exception& error) {
    throw ExportError("cannot read the presentation '" + path + "': " + error.what());
  }
}

// The sources on the screens, first screen first; at least one.
ShownScreens Shown(const Cuevane& document) {
  ShownScreens shown = ShownScreensOf(document);
  if (shown.sources.empty()) throw ExportError("the presentation has no videos");
  return shown;
}

// Decided by the output's extension, before anything is opened.
Mp4Writer::Container ContainerOf(const std::string& output) {
  // The extension is matched first, then the installed encoders are checked, so an unknown
  // extension and a missing encoder give different messages.
  const std::optional<Mp4Writer::Container> container =
      Mp4Writer::ContainerForExtension(fs::path(output).extension().string());
  if (!container)
    throw ExportError("'" + output + "': the video can be made as .mp4, .mov, .mkv or .webm, not as '" +
                      fs::path(output).extension().string() + "'");
  if (!Mp4Writer::CanWrite(*container))
    throw ExportError("'" + output + "': this installation has no VP9 and Opus encoders for .webm; choose .mp4, .mov or .mkv");
  return *container;
}

// Compares the files themselves, so two spellings of a path or a link to the same file match. When
// the comparison fails, as for an output that does not exist yet, the answer is false instead of
// an exception.
bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

}  // namespace

// A screen's source; one with sound only has no pictures, and shows the window's picture for sound.
struct VideoExport::Source {
  // Sound only leaves reader null. A file with neither pictures nor sound goes on to the frame
  // reader.
  explicit Source(const std::string& path) : path(path) {
    if (!AvInput::Has(path, AvInput::Kind::Video) && AvInput::Has(path, AvInput::Kind::Audio)) {
      durationMs = AudioSampleReader(path).DurationMs();
      return;
    }
    reader = std::make_unique<VideoFrameReader>(path);
    durationMs = reader->DurationMs();
  }
  std::string path;
  std::unique_ptr<VideoFrameReader> reader;
  double durationMs = 0;
};

VideoExport::VideoExport(ExportOptions givenOptions) : options(std::move(givenOptions)) {
  document = Load(options.file);
  Prepare();
}

// Writing the document out and parsing it again gives a copy that shares nothing with the
// caller's.
VideoExport::VideoExport(ExportOptions givenOptions, const Cuevane& shown)
    : options(std::move(givenOptions)), document(CuevaneReader::Parse(CuevaneWriter::Write(shown, false))) {
  // A file keeps one screen's arrangement only implicitly; the copy keeps what is on it.
  document->arrangement = shown.arrangement;
  Prepare();
}

// The order matters: the container needs only the output name, CheckOutput compares the output
// with the opened sources, and the planner needs their durations. A duration that is zero,
// negative or not a number is refused.
void VideoExport::Prepare() {
  container = ContainerOf(options.output);
  const ShownScreens shown = Shown(*document);
  const std::vector<std::string>& paths = shown.sources;
  std::vector<TimelineScene::Video> videos;
  std::vector<VideoFrameReader*> readers;
  try {
    for (const std::string& path : paths) {
      sources.push_back(std::make_unique<Source>(path));
      // A player would never reach the end of it: the export would run to the limit on one frame.
      if (!(sources.back()->durationMs > 0)) throw ExportError("cannot tell how long '" + path + "' lasts");
      videos.push_back({path, sources.back()->durationMs});
      // A null reader is kept for a source with sound only, so that the readers stay in step with
      // the screens.
      readers.push_back(sources.back()->reader.get());
    }
    // Only the first screen's sound is taken from the videos; the document's audio tracks come in
    // through the music follower.
    if (AvInput::Has(paths.front(), AvInput::Kind::Audio)) sound = std::make_unique<AudioSampleReader>(paths.front());
    if (!document->audioTracks.empty()) music = std::make_unique<MusicFollower>(document->audioTracks);
  } catch (const MediaFileError& error) {
    throw ExportError(error.what());
  }
  CheckOutput();
  const ScreenLayout layout = shown.layout;
  const QSize size(options.width, options.height);
  try {
    // Counted ahead so that TotalFrames is known before the first Step.
    totalFrames = ExportPlanner::CountFrames(*document, videos, layout, options.fps, options.limitSeconds);
    planner = std::make_unique<ExportPlanner>(document, videos, layout, size, options.fps, options.limitSeconds);
  } catch (const std::runtime_error& error) {
    throw ExportError(error.what());
  }
  composer = std::make_unique<FrameComposer>(size, readers);
  soundFollower = std::make_unique<SoundFollower>(sound.get(), music.get(), options.fps);
}

// Members are destroyed in reverse order, which would drop the part file before the writer;
// Abandon releases them the right way round.
VideoExport::~VideoExport() {
  if (!finished) Abandon();
}

void VideoExport::CheckOutput() const {
  const fs::path output(options.output);
  if (options.output.empty()) throw ExportError("no output file given");
  if (SameFile(output, options.file)) throw ExportError("'" + options.output + "' is the presentation itself");
  for (const std::unique_ptr<Source>& source : sources) {
    if (SameFile(output, source->path))
      throw ExportError("'" + options.output + "' is one of the presentation's videos");
  }
  std::error_code error;
  if (!fs::is_directory(PartFile::FolderOf(output), error))
    throw ExportError("cannot write in '" + PartFile::FolderOf(output).string() + "': no such folder");
  if (fs::is_directory(output, error)) throw ExportError("'" + options.output + "' is a folder");
  // symlink_status does not follow links, so a link whose target is gone still counts as an
  // existing output.
  if (!fs::exists(fs::symlink_status(output, error))) return;
  if (!options.force) throw OutputExistsError("'" + options.output + "' already exists");
  PartFile::CheckReplaceable(output);
}

// Put off until the first Step or Finish, so constructing an export creates no file.
void VideoExport::Begin() {
  part = std::make_unique<PartFile>(options.output);
  writer = std::make_unique<Mp4Writer>(part->WritePath(),
                                       Mp4Writer::Settings{.container = container, .size = {options.width, options.height}, .fps = options.fps},
                                       options.output);
}

bool VideoExport::Step() {
  try {
    if (!writer) Begin();
    std::optional<ExportFrame> frame = planner->Next();
    if (!frame) return false;
    composer->Write(*frame, *writer);
    soundFollower->Write(*frame, *writer);
    ++framesDone;
    return true;
  } catch (const std::exception& error) {
    Fail(error.what());
  }
  // Not reached, as Fail always throws; it gives the function a return value on this path.
  return false;
}

void VideoExport::Finish() {
  try {
    // Without any Step before it, the writer has not been created yet.
    if (!writer) Begin();
    soundFollower->Finish(framesDone, *writer);
    writer->Finish();
    // The writer lets go of the file before Commit gives it the output's name. finished is set
    // last, so a failed commit still counts as unfinished.
    writer.reset();
    part->Commit();
    part.reset();
    finished = true;
  } catch (const std::exception& error) {
    Fail(error.what());
  }
}

void VideoExport::Fail(const std::string& message) {
  Abandon();
  throw ExportError(message);
}

void VideoExport::Abandon() {
  writer.reset();
  part.reset();
}

}  // namespace marvisto
