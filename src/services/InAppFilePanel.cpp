#include "services/InAppFilePanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <stdexcept>

#include "services/FileBrowser.h"

namespace marvisto {
namespace {

FileBrowser& Found(FileBrowser* browser) {
  if (browser == nullptr) throw std::runtime_error("Cannot find FileBrowser in scene!");
  return *browser;
}

std::string PatternOf(const std::string& extension) {
  if (extension.starts_with('*')) return extension;
  if (extension.starts_with('.')) return "*" + extension;
  return "*." + extension;
}

}  // namespace

InAppFilePanel::InAppFilePanel(FileBrowser* browser) : browser(Found(browser)) {}

void InAppFilePanel::Prepare(const std::string& title, const std::string& directory,
                             const std::vector<std::string>& extensions) {
  browser.SetTitle(title);
  SetFileTypes(extensions);
  if (!directory.empty()) {
    browser.m_DefaultPath = directory;
    browser.GoToAddress(directory);
  }
}

void InAppFilePanel::ShowOpenFilePanel(const std::string& title, const std::string& directory, const std::string&,
                                       const std::vector<std::string>& extensions, bool, OpenCompleted onComplete) {
  if (QLineEdit* name = browser.Parts().nameInput) name->hide();
  browser.m_OnlySubmitExistPath = true;
  Prepare(title, directory, extensions);
  browser.m_OnSubmit.RemoveAllListeners();
  browser.m_OnSubmit.AddListener(
      [onComplete](const std::string& path) { onComplete(std::vector<std::string>{path}); });
  browser.m_OnCancel.RemoveAllListeners();
  browser.m_OnCancel.AddListener([onComplete] { onComplete(std::nullopt); });
  browser.Reopen();
}

void InAppFilePanel::ShowSaveFilePanel(const std::string& title, const std::string& directory, const std::string&,
                                       const std::vector<std::string>& extensions, SaveCompleted onComplete) {
  browser.m_OnlySubmitExistPath = false;
  if (QLineEdit* name = browser.Parts().nameInput) name->show();
  Prepare(title, directory, extensions);
  browser.m_OnSubmit.RemoveAllListeners();
  browser.m_OnSubmit.AddListener([onComplete](const std::string& path) { onComplete(path); });
  browser.m_OnCancel.RemoveAllListeners();
  browser.m_OnCancel.AddListener([onComplete] { onComplete(std::nullopt); });
  browser.Reopen();
}

void InAppFilePanel::SetBookmarks(const std::vector<FolderEntry>& entries) {
  browser.m_BookMarkList.MarkList.clear();
  for (const auto& [label, path] : entries) {
    if (label.empty() || path.empty()) continue;
    browser.m_BookMarkList.Add(BookMark{.Label = label, .Type = BookMark::Custom, .customPath = path});
  }
  browser.ReloadBookMark();
}

void InAppFilePanel::SetFileTypes(const std::vector<std::string>& extensions) {
  QComboBox* types = browser.Parts().fileTypeDropDown;
  if (types == nullptr) return;
  const QIcon remembered = types->count() > 0 ? types->itemIcon(0) : QIcon();
  const QSignalBlocker quiet(types);
  types->clear();
  if (extensions.empty()) {
    types->addItem(remembered, QStringLiteral("*.*"));
    return;
  }
  for (const std::string& extension : extensions) {
    const auto own = iconMap.find(extension);
    types->addItem(own != iconMap.end() ? own->second : remembered, QString::fromStdString(PatternOf(extension)));
  }
}

}  // namespace marvisto
