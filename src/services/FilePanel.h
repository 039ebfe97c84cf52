#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace marvisto {

// Asks the user for one file path to open or to save under.
class FilePanel {
 public:
  using OpenCompleted = std::function<void(const std::optional<std::vector<std::string>>& paths)>;
  using SaveCompleted = std::function<void(const std::optional<std::string>& path)>;

  virtual ~FilePanel() = default;

  virtual void ShowOpenFilePanel(const std::string& title, const std::string& directory,
                                 const std::string& filterLabel, const std::vector<std::string>& extensions,
                                 bool multiselect, OpenCompleted onComplete) = 0;
  virtual void ShowSaveFilePanel(const std::string& title, const std::string& directory,
                                 const std::string& defaultName, const std::vector<std::string>& extensions,
                                 SaveCompleted onComplete) = 0;
};

}  // namespace marvisto
