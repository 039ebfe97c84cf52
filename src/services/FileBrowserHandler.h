#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class QLineEdit;

namespace marvisto {

class FileBrowser;
class PlatformCheck;
class Preferences;

// One file panel: enabling it asks the user for a path through the in-app browser, opened at the
// folder used last. A choice is reported through onFileSelected on the next frame, then the
// panel disables itself; a cancel disables it at once.
class FileBrowserHandler : public engine::Component {
 public:
  enum class BrowserType { Open = 0, Save = 1 };
  using FolderEntry = std::pair<std::string, std::string>;

  // name: the panel's object name, part of its preference key.
  FileBrowserHandler(std::string name, BrowserType browserType, FileBrowser* browser, Preferences& preferences,
                     const PlatformCheck& platformCheck, std::filesystem::path documentsFolder);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void SetLocalVideoFilePath(const std::string& path);
  static std::string GetExternalStoragePath();
  static std::string GetDefaultMobileFolder();
  std::vector<FolderEntry> GetDefaultFolders() const;

  engine::Event<const std::string&>& OnFileSelected() { return onFileSelected; }
  const std::string& Name() const { return name; }
  std::string PreferenceKey() const { return "lastDirectory" + name; }
  const std::optional<std::string>& Path() const { return path; }
  static const std::string& LastDirectory() { return lastDirectory; }

  BrowserType browserType;
  std::string windowLabel = "Load Video";
  std::string filterLabel = "Video Files";
  std::vector<std::string> validExtensions;
  engine::Event<const std::string&> onFileSelected;
  engine::Event<> onEnabled;
  engine::Event<> onDisabled;
  bool debugOn = false;
  QLineEdit* localAddressInput = nullptr;

 private:
  void ChooseStartFolder();
  void Open();

  std::string name;
  FileBrowser* browser;
  Preferences& preferences;
  const PlatformCheck& platformCheck;
  std::filesystem::path documentsFolder;
  std::optional<std::string> path;
  bool awake = false;
  static std::string lastDirectory;
};

}  // namespace marvisto
