#pragma once

#include <filesystem>

#include "platform/engine/Component.h"

namespace marvisto {

// Keeps the player logs of the last two runs in the persistent data folder: at start
// "output.log" (the previous run's) is copied over "output.old", at quit this run's
// "output_log.txt" over "output.log".
class LogFileKeeper : public engine::Component {
 public:
  static constexpr const char* playerLogName = "output_log.txt";
  static constexpr const char* keptLogName = "output.log";
  static constexpr const char* olderLogName = "output.old";

  LogFileKeeper(std::filesystem::path dataFolder, std::filesystem::path persistentDataFolder);

  void Start() override;
  void OnApplicationQuit() override;

  // Before this run's player log replaces the previous one: keep the previous run's in full as
  // "output.log", also when that run ended without quitting.
  static void KeepPreviousRun(const std::filesystem::path& dataFolder, const std::filesystem::path& persistentDataFolder);

 private:
  static void CopyIfPresent(const std::filesystem::path& from, const std::filesystem::path& to);

  std::filesystem::path dataFolder;
  std::filesystem::path persistentDataFolder;
};

}  // namespace marvisto
