/*
 * Runs one round of asking for a file: enabling picks a start folder and opens the in-app browser,
 * a callback stores the answer in path, and Update reports it and disables the component again.
 * The start folder is one static string shared by every instance, while each instance also saves
 * it under its own preference key. Awake must have run first, because enabling does nothing until
 * then.
 */
#include "services/FileBrowserHandler.h"

#include <QLineEdit>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "screens/PlatformCheck.h"
#include "services/InAppFilePanel.h"

namespace marvisto {
namespace fs = std::filesystem;
namespace {

// The error_code overload turns a failed lookup, such as a denied or missing path, into false
// instead of an exception.
bool IsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

bool IsFile(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_regular_file(path, error);
}

}  // namespace

// Starts empty, which IsFolder rejects, so without a stored preference the first opening picks a
// default.
std::string FileBrowserHandler::lastDirectory;

FileBrowserHandler::FileBrowserHandler(std::string name, BrowserType browserType, FileBrowser* browser,
                                       Preferences& preferences, const PlatformCheck& platformCheck,
                                       fs::path documentsFolder)
    : browserType(browserType),
      name(std::move(name)),
      browser(browser),
      preferences(preferences),
      platformCheck(platformCheck),
      documentsFolder(std::move(documentsFolder)) {}

void FileBrowserHandler::Awake() {
  // A panel that never chose keeps the folder the others share, also across a reload.
  if (const std::string stored = preferences.GetString(PreferenceKey(), ""); !stored.empty()) lastDirectory = stored;
  SetEnabled(false);
  // Set last, so an OnEnable that arrives earlier returns without opening the browser.
  awake = true;
}

void FileBrowserHandler::OnEnable() {
  if (!awake) return;
  Open();
}

void FileBrowserHandler::OnDisable() { onDisabled.Invoke(); }

void FileBrowserHandler::ChooseStartFolder() {
  // A remembered folder is kept only while it still exists; otherwise a default replaces it for
  // all instances.
  if (IsFolder(lastDirectory)) return;
  if (platformCheck.IsMobile()) {
    lastDirectory = GetDefaultMobileFolder();
    return;
  }
  // With "/home/u/Documents" this gives "/home/u", and the next candidate is "/home/u/Videos". A
  // trailing slash would make parent_path return the documents folder itself.
  const fs::path userDirectory = documentsFolder.parent_path();
  Log::Message("userDirectory: '" + userDirectory.string() + "'");
  const fs::path videoDirectory = userDirectory / "Videos";
  Log::Message("videoDirectory: '" + videoDirectory.string() + "'");
  if (IsFolder(videoDirectory.string())) {
    lastDirectory = videoDirectory.string();
    return;
  }
  // Only a note: a missing folder is no fault the user has to answer.
  Log::Warning("Video directory not found.");
  lastDirectory = userDirectory.string();
}

void FileBrowserHandler::Open() {
  ChooseStartFolder();
  // The fallback may not exist either, and a missing folder must not overwrite the stored
  // preference.
  if (IsFolder(lastDirectory)) preferences.SetString(PreferenceKey(), lastDirectory);
  try {
    InAppFilePanel panel(browser);
    panel.SetBookmarks(GetDefaultFolders());
    // Runs before the labels and extensions are read below, so a listener can still change them
    // for this opening.
    onEnabled.Invoke();
    if (browserType == BrowserType::Save) {
      panel.ShowSaveFilePanel(windowLabel, lastDirectory, filterLabel, validExtensions,
                              [this](const std::optional<std::string>& chosen) {
                                // A cancelled save leaves path empty or unset, and Update ignores
                                // both.
                                path = chosen;
                                if (!chosen || chosen->empty()) SetEnabled(false);
                              });
      return;
    }
    panel.ShowOpenFilePanel(windowLabel, lastDirectory, filterLabel, validExtensions, false,
                            [this](const std::optional<std::vector<std::string>>& chosen) {
                              if (!chosen || chosen->empty()) {
                                path.reset();
                                SetEnabled(false);
                                return;
                              }
                              // Only the first entry of the list is used; Update reports it later.
                              path = chosen->front();
                            });
  } catch (const std::exception& error) {
    Log::Error(error.what());
  }
}

void FileBrowserHandler::Update() {
  if (!path || path->empty()) return;
  // Clears path before the listeners run, so one choice is reported once.
  const std::string chosen = *std::exchange(path, std::nullopt);
  // A file that went away between the choice and its report is no choice.
  if (browserType == BrowserType::Open && !IsFile(chosen)) {
    Log::Error("File: '" + chosen + "' does not exist!");
    SetEnabled(false);
    return;
  }
  // Listeners run before the shared folder moves, so LastDirectory still returns the previous one
  // to them.
  onFileSelected.Invoke(chosen);
  lastDirectory = fs::path(chosen).parent_path().string();
  preferences.SetString(PreferenceKey(), lastDirectory);
  SetEnabled(false);
  if (debugOn) Log::Message("File selected: '" + chosen + "'");
}

void FileBrowserHandler::SetLocalVideoFilePath(const std::string& chosen) {
  if (localAddressInput != nullptr) localAddressInput->setText(QString::fromStdString(chosen));
}

std::string FileBrowserHandler::GetExternalStoragePath() { return "/"; }

std::string FileBrowserHandler::GetDefaultMobileFolder() {
  const std::string external = GetExternalStoragePath();
  const fs::path movies = fs::path(external) / "Movies";
  if (IsFolder(movies.string())) return movies.string();
  return IsFolder(external) ? external : "/";
}

std::vector<FileBrowserHandler::FolderEntry> FileBrowserHandler::GetDefaultFolders() const {
  const std::string external = GetExternalStoragePath();
  // This entry is added without a folder check, so the list is never empty; with "/" as the
  // storage path it is labelled "Internal".
  std::vector<FolderEntry> folders{{external != "/" ? "External" : "Internal", external}};
  // Prefers "/sdcard", then the external path. If neither is a folder, "/sdcard" is named anyway
  // and the next test skips the block.
  const std::string base = IsFolder("/sdcard") ? "/sdcard" : (IsFolder(external) ? external : "/sdcard");
  if (IsFolder(base)) {
    for (const auto& [label, folder] : std::initializer_list<FolderEntry>{
             {"Movies", "Movies"}, {"Camera", "DCIM"}, {"Download", "Download"}, {"Pictures", "Pictures"}}) {
      const fs::path full = fs::path(base) / folder;
      if (IsFolder(full.string())) folders.emplace_back(label, full.string());
    }
  }
  if (IsFolder("/storage/extSdCard")) folders.emplace_back("ExtSDCard", "/storage/extSdCard");
  // Mobile lists end here, without the desktop folders.
  if (platformCheck.IsMobile()) return folders;
  // A desktop user looks for the home folder and its usual places.
  const fs::path home = documentsFolder.parent_path();
  for (const auto& [label, folder] : std::initializer_list<std::pair<std::string, fs::path>>{
           {"Home", home}, {"Documents", documentsFolder}, {"Videos", home / "Videos"}, {"Desktop", home / "Desktop"}}) {
    if (IsFolder(folder.string())) folders.emplace_back(label, folder.string());
  }
  return folders;
}

}  // namespace marvisto
