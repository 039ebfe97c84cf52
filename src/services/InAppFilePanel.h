#pragma once

#include <QIcon>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "services/FilePanel.h"

namespace marvisto {

class FileBrowser;

// Asks for a file through the app's own browser: an open request shows only existing entries,
// a save request a name field.
class InAppFilePanel : public FilePanel {
 public:
  using FolderEntry = std::pair<std::string, std::string>;

  // Throws std::runtime_error "Cannot find FileBrowser in scene!" without a browser.
  explicit InAppFilePanel(FileBrowser* browser);

  void ShowOpenFilePanel(const std::string& title, const std::string& directory, const std::string& filterLabel,
                         const std::vector<std::string>& extensions, bool multiselect,
                         OpenCompleted onComplete) override;
  void ShowSaveFilePanel(const std::string& title, const std::string& directory, const std::string& defaultName,
                         const std::vector<std::string>& extensions, SaveCompleted onComplete) override;

  void SetBookmarks(const std::vector<FolderEntry>& entries);
  void SetFileTypes(const std::vector<std::string>& extensions);

  std::map<std::string, QIcon> iconMap;

 private:
  void Prepare(const std::string& title, const std::string& directory, const std::vector<std::string>& extensions);

  FileBrowser& browser;
};

}  // namespace marvisto
