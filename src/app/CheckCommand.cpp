#include "app/CheckCommand.h"

#include <exception>
#include <memory>

#include "model/Cuevane.h"
#include "model/CuevaneFileService.h"
#include "model/FileNotFoundError.h"
#include "model/FloatText.h"

namespace marvisto {
namespace {

std::string OrNone(const std::optional<std::string>& text) { return text ? *text : "(none)"; }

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
    out << "audioTrack file: " << track.fileName << "  volume: " << FloatText(track.volume) << '\n';
  }
}

}  // namespace

int RunCheckCommand(const std::string& path, std::ostream& out, std::ostream& err) {
  try {
    std::shared_ptr<Cuevane> loaded;
    CuevaneFileService(false).Load(path, [&](std::shared_ptr<Cuevane> document) { loaded = std::move(document); });
    PrintDocument(*loaded, out);
    return 0;
  } catch (const FileNotFoundError& error) {
    err << "error: " << error.Describe() << '\n';
    return 1;
  } catch (const std::exception& error) {
    err << "error: " << error.what() << '\n';
    return 1;
  }
}

}  // namespace marvisto
