#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace marvisto {

// The folders the product reads and writes, and the command-line arguments of this run.
class Paths {
 public:
  struct Folders {
    std::filesystem::path persistentData;  // per-user writable data that outlives runs
    std::filesystem::path data;            // this run's engine files, such as the player log
    std::filesystem::path media;           // read-only media shipped with the app
    std::filesystem::path documents;
    std::filesystem::path videos;
  };

  Paths(Folders folders, std::vector<std::string> commandLineArgs);

  // The user's standard folders; the media folder is found next to the executable.
  static Paths FromSystem(std::vector<std::string> commandLineArgs);

  // Writable folders are created on first use.
  std::filesystem::path PersistentDataPath() const;
  std::filesystem::path DataPath() const;
  const std::filesystem::path& MediaPath() const { return folders.media; }
  const std::filesystem::path& DocumentsPath() const { return folders.documents; }
  const std::filesystem::path& VideosPath() const { return folders.videos; }
  const std::vector<std::string>& CommandLineArgs() const { return commandLineArgs; }

 private:
  Folders folders;
  std::vector<std::string> commandLineArgs;
};

}  // namespace marvisto
