#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "ModalPanelRig.h"
#include "services/FileBrowser.h"
#include "support/ScratchFolder.h"

namespace marvisto {

// The file browser on plain widgets, beside a modal panel, in a scene on the manual clock (a
// quarter second a frame), over a scratch folder the test fills.
class FileBrowserRig {
 public:
  // The list shows five rows.
  FileBrowserRig();

  // Empty files and folders under the scratch folder.
  void MakeFiles(const std::vector<std::string>& relativePaths) const;
  void MakeFolders(const std::vector<std::string>& relativePaths) const;
  std::string Folder(const std::string& relative = {}) const;
  void SetTypes(const std::vector<std::string>& patterns) const;
  // The names of the rows in list order (folders first).
  std::vector<std::string> Listed() const;
  QAbstractButton* Row(const std::string& name) const;
  void Click(const std::string& name) const;

  // The widgets outlive the scene.
  QWidget window;
  ModalPanelRig modal;
  ScratchFolder scratch;
  FileBrowser::Widgets widgets;
  FileBrowser& browser;
};

}  // namespace marvisto
