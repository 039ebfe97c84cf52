/*
 * Settles every folder when the object is built, from Qt's standard locations and the executable's
 * position, and only hands them out afterwards. FromSystem needs a QCoreApplication to exist,
 * since Qt takes the executable's folder from it. The two writable folders are made on disk when
 * asked for, not at construction.
 */
#include "platform/sys/Paths.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace marvisto {
namespace {

std::filesystem::path Standard(QStandardPaths::StandardLocation location) {
  return QStandardPaths::writableLocation(location).toStdString();
}

std::filesystem::path EnsureFolder(const std::filesystem::path& folder) {
  std::error_code ignored;
  // A failure is swallowed here, so the path comes back either way and a caller learns of it only
  // when it uses the folder.
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

// Installed builds keep media in share/marvisto beside bin/; build trees link the source's assets
// beside the binary.
std::filesystem::path FindMediaFolder() {
  const std::filesystem::path executableFolder = QCoreApplication::applicationDirPath().toStdString();
  const std::filesystem::path installed = executableFolder / ".." / "share" / "marvisto" / "assets" / "media";
  // A binary in /usr/bin looks in /usr/bin/../share/marvisto/assets/media first; the fallback is
  // returned without checking that it exists.
  if (std::filesystem::is_directory(installed)) return installed;
  return executableFolder / "assets" / "media";
}

}  // namespace

Paths::Paths(Folders folders, std::vector<std::string> commandLineArgs)
    : folders(std::move(folders)), commandLineArgs(std::move(commandLineArgs)) {}

Paths Paths::FromSystem(std::vector<std::string> commandLineArgs) {
  Folders folders{
      .persistentData = Standard(QStandardPaths::AppDataLocation),
      .data = Standard(QStandardPaths::CacheLocation),
      .media = FindMediaFolder(),
      .documents = Standard(QStandardPaths::DocumentsLocation),
      .videos = Standard(QStandardPaths::MoviesLocation),
  };
  return Paths(std::move(folders), std::move(commandLineArgs));
}

std::filesystem::path Paths::PersistentDataPath() const { return EnsureFolder(folders.persistentData); }
std::filesystem::path Paths::DataPath() const { return EnsureFolder(folders.data); }

}  // namespace marvisto
