/*
 * Keeps marks grouped by video path and passes edits, time checks and listeners on to the
 * collections whose FilePath matches. Lookups through FindCollection stop at the first match,
 * while the looping edits reach every collection with that path, because AddCollection does not
 * look for an existing one. Loading and saving go through dataService. A load gives the parsed
 * document to the caller's handler first and then copies its collections, playback type and
 * arrangement into the document it returns.
 */
#include "model/Cuevane.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "model/ArgumentMissingError.h"
#include "model/CuevaneFileService.h"
#include "model/PlaybackLevel.h"

namespace marvisto {

namespace {

// A failed query comes back as a status instead of an exception, and a directory does not count as
// a file.
bool FileExists(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

// Serves the const and the plain vector alike, since the return type follows data(). The pointer
// leads into the vector, so use it before collections are added, removed or moved.
template <typename Collections>
auto FindFirst(Collections& collections, const std::string& filePath) -> decltype(collections.data()) {
  const auto found =
      std::find_if(collections.begin(), collections.end(),
                   [&filePath](const MarkCollection& collection) { return collection.FilePath == filePath; });
  return found == collections.end() ? nullptr : &*found;
}

std::string OutOfRangeMessage(std::string_view direction, int index, int neighbour) {
  return "Cannot move collection " + std::to_string(index) + " " + std::string(direction) + ": index " +
         std::to_string(neighbour) + " is out of range";
}

}  // namespace

// A null service is replaced by a file service that does not indent, so a document made without
// one can still be saved.
Cuevane::Cuevane(std::string fileName, std::shared_ptr<CuevaneDataService> dataService, PlaybackType playbackType)
    : dataService(dataService ? std::move(dataService) : std::make_shared<CuevaneFileService>(false)),
      fileName(std::move(fileName)),
      playbackType(playbackType) {}

std::shared_ptr<Cuevane> Cuevane::LoadFromFile(const std::string& path, const CuevaneLoadedHandler& onLoaded,
                                               std::shared_ptr<CuevaneDataService> dataService) {
  if (!onLoaded) {
    throw ArgumentMissingError("onCuevaneLoaded");
  }
  auto document = std::make_shared<Cuevane>(path, std::move(dataService));
  // A path without a file is no error: onLoaded gets the same empty document that is returned, and
  // the service is not called.
  if (!FileExists(path)) {
    onLoaded(document);
    return document;
  }
  // Capturing locals by reference works because Load runs the callback before it returns.
  document->dataService->Load(path, [&onLoaded, &document](const std::shared_ptr<Cuevane>& loaded) {
    if (!loaded) {
      throw ArgumentMissingError("cuevane");
    }
    onLoaded(loaded);
    // Comes after onLoaded, so collections the handler adds to the loaded document reach the
    // returned one too.
    document->CopyLoaded(*loaded);
  });
  return document;
}

void Cuevane::CopyLoaded(Cuevane& loaded) {
  markCollections = loaded.markCollections;
  playbackType = loaded.playbackType;
  arrangement = loaded.arrangement;
  // The one assignment in the other direction: the loaded document takes over this one's file
  // name.
  loaded.fileName = fileName;
}

// Without a path the document goes to its own fileName. With rememberPath the target becomes the
// fileName before the service sees the document.
void Cuevane::SaveTo(const std::optional<std::string>& path, bool rememberPath) {
  const std::string target = path.value_or(fileName);
  if (rememberPath) {
    fileName = target;
  }
  if (!dataService) {
    throw ArgumentMissingError("dataService");
  }
  dataService->Save(target, this);
}

MarkPtr Cuevane::AddMarkAt(const std::string& filePath, MarkType type, float time, float value, float durationSec,
                           std::int32_t repeatCount, std::optional<std::vector<float>> offsets,
                           std::optional<std::string> extraData) {
  MarkCollection* existing = FindCollection(filePath);
  if (existing != nullptr) {
    existing->DurationSec = durationSec;
    return existing->AddMark(type, time, value, true, repeatCount, std::move(offsets), std::move(extraData));
  }
  // The new collection is filled before it joins the list, so an AddMark that throws leaves
  // markCollections unchanged.
  MarkCollection collection(filePath, filePath);
  MarkPtr mark = collection.AddMark(type, time, value, true, repeatCount, std::move(offsets), std::move(extraData));
  collection.DurationSec = durationSec;
  markCollections.push_back(std::move(collection));
  return mark;
}

// The call names no video, so every collection is searched, and equality rather than identity
// picks what goes.
void Cuevane::RemoveMark(const Mark& mark) {
  // A copy of the compared fields: the given mark may be owned only by a list we shrink.
  const Mark target(mark.Type(), mark.Time(), mark.Value(), mark.RepeatCount());
  for (MarkCollection& collection : markCollections) {
    for (const MarkPtr& listed : collection.GetMarks()) {
      if (*listed == target) {
        collection.RemoveMark(target);
      }
    }
  }
}

void Cuevane::CheckTime(float t, std::span<const std::string> filePaths,
                        std::optional<std::span<const MarkType>> types) {
  // By index, because a listener may add collections (moving them all) or remove this one; then the
  // next one has moved into its place and is checked next.
  std::size_t i = 0;
  while (i < markCollections.size()) {
    const MarkCollection& collection = markCollections[i];
    // The address of the mark list identifies the collection even after the vector has moved it.
    // It is compared below, not dereferenced.
    const std::vector<MarkPtr>* list = collection.marks.get();
    if (std::find(filePaths.begin(), filePaths.end(), collection.FilePath) != filePaths.end()) {
      markCollections[i].CheckTime(t, types);
    }
    // With collections A, B and C and i at 1, a listener that removes B brings C to index 1. The
    // addresses differ, i stays 1 and C is checked next.
    if (i < markCollections.size() && markCollections[i].marks.get() == list) {
      ++i;
    }
  }
}

// Takes the smallest of the collections' answers: leaps at 12.5 and 8 give 8. Empty when no listed
// file has one.
std::optional<float> Cuevane::NextLeap(float t, std::span<const std::string> filePaths) const {
  std::optional<float> soonest;
  for (const MarkCollection& collection : markCollections) {
    if (std::find(filePaths.begin(), filePaths.end(), collection.FilePath) == filePaths.end()) continue;
    const std::optional<float> leap = collection.NextLeap(t);
    if (leap && (!soonest || *leap < *soonest)) soonest = leap;
  }
  return soonest;
}

void Cuevane::AddCollection(const std::string& filePath) { markCollections.emplace_back(filePath, filePath); }

std::vector<MarkCollection> Cuevane::GetCollections() const { return markCollections; }

std::optional<MarkCollection> Cuevane::GetCollection(const std::string& filePath) const {
  const MarkCollection* found = FindCollection(filePath);
  if (found == nullptr) {
    return std::nullopt;
  }
  // A clone, because a pointer into markCollections could dangle after the next edit of the list.
  return found->Clone();
}

std::vector<MarkPtr> Cuevane::GetMarks(const std::string& filePath) const {
  const MarkCollection* found = FindCollection(filePath);
  if (found == nullptr) {
    return {};
  }
  return found->GetMarks();
}

// Reaches the collections present now; one added later for the same path does not get the handler.
void Cuevane::AddChangeListener(MarkType type, const std::string& filePath, const MarkChangedHandler& handler) {
  for (MarkCollection& collection : markCollections) {
    if (collection.FilePath == filePath) {
      collection.AddChangeListener(type, handler);
    }
  }
}

void Cuevane::MoveCollection(std::string_view direction, int index) {
  int neighbour = 0;
  if (direction == "up") {
    neighbour = index - 1;
  } else if (direction == "down") {
    neighbour = index + 1;
  } else {
    return;
  }
  const int count = static_cast<int>(markCollections.size());
  // With three collections, "down" at 2 gives neighbour 3 and throws, while "up" at 2 swaps with
  // 1. An unknown direction has already returned, whatever the index.
  if (index < 0 || index >= count || neighbour < 0 || neighbour >= count) {
    throw std::out_of_range(OutOfRangeMessage(direction, index, neighbour));
  }
  std::swap(markCollections[static_cast<std::size_t>(index)], markCollections[static_cast<std::size_t>(neighbour)]);
}

void Cuevane::RemoveCollection(const std::string& filePath) {
  std::erase_if(markCollections,
                [&filePath](const MarkCollection& collection) { return collection.FilePath == filePath; });
}

void Cuevane::RenameCollection(const std::string& filePath, const std::optional<std::string>& name) {
  for (MarkCollection& collection : markCollections) {
    if (collection.FilePath == filePath) {
      collection.Name = name;
    }
  }
}

void Cuevane::ChangeCollectionPath(const std::string& oldPath, const std::string& newPath) {
  for (MarkCollection& collection : markCollections) {
    if (collection.FilePath == oldPath) {
      collection.FilePath = newPath;
    }
  }
  // Saved screens refer to their video by path as well, so they have to follow the rename.
  if (!arrangement) return;
  for (ArrangedScreen& screen : arrangement->screens) {
    if (screen.source == oldPath) screen.source = newPath;
  }
}

void Cuevane::SetCollectionVolume(const std::string& filePath, float volume) {
  const float clamped = PlaybackLevel(volume);
  for (MarkCollection& collection : markCollections) {
    if (collection.FilePath == filePath) {
      collection.Volume = clamped;
    }
  }
}

std::string Cuevane::ToString() const {
  std::string text = "markCollections [" + std::to_string(markCollections.size()) + "]\n";
  for (const MarkCollection& collection : markCollections) {
    text += collection.ToString() + "\n";
  }
  return text + "fileName: " + fileName;
}

MarkCollection* Cuevane::FindCollection(const std::string& filePath) { return FindFirst(markCollections, filePath); }

const MarkCollection* Cuevane::FindCollection(const std::string& filePath) const {
  return FindFirst(markCollections, filePath);
}

}  // namespace marvisto
