#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/AudioTrack.h"
#include "model/CuevaneDataService.h"
#include "model/Mark.h"
#include "model/MarkChangedHandler.h"
#include "model/MarkCollection.h"
#include "model/MarkType.h"
#include "model/PlaybackType.h"
#include "model/ScreenArrangement.h"

namespace marvisto {

// The presentation document: one collection of marks per video, found by path.
class Cuevane {
 public:
  explicit Cuevane(std::string fileName = "tempfilename.cvn", std::shared_ptr<CuevaneDataService> dataService = nullptr,
                   PlaybackType playbackType = PlaybackType::SingleScreen);

  std::vector<MarkCollection> markCollections;
  std::shared_ptr<CuevaneDataService> dataService;
  std::string fileName;
  std::vector<AudioTrack> audioTracks;
  PlaybackType playbackType;
  // The screens as laid out when saved; none for a file written without it.
  std::optional<ScreenArrangement> arrangement;

  // Returns the fresh document, which takes the loaded content once onLoaded returns.
  static std::shared_ptr<Cuevane> LoadFromFile(const std::string& path, const CuevaneLoadedHandler& onLoaded,
                                               std::shared_ptr<CuevaneDataService> dataService = nullptr);
  void CopyLoaded(Cuevane& loaded);

  void SaveTo(const std::optional<std::string>& path, bool rememberPath);

  MarkPtr AddMarkAt(const std::string& filePath, MarkType type, float time, float value, float durationSec,
                    std::int32_t repeatCount = 0, std::optional<std::vector<float>> offsets = std::nullopt,
                    std::optional<std::string> extraData = std::nullopt);
  void RemoveMark(const Mark& mark);

  void CheckTime(float t, std::span<const std::string> filePaths,
                 std::optional<std::span<const MarkType>> types = std::nullopt);
  // After a check at t: the soonest time past which a jump or loop of these files fires.
  std::optional<float> NextLeap(float t, std::span<const std::string> filePaths) const;

  void AddCollection(const std::string& filePath);
  std::vector<MarkCollection> GetCollections() const;
  std::optional<MarkCollection> GetCollection(const std::string& filePath) const;
  std::vector<MarkPtr> GetMarks(const std::string& filePath) const;
  void AddChangeListener(MarkType type, const std::string& filePath, const MarkChangedHandler& handler);

  // Direction "up" or "down"; throws std::out_of_range when there is no neighbour.
  void MoveCollection(std::string_view direction, int index);
  void RemoveCollection(const std::string& filePath);
  void RenameCollection(const std::string& filePath, const std::optional<std::string>& name);
  void ChangeCollectionPath(const std::string& oldPath, const std::string& newPath);
  void SetCollectionVolume(const std::string& filePath, float volume);

  std::string ToString() const;

 private:
  MarkCollection* FindCollection(const std::string& filePath);
  const MarkCollection* FindCollection(const std::string& filePath) const;
};

}  // namespace marvisto
