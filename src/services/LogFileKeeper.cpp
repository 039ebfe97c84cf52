#include "services/LogFileKeeper.h"

#include "platform/log/Log.h"

namespace marvisto {

LogFileKeeper::LogFileKeeper(std::filesystem::path dataFolder, std::filesystem::path persistentDataFolder)
    : dataFolder(std::move(dataFolder)), persistentDataFolder(std::move(persistentDataFolder)) {}

void LogFileKeeper::CopyIfPresent(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(from, error)) return;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
  if (error) Log::Warning("Could not copy the log '" + from.string() + "': " + error.message());
}

void LogFileKeeper::Start() {
  CopyIfPresent(persistentDataFolder / keptLogName, persistentDataFolder / olderLogName);
}

void LogFileKeeper::KeepPreviousRun(const std::filesystem::path& dataFolder,
                                    const std::filesystem::path& persistentDataFolder) {
  CopyIfPresent(dataFolder / playerLogName, persistentDataFolder / keptLogName);
}

void LogFileKeeper::OnApplicationQuit() {
  CopyIfPresent(dataFolder / playerLogName, persistentDataFolder / keptLogName);
}

}  // namespace marvisto
