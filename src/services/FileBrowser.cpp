/*
 * Runs a file chooser on widgets it is given, either to open an existing entry or to name a file
 * to save. Awake connects the widgets and must come before Reopen, which shows the browser and
 * enters a folder. Navigation ends in Show, which lists the folder into currentDirs and
 * currentFiles and builds buttons just for the rows near the view. Row numbers count folders
 * first, then files, and itemMap, selectingId and prevShownId all use them, so they are reset with
 * each new listing. Submit or CancelBrowsing ends the session with an event.
 */
#include "services/FileBrowser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cctype>
#include <set>
#include <system_error>

#include "platform/engine/Time.h"
#include "platform/engine/Wait.h"
#include "services/ModalPanel.h"

namespace marvisto {
namespace fs = std::filesystem;
namespace {

constexpr float flashStepSeconds = 0.04F;
const QColor flashColour = QColor::fromRgbF(0.9F, 0.3F, 0.3F, 1);

std::string Lower(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool IsHidden(const fs::path& path) { return path.filename().string().starts_with('.'); }

// The error_code overload makes an unreadable or vanished path count as "not a folder" instead of
// throwing, which lets callers test remembered paths freely.
bool IsFolder(const fs::path& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

// Anything that exists and is not a folder counts, and links are followed, so a dangling link is
// not a file here.
bool IsFile(const fs::path& path) {
  std::error_code error;
  return !path.empty() && fs::exists(path, error) && !fs::is_directory(path, error);
}

// "*.*" takes every file, "*.ext" the files ending in ".ext" in any letter case.
bool Matches(const fs::path& file, const std::string& pattern) {
  if (pattern == "*.*") return true;
  // Dropping the star leaves the dot, so "*.MP4" becomes ".mp4" and matches "clip.Mp4". The
  // pattern must not be empty, or substr throws.
  return Lower(file.extension().string()) == Lower(pattern.substr(1));
}

// An empty path becomes "/".
std::string WithTrailingSeparator(std::string path) {
  if (!path.ends_with('/')) path += '/';
  return path;
}

// Names that cannot be one file in the shown folder.
bool IsValidFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

void SetBackground(QLineEdit* field, const std::optional<QColor>& colour) {
  if (field == nullptr) return;
  // An empty style sheet gives the field back its normal look. name() yields "#rrggbb", so the
  // colour's alpha is ignored.
  field->setStyleSheet(colour ? QStringLiteral("QLineEdit { background-color: %1; }").arg(colour->name()) : QString());
}

// Backspace outside the text fields navigates; with Control held it goes back.
class BackspaceFilter : public QObject {
 public:
  explicit BackspaceFilter(std::function<void(bool)> onBackspace) : onBackspace(std::move(onBackspace)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // While a line edit has the focus, Backspace must keep deleting text, so the key is passed on
    // untouched.
    if (key->key() != Qt::Key_Backspace || qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr) {
      return QObject::eventFilter(watched, event);
    }
    onBackspace(key->modifiers().testFlag(Qt::ControlModifier));
    // Returning true ends the key's delivery, so the focused widget does not handle it too.
    return true;
  }

 private:
  std::function<void(bool)> onBackspace;
};

// The name field's own keys: Enter creates, Escape gives up, and neither reaches a shortcut of the window.
class FolderNameKeys : public QObject {
 public:
  explicit FolderNameKeys(std::function<void()> onEscape) : onEscape(std::move(onEscape)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape) {
      return QObject::eventFilter(watched, event);
    }
    // Qt sends ShortcutOverride before it tries shortcuts. Accepting it makes the key arrive as an
    // ordinary KeyPress, which comes through this filter a second time.
    if (type == QEvent::ShortcutOverride) {
      event->accept();
      return true;
    }
    // Enter continues to the line edit, whose returnPressed signal is what creates the folder.
    // Escape is used up here.
    if (key != Qt::Key_Escape) return QObject::eventFilter(watched, event);
    onEscape();
    return true;
  }

 private:
  std::function<void()> onEscape;
};

// A focused button's own keys, Space and Enter, press it rather than reach the window's shortcuts.
class ButtonKeys : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) return QObject::eventFilter(watched, event);
    if (type == QEvent::ShortcutOverride) {
      event->accept();
      return true;
    }
    // Space is left to the button, which presses and releases itself with it. Enter is turned into
    // a click here and consumed.
    if (key == Qt::Key_Space) return QObject::eventFilter(watched, event);
    if (auto* button = qobject_cast<QAbstractButton*>(watched)) button->click();
    return true;
  }
};

// Fills the first "{0}" only, so a name that itself contains "{0}" is left intact. A message
// without the slot comes back unchanged.
std::string WithName(std::string message, const std::string& name) {
  if (const std::size_t slot = message.find("{0}"); slot != std::string::npos) message.replace(slot, 3, name);
  return message;
}

}  // namespace

FileBrowser::FileBrowser(Widgets widgets, QIcon fileIcon, QIcon directoryIcon)
    : widgets(widgets), m_FileIcon(std::move(fileIcon)), m_DirectoryIcon(std::move(directoryIcon)) {}

// The filters are taken off the widgets before they are destroyed, and the rows built here are
// deleted. The widgets must therefore still exist at this point.
FileBrowser::~FileBrowser() {
  if (widgets.browserObject != nullptr && keyFilter) widgets.browserObject->removeEventFilter(keyFilter.get());
  if (widgets.newFolderInput != nullptr && newFolderKeys) widgets.newFolderInput->removeEventFilter(newFolderKeys.get());
  if (newFolderButtonKeys) {
    for (QAbstractButton* button : NewFolderButtons()) button->removeEventFilter(newFolderButtonKeys.get());
  }
  ClearItems();
}

void FileBrowser::Awake() {
  // Connections made with this object as context end when it is destroyed, which matters because
  // their lambdas capture this.
  QObject* context = connections.get();
  const auto click = [context](QAbstractButton* button, auto action) {
    if (button != nullptr) QObject::connect(button, &QAbstractButton::clicked, context, action);
  };
  click(widgets.backButton, [this] { GoBack(); });
  click(widgets.forwardButton, [this] { GoForward(); });
  click(widgets.upButton, [this] { GoUp(); });
  click(widgets.quitButton, [this] { CancelBrowsing(); });
  click(widgets.cancelButton, [this] { CancelBrowsing(); });
  click(widgets.submitButton, [this] { Submit(); });
  // Confirming a replacement submits again. SubmitSave then finds the alert showing for the same
  // path and goes through to Finish.
  click(widgets.alertOkButton, [this] { Submit(); });
  click(widgets.alertCancelButton, [this] { HideAlert(); });
  click(widgets.newFolderButton, [this] { BeginNewFolder(); });
  newFolderButtonKeys = std::make_unique<ButtonKeys>();
  for (QAbstractButton* button : NewFolderButtons()) button->installEventFilter(newFolderButtonKeys.get());
  click(widgets.newFolderCreateButton, [this] { CreateNewFolder(); });
  click(widgets.newFolderCancelButton, [this] { CancelNewFolder(); });
  if (widgets.newFolderInput != nullptr) {
    QObject::connect(widgets.newFolderInput, &QLineEdit::returnPressed, context, [this] { CreateNewFolder(); });
    newFolderKeys = std::make_unique<FolderNameKeys>([this] { CancelNewFolder(); });
    widgets.newFolderInput->installEventFilter(newFolderKeys.get());
  }
  if (widgets.addressInput != nullptr) {
    QObject::connect(widgets.addressInput, &QLineEdit::returnPressed, context,
                     [this] { GoToAddress(widgets.addressInput->text().toStdString()); });
  }
  if (widgets.nameInput != nullptr) {
    QObject::connect(widgets.nameInput, &QLineEdit::returnPressed, context, [this] { Submit(); });
  }
  if (widgets.mainContent != nullptr) {
    QObject::connect(widgets.mainContent->verticalScrollBar(), &QScrollBar::valueChanged, context,
                     [this] { OnScroll(); });
  }
  if (QComboBox* types = widgets.fileTypeDropDown) {
    // Runs from the end because removing an item shifts the ones after it, and a forward loop
    // would skip entries.
    for (int index = types->count() - 1; index >= 0; --index) {
      if (CheckFileType(types->itemText(index).toStdString()) != 0) types->removeItem(index);
    }
    for (int index = 0; index < types->count(); ++index) {
      const std::string pattern = types->itemText(index).toStdString();
      const QIcon own = types->itemIcon(index);
      // An item's own icon wins; otherwise "*." gets the folder icon and other patterns the file
      // icon. IconFor looks entries up by this same text.
      fileIconMap[pattern] = !own.isNull() ? own : (pattern == "*." ? m_DirectoryIcon : m_FileIcon);
    }
    // With no usable pattern left, one that takes every file is added. The change signal is
    // connected after this, so setting up the list does not start navigation.
    if (types->count() == 0) types->addItem(QStringLiteral("*.*"));
    QObject::connect(types, &QComboBox::currentIndexChanged, context, [this] { OnFileTypeChanged(); });
  }
  ReloadBookMark();
  if (widgets.addressInput != nullptr) widgets.addressInput->setText(QString::fromStdString(m_DefaultPath));
  // Kept as the template with its "{0}" slot, since SubmitSave overwrites the label with a
  // filled-in copy.
  if (widgets.alertMessage != nullptr) alertWindowBaseMsg = widgets.alertMessage->text().toStdString();
  if (widgets.browserObject != nullptr) {
    keyFilter = std::make_unique<BackspaceFilter>([this](bool control) { OnBackspace(control); });
    widgets.browserObject->installEventFilter(keyFilter.get());
  }
  HideAlert();
  CloseNewFolder();
}

std::string FileBrowser::Title() const { return widgets.title ? widgets.title->text().toStdString() : std::string(); }

void FileBrowser::SetTitle(const std::string& title) {
  if (widgets.title != nullptr) widgets.title->setText(QString::fromStdString(title));
}

std::string FileBrowser::AddressPath() const {
  return widgets.addressInput ? widgets.addressInput->text().toStdString() : std::string();
}

std::string FileBrowser::FileName() const {
  return widgets.nameInput ? widgets.nameInput->text().toStdString() : std::string();
}

std::string FileBrowser::CurrentSupportType() const {
  if (widgets.fileTypeDropDown == nullptr || widgets.fileTypeDropDown->count() == 0) return "*.*";
  return widgets.fileTypeDropDown->currentText().toStdString();
}

// Call this after changing m_OnlySubmitExistPath, because the button text and the New Folder
// button are set from it here. The folder is listed afresh each time, so changes made on disk
// while the browser was hidden appear.
void FileBrowser::Reopen() {
  if (widgets.submitButton != nullptr) widgets.submitButton->setText(m_OnlySubmitExistPath ? "Open" : "Save");
  if (widgets.newFolderButton != nullptr) widgets.newFolderButton->setVisible(!m_OnlySubmitExistPath);
  if (widgets.browserObject != nullptr) {
    widgets.browserObject->show();
    widgets.browserObject->raise();
  }
  GoToAddress(m_ShowLastAddressOnRestart ? AddressPath() : m_DefaultPath);
  // Saving starts in the name field when there is one; opening starts in the list, where Backspace
  // navigates.
  QWidget* focus = !m_OnlySubmitExistPath && widgets.nameInput ? static_cast<QWidget*>(widgets.nameInput)
                                                               : static_cast<QWidget*>(widgets.mainContent);
  if (focus != nullptr) focus->setFocus();
}

void FileBrowser::Hide() {
  if (widgets.browserObject != nullptr) widgets.browserObject->hide();
  CloseNewFolder();
  // A stopped fade never reaches its own final reset, so the backgrounds are cleared by hand
  // below.
  StopRoutine(addressFlash);
  StopRoutine(nameFlash);
  StopRoutine(newFolderFlash);
  SetBackground(widgets.addressInput, std::nullopt);
  SetBackground(widgets.nameInput, std::nullopt);
  SetBackground(widgets.newFolderInput, std::nullopt);
}

bool FileBrowser::Showing() const { return widgets.browserObject != nullptr && widgets.browserObject->isVisible(); }

// isHidden() looks at the panel's own state, so the answer does not depend on whether its parent
// is on screen.
bool FileBrowser::AlertShowing() const { return widgets.alertPanel != nullptr && !widgets.alertPanel->isHidden(); }

// Cleans up a typed or stored path, checks it and records history before showing it.
// "/data//clips" becomes "/data/clips/", and an empty path means the root.
void FileBrowser::GoToAddress(const std::string& path) {
  std::string target = "/";
  if (!path.empty()) {
    target = path;
    while (target.find("//") != std::string::npos) target.replace(target.find("//"), 2, "/");
    target = WithTrailingSeparator(target);
    const fs::path asFile(target.substr(0, target.size() - 1));
    // A path to a file leads to the folder holding it: "/data/clips/a.mp4" gives "/data/clips/".
    // The test needs the path without the slash just added, and absolute() gives a bare file name
    // a parent.
    if (target.size() > 1 && IsFile(asFile)) target = WithTrailingSeparator(fs::absolute(asFile).parent_path().string());
    if (!IsFolder(target)) {
      FlashAddress();
      // A refused address is replaced by the last shown one, and neither history list is touched.
      if (widgets.addressInput != nullptr) widgets.addressInput->setText(QString::fromStdString(prevShownAddress));
      return;
    }
  }
  // Reloading the same folder adds no step, and neither does the first visit, when no folder has
  // been shown yet. Going somewhere new drops the forward steps.
  if (IsFolder(prevShownAddress) && prevShownAddress != target) {
    backPath.push_back(prevShownAddress);
    forwardPath.clear();
  }
  Show(target);
  RefreshHistoryButtons();
}

void FileBrowser::RefreshHistoryButtons() {
  if (widgets.backButton != nullptr) widgets.backButton->setEnabled(!backPath.empty());
  if (widgets.forwardButton != nullptr) widgets.forwardButton->setEnabled(!forwardPath.empty());
}

void FileBrowser::GoBack() { Travel(backPath, forwardPath); }

void FileBrowser::GoForward() { Travel(forwardPath, backPath); }

// Moves one step between the two lists. With B shown, A in back and forward empty, going back
// shows A and leaves back empty and forward holding B. It calls Show directly because GoToAddress
// would record the move as a new visit and clear the forward list. If either folder is gone, both
// lists stay as they are.
void FileBrowser::Travel(std::vector<std::string>& from, std::vector<std::string>& to) {
  if (!from.empty() && IsFolder(from.back()) && IsFolder(prevShownAddress)) {
    // Copied before pop_back destroys the element.
    const std::string target = from.back();
    from.pop_back();
    to.push_back(prevShownAddress);
    Show(target);
  }
  RefreshHistoryButtons();
}

void FileBrowser::GoUp() {
  fs::path shown(prevShownAddress);
  // With a trailing slash, the first parent_path() only strips the slash: "/data/clips/" becomes
  // "/data/clips", and the next call gives "/data".
  if (!prevShownAddress.empty() && prevShownAddress.ends_with('/')) shown = shown.parent_path();
  const fs::path parent = shown.parent_path();
  // The root is its own parent, so going up from it passes an empty path, which GoToAddress reads
  // as the root again.
  GoToAddress(parent == shown ? std::string() : parent.string());
}

void FileBrowser::OnBackspace(bool control) {
  if (!Showing()) return;
  if (control) {
    GoBack();
  } else {
    GoUp();
  }
}

namespace {

// Runs of digits compare as numbers ("file2" before "file10"), the rest without regard to case;
// done here because the collator of the C locale ignores its numeric mode.
int CompareNaturally(const QString& left, const QString& right) {
  qsizetype l = 0;
  qsizetype r = 0;
  while (l < left.size() && r < right.size()) {
    if (left[l].isDigit() && right[r].isDigit()) {
      const qsizetype leftStart = l;
      const qsizetype rightStart = r;
      while (l < left.size() && left[l].isDigit()) ++l;
      while (r < right.size() && right[r].isDigit()) ++r;
      QStringView leftNumber = QStringView(left).mid(leftStart, l - leftStart);
      QStringView rightNumber = QStringView(right).mid(rightStart, r - rightStart);
      while (leftNumber.size() > 1 && leftNumber.front() == u'0') leftNumber = leftNumber.mid(1);
      while (rightNumber.size() > 1 && rightNumber.front() == u'0') rightNumber = rightNumber.mid(1);
      // With leading zeros gone, the longer run is the larger number: "007" against "12" compares
      // "7" with "12", one digit against two. Nothing is converted to an integer, so long runs
      // cannot overflow.
      if (leftNumber.size() != rightNumber.size()) return leftNumber.size() < rightNumber.size() ? -1 : 1;
      if (const int order = leftNumber.compare(rightNumber); order != 0) return order;
      continue;
    }
    const int order = QString::compare(QString(left[l]), QString(right[r]), Qt::CaseInsensitive);
    if (order != 0) return order;
    ++l;
    ++r;
  }
  // When one name is the beginning of the other, the shorter comes first: "file" before "file2".
  if (l < left.size() || r < right.size()) return l < left.size() ? 1 : -1;
  // Names equal so far, such as "file01" and "file1" or "A" and "a", still get a fixed order
  // instead of depending on how the disk lists them.
  return QString::compare(left, right, Qt::CaseSensitive);
}

}  // namespace

// As file managers list names: "file2" before "file10", letters without regard to case.
void FileBrowser::SortByName(std::vector<Entry>& entries) {
  std::ranges::stable_sort(entries, [](const Entry& left, const Entry& right) {
    return CompareNaturally(QString::fromStdString(left.name), QString::fromStdString(right.name)) < 0;
  });
}

// Replaces the listing, selection and scroll position with those of the given folder. Callers
// check that it is one; if it cannot be read, the list ends up empty or partial and nothing is
// thrown.
void FileBrowser::Show(const fs::path& path) {
  // A name asked for belongs to the folder it was asked in.
  CloseNewFolder();
  ClearItems();
  currentFiles.clear();
  currentDirs.clear();
  std::error_code error;
  for (fs::directory_iterator it(path, fs::directory_options::skip_permission_denied, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code kind;
    if (!IsHidden(it->path()) && it->is_directory(kind)) currentDirs.push_back({it->path().filename().string(), it->path()});
  }
  ListFiles(path);
  SortByName(currentDirs);
  SortByName(currentFiles);
  const int count = static_cast<int>(currentDirs.size() + currentFiles.size());
  QWidget* content = widgets.mainContent ? widgets.mainContent->widget() : nullptr;
  // The content is as tall as the full list, although few rows exist as widgets, so the scroll bar
  // covers each entry.
  if (content != nullptr) content->setFixedSize(widgets.mainContent->viewport()->width(), count * FILE_BASE_HEIGHT);
  if (widgets.addressInput != nullptr) widgets.addressInput->setText(QString::fromStdString(path.string()));
  // Later steps, such as history, saving and creating folders, start from this remembered text
  // rather than from what the user may be typing in the field.
  prevShownAddress = AddressPath();
  SetBackground(widgets.addressInput, std::nullopt);
  SetBackground(widgets.nameInput, std::nullopt);
  // The old row number would point at an unrelated entry in the new list. This also empties the
  // name field, which is why CreateNewFolder saves and restores it.
  ClearSelection();
  if (widgets.mainContent != nullptr) {
    // Resetting the bar would otherwise call OnScroll and fill rows before the forced fill below.
    const QSignalBlocker quiet(widgets.mainContent->verticalScrollBar());
    widgets.mainContent->verticalScrollBar()->setValue(0);
  }
  verticalScrollValue = 0;
  ShowVisibleItems(true);
}

// Either the chosen pattern alone is listed or, with m_ShowAllSupportTypes, the files matching any
// pattern in the drop-down. "*." stands for folders and adds no files.
void FileBrowser::ListFiles(const fs::path& folder) {
  if (!m_ShowAllSupportTypes || widgets.fileTypeDropDown == nullptr) {
    if (CurrentSupportType() != "*.") AddMatchingFiles(folder, CurrentSupportType());
    return;
  }
  for (int index = 0; index < widgets.fileTypeDropDown->count(); ++index) {
    const std::string pattern = widgets.fileTypeDropDown->itemText(index).toStdString();
    if (pattern == "*.") continue;
    AddMatchingFiles(folder, pattern);
    // This pattern has already taken every visible file, so later ones could add nothing.
    if (pattern == "*.*") break;
  }
}

void FileBrowser::AddMatchingFiles(const fs::path& folder, const std::string& pattern) {
  std::set<fs::path> listed;
  // Files found by earlier patterns are skipped, so a file matching two of them, as with "*.mp4"
  // and "*.*", is listed once.
  for (const Entry& file : currentFiles) listed.insert(file.fullPath);
  std::error_code error;
  for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code kind;
    if (IsHidden(it->path()) || it->is_directory(kind) || listed.contains(it->path())) continue;
    if (!Matches(it->path(), pattern)) continue;
    currentFiles.push_back({it->path().filename().string(), it->path()});
    listed.insert(it->path());
  }
}

float FileBrowser::VerticalScrollValue() const { return std::clamp(verticalScrollValue, 0.0F, 1.0F); }

// Counts whole rows only; ShowVisibleItems adds one more to cover a row cut by the edge.
int FileBrowser::ViewportRows() const {
  return widgets.mainContent ? widgets.mainContent->viewport()->height() / FILE_BASE_HEIGHT : 0;
}

void FileBrowser::OnScroll() {
  const QScrollBar* bar = widgets.mainContent->verticalScrollBar();
  // The maximum is 0 when the whole list fits, and dividing by it must be avoided.
  verticalScrollValue = bar->maximum() > 0 ? static_cast<float>(bar->value()) / static_cast<float>(bar->maximum()) : 0;
  ShowVisibleItems(false);
}

// Keeps widgets for a window of rows only. With 100 entries and 20 rows in view, first runs from 0
// at the top to 79 at the bottom; at the top rows 0 to 21 exist, at the bottom 79 to 99. Without
// force, nothing happens while first stays the same.
void FileBrowser::ShowVisibleItems(bool force) {
  const int count = static_cast<int>(currentDirs.size() + currentFiles.size());
  const int rows = ViewportRows();
  const int first = static_cast<int>(VerticalScrollValue() * static_cast<float>(std::max(0, count - rows - 1)));
  if (first == prevShownId && !force) return;
  // For an empty list this is -1, so the loop that adds rows does not run.
  const int last = std::min(first + rows + 1, count - 1);
  const int prevLast = std::min(prevShownId + rows + 1, count - 1);
  // Scrolling down removes rows above the new window, scrolling up those below it. Rows in both
  // windows keep their widgets, as AddItem ignores a row that is already there.
  if (prevShownId < first) {
    for (int index = std::max(prevShownId, 0); index < first; ++index) RemoveItem(index);
  } else {
    for (int index = last + 1; index <= prevLast; ++index) RemoveItem(index);
  }
  const int dirs = static_cast<int>(currentDirs.size());
  for (int index = first; index <= last; ++index) AddItem(index, index >= dirs, index == selectingId);
  prevShownId = first;
}

void FileBrowser::AddItem(int index, bool isFile, bool isSelected) {
  const Entry* entry = GetItem(index);
  QWidget* content = widgets.mainContent ? widgets.mainContent->widget() : nullptr;
  if (itemMap.contains(index) || entry == nullptr || content == nullptr) return;
  auto* row = new QPushButton(content);
  row->setObjectName(QStringLiteral("fileBrowserRow"));
  row->setFlat(true);
  row->setCheckable(true);
  row->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding-left: 4px; border: none; }"
                                    "QPushButton:checked { background-color: palette(highlight); color: palette(highlighted-text); }"));
  // The position comes from the row number alone, so rows can be built in any order and at any
  // scroll position.
  row->setGeometry(0, FILE_BASE_HEIGHT * index, content->width(), FILE_BASE_HEIGHT);
  row->setIcon(IconFor(*entry, isFile));
  row->setText(QString::fromStdString(entry->name.empty() ? entry->fullPath.string() : entry->name));
  // A selected row that was scrolled away and removed is marked again when it returns.
  row->setChecked(isSelected);
  // The click handler keeps its own copy, since entry points into a list that Show clears.
  const fs::path fullPath = entry->fullPath;
  // Each click reports the row as selected, so a second click on it can make a double click.
  QObject::connect(row, &QPushButton::clicked, row, [this, index, row, isFile, fullPath] {
    row->setChecked(true);
    OnItemSelected(index, row, isFile, fullPath);
  });
  row->show();
  itemMap[index] = row;
}

QIcon FileBrowser::IconFor(const Entry& entry, bool isFile) const {
  // A file "clip.mp4" looks up "*.mp4", the form of the drop-down's patterns; a file without an
  // extension looks up "*". Without a match the general icon is used.
  const std::string key = isFile ? "*" + entry.fullPath.extension().string() : "*.";
  const auto found = fileIconMap.find(key);
  if (found != fileIconMap.end() && !found->second.isNull()) return found->second;
  return isFile ? m_FileIcon : m_DirectoryIcon;
}

void FileBrowser::RemoveItem(int index) {
  const auto found = itemMap.find(index);
  if (found == itemMap.end()) return;
  delete found->second;
  itemMap.erase(found);
}

// Removes the direct children of the content widget, so that widget must hold nothing but rows.
// The -1 marks that no window of rows is shown.
void FileBrowser::ClearItems() {
  QWidget* content = widgets.mainContent ? widgets.mainContent->widget() : nullptr;
  if (content != nullptr) qDeleteAll(content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  itemMap.clear();
  prevShownId = -1;
}

// With 3 folders and 2 files, indexes 0 to 2 are folders, 3 is the first file and 5 gives null. So
// does -1, the value for no selection.
const FileBrowser::Entry* FileBrowser::GetItem(int index) const {
  const int dirs = static_cast<int>(currentDirs.size());
  if (index < 0) return nullptr;
  if (index < dirs) return &currentDirs[index];
  if (index < dirs + static_cast<int>(currentFiles.size())) return &currentFiles[index - dirs];
  return nullptr;
}

void FileBrowser::OnItemSelected(int index, QAbstractButton* row, bool isFile, const fs::path& fullPath) {
  const float now = GetTime().FrameTime();
  // Two clicks make a pair only on the same row widget and within DOUBLE_CLICK_TIME. The first
  // click has already selected the row, so Submit finds it selected.
  const bool doubleClick = row == lastClickTf && now - lastClickTime < DOUBLE_CLICK_TIME;
  lastClickTf = row;
  lastClickTime = now;
  if (doubleClick) {
    if (isFile) {
      Submit();
    } else {
      GoToAddress(fullPath.string());
    }
    return;
  }
  // The previous row may have been scrolled out and deleted; then there is nothing to uncheck.
  if (const auto previous = itemMap.find(selectingId); previous != itemMap.end() && previous->second != row) {
    previous->second->setChecked(false);
  }
  if (const Entry* entry = GetItem(index); entry != nullptr && widgets.nameInput != nullptr) {
    // When saving, a click on an existing file offers its name, and submitting it leads to the
    // replacement question.
    widgets.nameInput->setText(QString::fromStdString(entry->name));
  }
  selectingId = index;
}

void FileBrowser::ClearSelection() {
  if (widgets.nameInput != nullptr) widgets.nameInput->clear();
  selectingId = -1;
}

void FileBrowser::Submit() {
  if (m_OnlySubmitExistPath) {
    SubmitOpen();
  } else {
    SubmitSave();
  }
}

// Goes by the selected row, not by the text in the name field. A file is returned, while a folder
// is normally entered and the browser stays open.
void FileBrowser::SubmitOpen() {
  const Entry* entry = GetItem(selectingId);
  if (entry == nullptr) {
    RefuseName();
    return;
  }
  // Copied because GoToAddress below rebuilds the list that entry points into.
  const fs::path chosen = entry->fullPath;
  if (!IsFile(chosen)) {
    // The entry has vanished from the disk since it was listed.
    if (!IsFolder(chosen)) {
      FlashAddress();
      HideAlert();
      return;
    }
    // With the pattern "*." a folder is itself the result, so it falls through to Finish.
    if (CurrentSupportType() != "*.") {
      GoToAddress(chosen.string());
      HideAlert();
      return;
    }
  }
  Finish(chosen.string());
}

// Builds the path from the shown folder and the typed name, and finishes at once if nothing of
// that name exists. Otherwise it shows the alert and returns, and a second submit completes the
// save.
void FileBrowser::SubmitSave() {
  const std::string name = FileName();
  if (!IsValidFileName(name)) {
    RefuseName();
    return;
  }
  std::string chosen = (fs::path(prevShownAddress) / name).string();
  const std::string type = CurrentSupportType();
  if (type != "*.*" && type != "*.") {
    const std::string extension = type.substr(1);
    // For "*.mp4", "take" becomes "take.mp4", "take.MP4" stays as typed, and "take.avi" becomes
    // "take.avi.mp4". This comes before the existence check so that the final name is the one
    // tested.
    if (Lower(fs::path(chosen).extension().string()) != Lower(extension)) chosen += extension;
  }
  std::error_code error;
  // Every replacement is confirmed for the very file it replaces.
  if (fs::exists(chosen, error) && !(AlertShowing() && alertPath == chosen)) {
    std::string message = alertWindowBaseMsg;
    const std::string fileName = fs::path(chosen).filename().string();
    if (const std::size_t slot = message.find("{0}"); slot != std::string::npos) {
      message.replace(slot, 3, fileName);
    }
    if (widgets.alertMessage != nullptr) widgets.alertMessage->setText(QString::fromStdString(message));
    // Remembering the path ties the confirmation to it: if the name or folder is changed while the
    // alert is up, the next submit asks again.
    alertPath = chosen;
    if (widgets.alertPanel != nullptr) {
      widgets.alertPanel->show();
      widgets.alertPanel->raise();
    }
    if (widgets.alertOkButton != nullptr) widgets.alertOkButton->setFocus();
    return;
  }
  Finish(chosen);
}

// The event is raised before the browser hides. The path must not be a reference into the entry
// lists, which a listener could cause to be rebuilt; the callers pass local strings.
void FileBrowser::Finish(const std::string& path) {
  m_OnSubmit.Invoke(path);
  ClearItems();
  Hide();
  HideAlert();
}

void FileBrowser::RefuseName() {
  if (ModalPanel* panel = ModalPanel::Instance()) panel->Choice(invalidNameMessage, ModalPanel::Action(), "OK");
  FlashName();
  // Withdraws a pending replacement question, as the name it was about is no longer the one
  // submitted.
  HideAlert();
}

void FileBrowser::CancelBrowsing() {
  ClearItems();
  m_OnCancel.Invoke();
  Hide();
  HideAlert();
}

void FileBrowser::HideAlert() {
  if (widgets.alertPanel != nullptr) widgets.alertPanel->hide();
  // The confirmation goes with the panel, so a later save over the same file asks again.
  alertPath.clear();
}

// Leaves out absent buttons, so the filter can be installed and removed without null checks.
std::vector<QAbstractButton*> FileBrowser::NewFolderButtons() const {
  std::vector<QAbstractButton*> buttons;
  for (QAbstractButton* button : {widgets.newFolderButton, widgets.newFolderCreateButton, widgets.newFolderCancelButton}) {
    if (button != nullptr) buttons.push_back(button);
  }
  return buttons;
}

// Returns the message to show, or an empty string when the name can be tried. If the status of the
// path cannot be read, the name passes here and create_directory reports the error.
std::string FileBrowser::NewFolderRefusal(const fs::path& folder, const std::string& name) {
  // This holds for an empty name as well as for one made of blanks.
  if (std::ranges::all_of(name, [](unsigned char c) { return std::isspace(c) != 0; })) return emptyFolderNameMessage;
  if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos) return folderNameSeparatorMessage;
  if (name == "." || name == "..") return WithName(folderNameDotsMessage, name);
  std::error_code error;
  // A file or a dangling link of that name takes the name as well.
  if (fs::symlink_status(folder / name, error).type() != fs::file_type::not_found && !error) {
    return WithName(folderExistsMessage, name);
  }
  return {};
}

void FileBrowser::BeginNewFolder() {
  // Folders can be made only when saving. The panel and the input are both needed; the message
  // label is optional.
  if (m_OnlySubmitExistPath || widgets.newFolderPanel == nullptr || widgets.newFolderInput == nullptr) return;
  HideAlert();
  widgets.newFolderInput->clear();
  if (widgets.newFolderMessage != nullptr) {
    widgets.newFolderMessage->clear();
    widgets.newFolderMessage->hide();
  }
  widgets.newFolderPanel->show();
  widgets.newFolderInput->setFocus();
}

void FileBrowser::CreateNewFolder() {
  // This also guarantees that the input field exists, which the next line and SayNewFolderProblem
  // rely on.
  if (!AskingFolderName()) return;
  const std::string name = widgets.newFolderInput->text().toStdString();
  const fs::path folder(prevShownAddress);
  if (const std::string refusal = NewFolderRefusal(folder, name); !refusal.empty()) {
    SayNewFolderProblem(refusal);
    return;
  }
  std::error_code error;
  // False without an error means the folder was already there, so it appeared after the check
  // above. Real failures are handled next, with the system's own reason in the "{1}" slot.
  if (!fs::create_directory(folder / name, error) && !error) {
    SayNewFolderProblem(WithName(folderExistsMessage, name));
    return;
  }
  if (error) {
    std::string message = WithName(folderNotCreatedMessage, name);
    if (const std::size_t slot = message.find("{1}"); slot != std::string::npos) message.replace(slot, 3, error.message());
    SayNewFolderProblem(message);
    return;
  }
  // Entered at once, as a file manager does, with the file name the user had typed.
  const QString fileName = widgets.nameInput ? widgets.nameInput->text() : QString();
  // Show, reached from here, closes the name question and clears the file name, so the name is
  // read beforehand and put back afterwards.
  GoToAddress((folder / name).string());
  if (widgets.nameInput != nullptr) {
    widgets.nameInput->setText(fileName);
    widgets.nameInput->setFocus();
  }
}

void FileBrowser::CancelNewFolder() {
  // Read before closing, which hides the panel and would make the answer false. The focus moves
  // only if the question was open.
  const bool asking = AskingFolderName();
  CloseNewFolder();
  if (asking && widgets.newFolderButton != nullptr) widgets.newFolderButton->setFocus();
}

bool FileBrowser::AskingFolderName() const {
  return widgets.newFolderPanel != nullptr && widgets.newFolderInput != nullptr && !widgets.newFolderPanel->isHidden();
}

std::string FileBrowser::NewFolderMessage() const {
  if (widgets.newFolderMessage == nullptr || widgets.newFolderMessage->isHidden()) return {};
  return widgets.newFolderMessage->text().toStdString();
}

void FileBrowser::CloseNewFolder() {
  if (widgets.newFolderPanel != nullptr) widgets.newFolderPanel->hide();
  if (widgets.newFolderMessage != nullptr) {
    widgets.newFolderMessage->clear();
    widgets.newFolderMessage->hide();
  }
}

// Leaves the question open with the rejected text selected, so typing replaces it. A missing label
// drops the wording, but the field still flashes.
void FileBrowser::SayNewFolderProblem(const std::string& message) {
  if (widgets.newFolderMessage != nullptr) {
    widgets.newFolderMessage->setText(QString::fromStdString(message));
    widgets.newFolderMessage->show();
  }
  widgets.newFolderInput->selectAll();
  widgets.newFolderInput->setFocus();
  Flash(widgets.newFolderInput, newFolderFlash);
}

// Lists the same folder again under the new pattern; as the address is unchanged, no history step
// is added.
void FileBrowser::OnFileTypeChanged() { GoToAddress(AddressPath()); }

void FileBrowser::ReloadBookMark() {
  QLayout* layout = widgets.navPanel ? widgets.navPanel->layout() : nullptr;
  if (layout == nullptr) return;
  // takeAt hands over the layout item but not its widget, so each is deleted separately. The loop
  // ends when the layout returns null.
  while (QLayoutItem* item = layout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  for (const BookMark& mark : m_BookMarkList.MarkList) {
    auto* button = new QPushButton(QString::fromStdString(mark.Label));
    button->setObjectName(QString::fromStdString(mark.Label));
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 2px 6px; }"));
    // The path is worked out now and kept by the button, so changes to the bookmarks show only
    // after another reload.
    const std::string path = mark.Path();
    QObject::connect(button, &QPushButton::clicked, connections.get(), [this, path] { GoToAddress(path); });
    layout->addWidget(button);
  }
}

// Zero means usable; Awake removes drop-down items with any other result. "*.mp4", "*.*" and "*."
// give 0, "*" gives -1, "mp4" gives 1 and "*.tar.gz" gives 2 for its inner dot.
int FileBrowser::CheckFileType(const std::string& pattern) {
  if (pattern.size() < 2) return -1;
  if (!pattern.starts_with("*.")) return 1;
  const std::string rest = pattern.substr(2);
  if (rest == "*") return 0;
  const bool plain = std::ranges::all_of(rest, [](unsigned char c) { return std::isalnum(c) != 0; });
  return plain ? 0 : 2;
}

void FileBrowser::FlashAddress() { Flash(widgets.addressInput, addressFlash); }

void FileBrowser::FlashName() { Flash(widgets.nameInput, nameFlash); }

// Each field has its own handle. Stopping the earlier fade first keeps two of them from painting
// the same field in turn, and the colour starts again at full strength.
void FileBrowser::Flash(QLineEdit* field, engine::RoutineHandle& running) {
  if (field == nullptr) return;
  StopRoutine(running);
  SetBackground(field, flashColour);
  running = StartRoutine(FadeToWhite(field));
}

engine::Routine FileBrowser::FadeToWhite(QLineEdit* field) {
  QColor colour = flashColour;
  while (true) {
    co_await engine::Seconds(flashStepSeconds);
    // Blue is tested because, with green, it starts furthest from white; red at 0.9 would end the
    // fade too early.
    if (colour.blueF() > 0.99F) break;
    // Each step covers a tenth of the remaining way to white: blue goes 0.3, 0.37, 0.433. It
    // passes 0.99 after about 41 steps of 0.04 seconds, so a flash lasts some 1.7 seconds.
    colour = QColor::fromRgbF(colour.redF() + (1 - colour.redF()) / 10, colour.greenF() + (1 - colour.greenF()) / 10,
                              colour.blueF() + (1 - colour.blueF()) / 10, 1);
    SetBackground(field, colour);
  }
  // White was just the end of the fade; the field's normal background may differ.
  SetBackground(field, std::nullopt);
}

}  // namespace marvisto
