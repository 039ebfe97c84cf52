/*
 * Puts the presentation entries into an existing menu and keeps the list of recent paths. The
 * preferences hold the list as text with one path per line, and no copy of it is kept here. Each
 * change reads the list, alters it and passes it to Store, which saves it and rebuilds the
 * submenu.
 */
#include "app/FileMenu.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <algorithm>
#include <sstream>

#include "platform/prefs/Preferences.h"

namespace marvisto {
namespace {

constexpr const char* recentKey = "recentPresentations";

}  // namespace

FileMenu::FileMenu(QMenu& menu, Preferences& preferences, Actions actions)
    : QObject(&menu), preferences(preferences), actions(std::move(actions)), recentMenu(new QMenu(tr("Open &Recent"), &menu)) {
  // Each entry goes in before this same action, so the entries end up in the order of the calls
  // below. With an empty menu it is null, and Qt then appends.
  QAction* before = menu.actions().isEmpty() ? nullptr : menu.actions().front();
  const auto add = [&](const QString& text, const QKeySequence& keys, const Action& action) {
    auto* entry = new QAction(text, &menu);
    entry->setShortcut(keys);
    connect(entry, &QAction::triggered, this, [action] {
      if (action) action();
    });
    menu.insertAction(before, entry);
  };
  // The parameter of the same name has been moved from by now, hence this->actions.
  add(tr("&New"), QKeySequence::New, this->actions.newPresentation);
  add(tr("&Open..."), QKeySequence::Open, this->actions.open);
  menu.insertMenu(before, recentMenu);
  menu.insertSeparator(before);
  add(tr("&Save"), QKeySequence::Save, this->actions.save);
  add(tr("Save &As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this->actions.saveAs);
  menu.insertSeparator(before);
  RebuildRecent();
}

std::vector<std::string> FileMenu::Recent() const {
  std::vector<std::string> paths;
  std::istringstream stored(preferences.GetString(recentKey, ""));
  for (std::string line; std::getline(stored, line);) {
    if (!line.empty()) paths.push_back(line);
  }
  return paths;
}

void FileMenu::Store(const std::vector<std::string>& paths) {
  std::string joined;
  for (const std::string& path : paths) joined += path + '\n';
  preferences.SetString(recentKey, joined);
  preferences.Save();
  RebuildRecent();
}

void FileMenu::Remember(const std::string& path) {
  // A newline inside a path would split it into two entries when the list is read back.
  if (path.empty() || path.find('\n') != std::string::npos) return;
  const std::string absolute = QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
  std::vector<std::string> paths = Recent();
  // Erasing first moves a path that is already listed to the front instead of listing it twice.
  std::erase(paths, absolute);
  paths.insert(paths.begin(), absolute);
  // With 8 paths stored, a new one makes 9 and the last, the least recently remembered, drops out.
  if (paths.size() > recentCount) paths.resize(recentCount);
  Store(paths);
}

// The path must match the stored absolute form exactly, since it is not made absolute here as in
// Remember.
void FileMenu::Forget(const std::string& path) {
  std::vector<std::string> paths = Recent();
  std::erase(paths, path);
  Store(paths);
}

void FileMenu::RebuildRecent() {
  recentMenu->clear();
  const std::vector<std::string> paths = Recent();
  recentMenu->setEnabled(!paths.empty());
  int number = 1;
  for (const std::string& path : paths) {
    // The ampersand makes the number the key that picks the entry, so the first is reached with 1.
    const QString text = QStringLiteral("&%1 %2").arg(number++).arg(QFileInfo(QString::fromStdString(path)).fileName());
    QAction* entry = recentMenu->addAction(text);
    entry->setToolTip(QString::fromStdString(path));
    connect(entry, &QAction::triggered, this, [this, path] {
      if (actions.openRecent) actions.openRecent(path);
    });
  }
}

}  // namespace marvisto
