/*
 * Builds the widgets of the file browser in code, starts the browser on them and gives tests short
 * ways to fill the scratch folder and press rows. The widgets are made first, the browser
 * component is added to the scene with them, and one frame starts it. The helpers then work on the
 * disk or on the browser's present list, so files are best made before the address is visited.
 */
#include "FileBrowserRig.h"

#include <QVBoxLayout>
#include <fstream>

namespace marvisto {
namespace {

// Qt parents own these widgets, up to the window, so the plain pointers in the result are valid as
// long as the window is.
FileBrowser::Widgets MakeWidgets(QWidget& window) {
  FileBrowser::Widgets parts;
  parts.browserObject = new QWidget(&window);
  parts.title = new QLabel(parts.browserObject);
  parts.mainContent = new QScrollArea(parts.browserObject);
  parts.mainContent->setWidget(new QWidget);
  // The frame takes its width at the top and the bottom, so adding it twice leaves a view exactly
  // 100 pixels high.
  parts.mainContent->setGeometry(0, 0, 300, 100 + 2 * parts.mainContent->frameWidth());
  // A horizontal bar would take its height from that view and change the number of rows in it.
  parts.mainContent->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  parts.addressInput = new QLineEdit(parts.browserObject);
  parts.nameInput = new QLineEdit(parts.browserObject);
  // The loop goes over the addresses of the pointer members, so that each new button is stored in
  // its own member.
  for (QAbstractButton** button : {&parts.backButton, &parts.forwardButton, &parts.upButton, &parts.quitButton,
                                   &parts.cancelButton, &parts.submitButton, &parts.alertOkButton,
                                   &parts.alertCancelButton}) {
    *button = new QPushButton(parts.browserObject);
  }
  parts.alertPanel = new QWidget(parts.browserObject);
  // The text holds the place {0}, which the browser replaces with the name of the file about to be
  // overwritten.
  parts.alertMessage = new QLabel(QStringLiteral("Replace {0}?"), parts.alertPanel);
  parts.fileTypeDropDown = new QComboBox(parts.browserObject);
  parts.navPanel = new QWidget(parts.browserObject);
  // Constructing the layout with the panel as its parent also installs it there.
  new QVBoxLayout(parts.navPanel);
  parts.newFolderButton = new QPushButton(parts.browserObject);
  parts.newFolderPanel = new QWidget(parts.browserObject);
  parts.newFolderInput = new QLineEdit(parts.newFolderPanel);
  parts.newFolderMessage = new QLabel(parts.newFolderPanel);
  return parts;
}

}  // namespace

// The initialisers follow the member order: the window and the modal scene exist before the
// widgets, and the widgets before the browser that receives them.
FileBrowserRig::FileBrowserRig()
    : widgets(MakeWidgets(window)),
      browser(modal.scene.Add<FileBrowser>(widgets, QIcon(), QIcon())) {
  window.resize(400, 300);
  window.show();
  // Showing the window shows its children too, so the browser part is hidden afterwards and before
  // the frame that starts the component.
  widgets.browserObject->hide();
  modal.Frames(1);
}

void FileBrowserRig::MakeFiles(const std::vector<std::string>& relativePaths) const {
  for (const std::string& path : relativePaths) {
    std::filesystem::create_directories((scratch.Path() / path).parent_path());
    // The temporary stream closes at the end of the statement, so the file with its single byte is
    // on disk before the next step.
    std::ofstream(scratch.Path() / path) << "x";
  }
}

void FileBrowserRig::MakeFolders(const std::vector<std::string>& relativePaths) const {
  for (const std::string& path : relativePaths) std::filesystem::create_directories(scratch.Path() / path);
}

std::string FileBrowserRig::Folder(const std::string& relative) const {
  std::string folder = (scratch.Path() / relative).string();
  // The browser shows folders with a closing slash. Joining an empty relative path already leaves
  // one, so it is added just where it is missing.
  if (!folder.ends_with('/')) folder += '/';
  return folder;
}

void FileBrowserRig::SetTypes(const std::vector<std::string>& patterns) const {
  widgets.fileTypeDropDown->clear();
  for (const std::string& pattern : patterns) widgets.fileTypeDropDown->addItem(QString::fromStdString(pattern));
}

std::vector<std::string> FileBrowserRig::Listed() const {
  std::vector<std::string> names;
  // The slash marks folders, so a folder and a file of the same name stay apart in a comparison.
  for (const auto& entry : browser.CurrentDirs()) names.push_back(entry.name + "/");
  for (const auto& entry : browser.CurrentFiles()) names.push_back(entry.name);
  return names;
}

// Looks through the rows that exist at the moment. An entry scrolled out of view may have none,
// and the result is then null.
QAbstractButton* FileBrowserRig::Row(const std::string& name) const {
  for (const auto& [index, row] : browser.ItemMap()) {
    if (row->text().toStdString() == name) return row;
  }
  return nullptr;
}

void FileBrowserRig::Click(const std::string& name) const {
  // A missing row is passed over silently; the test notices by what does not happen next.
  if (QAbstractButton* row = Row(name)) row->click();
}

}  // namespace marvisto
