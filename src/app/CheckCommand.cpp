/*
 * Loads a presentation, prints its contents as text and then tests which of its media files exist.
 * Text taken from the document is escaped or handed to a helper before it reaches the terminal
 * stream. Listing and missing files go to out and failures to err, and the exit code is settled in
 * RunCheckCommand alone. A missing file does not stop the listing; it only changes the code in
 * strict mode.
 */
#include "app/CheckCommand.h"

#include <exception>
#include <filesystem>
#include <memory>

#include "app/CommandPresentation.h"
#include "model/Cuevane.h"
#include "model/FileNotFoundError.h"
#include "model/FloatText.h"
#include "model/TerminalText.h"

namespace marvisto {
namespace {

namespace fs = std::filesystem;

std::string OrNone(const std::optional<std::string>& text) { return text ? TerminalEscaped(*text) : "(none)"; }

std::string_view PlaybackTypeName(PlaybackType type) {
  return type == PlaybackType::MultiScreen ? "MultiScreen" : "SingleScreen";
}

void PrintDocument(const Cuevane& document, std::ostream& out) {
  for (const MarkCollection& collection : document.markCollections) {
    const auto marks = collection.GetMarks();
    out << "collection name: " << OrNone(collection.Name) << "  path: " << OrNone(collection.FilePath)
        << "  duration: " << FloatText(collection.DurationSec) << "  volume: " << FloatText(collection.Volume)
        << "  opacity: " << FloatText(collection.Opacity) << "  marks: " << marks.size() << '\n';
    for (const MarkPtr& mark : marks) out << mark->ToString() << '\n';
  }
  out << "playbackType: " << PlaybackTypeName(document.playbackType) << '\n';
  for (const AudioTrack& track : document.audioTracks) {
    out << "audioTrack file: " << TerminalEscaped(track.fileName) << "  volume: " << FloatText(track.volume) << '\n';
  }
}

// Links and webcams are not files; whether they play is known only when they are played.
bool IsFile(const std::string& source) {
  // The prefixes are matched exactly, case included; everything else, even an empty source, counts
  // as a file.
  return !source.starts_with("http://") && !source.starts_with("https://") && !source.starts_with("Webcam Stream:");
}

// A relative path, as older presentations hold, is looked for beside the presentation, then in the
// working folder.
bool IsFound(const std::string& source, const fs::path& presentationFolder) {
  // With an error code, a path that cannot be examined counts as not found instead of throwing and
  // ending the check.
  std::error_code error;
  const fs::path path(source);
  if (source.empty()) return false;
  if (path.is_relative() && fs::is_regular_file(presentationFolder / path, error)) return true;
  return fs::is_regular_file(path, error);
}

// One line for each video or music file that is not there; true when there was one.
bool PrintMissingFiles(const Cuevane& document, const std::string& presentation, std::ostream& out) {
  // "shows/a.cvn" gives "shows"; a bare "a.cvn" gives an empty folder, so both lookups then start
  // from the working folder.
  const fs::path folder = fs::path(presentation).parent_path();
  bool missing = false;
  const auto report = [&](std::string_view kind, const std::string& source) {
    if (!IsFile(source) || IsFound(source, folder)) return;
    out << kind << " not found: " << TerminalEscaped(source) << '\n';
    missing = true;
  };
  // A collection without a path is passed on as an empty source, which IsFound refuses, so it is
  // reported as a missing video with nothing after the colon.
  for (const MarkCollection& collection : document.markCollections) report("video", collection.FilePath.value_or(""));
  for (const AudioTrack& track : document.audioTracks) report("music", track.fileName);
  return missing;
}

// Returns the exit code so that each handler can print and return in one statement.
int Fail(const std::string& message, std::ostream& err) {
  err << "error: " << TerminalMessage(message) << '\n';
  return 1;
}

}  // namespace

int RunCheckCommand(const CheckOptions& options, std::ostream& out, std::ostream& err) {
  try {
    // Loading comes before any printing, so a presentation that cannot be read leaves out
    // untouched and only err gets a line.
    const std::shared_ptr<Cuevane> document = LoadCommandPresentation(options.file);
    PrintDocument(*document, out);
    const bool missing = PrintMissingFiles(*document, options.file, out);
    // Reads as (missing && strict) ? 1 : 0, so without --strict missing files are listed and the
    // command still succeeds.
    return missing && options.strict ? 1 : 0;
  } catch (const FileNotFoundError& error) {
    return Fail(error.Describe(), err);
  } catch (const std::exception& error) {
    return Fail(error.what(), err);
  }
}

}  // namespace marvisto
