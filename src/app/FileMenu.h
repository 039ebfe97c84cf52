#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <vector>

class QMenu;

namespace marvisto {

class Preferences;

// The File menu's presentation entries: new, open, the presentations opened last, save and
// save as. The recent list outlives the run.
class FileMenu : public QObject {
  Q_OBJECT

 public:
  using Action = std::function<void()>;
  struct Actions {
    Action newPresentation;
    Action open;
    Action save;
    Action saveAs;
    std::function<void(const std::string& path)> openRecent;
  };

  static constexpr std::size_t recentCount = 8;

  // The entries go before what the menu holds already.
  FileMenu(QMenu& menu, Preferences& preferences, Actions actions);

  // Puts path first in the recent list.
  void Remember(const std::string& path);
  void Forget(const std::string& path);
  std::vector<std::string> Recent() const;
  QMenu* RecentMenu() const { return recentMenu; }

 private:
  void Store(const std::vector<std::string>& paths);
  void RebuildRecent();

  Preferences& preferences;
  Actions actions;
  QMenu* recentMenu;
};

}  // namespace marvisto
