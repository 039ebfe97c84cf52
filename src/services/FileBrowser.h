#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineHandle.h"
#include "services/BookMark.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QWidget;

namespace marvisto {

// The app's own file browser: one folder at a time as a list of rows (folders first, names in
// natural order), with an address field, history, bookmarks, file types, a name field for saving
// and an alert before a file is overwritten; a save dialogue can make a new folder to save into. Only the rows in view exist as widgets.
class FileBrowser : public engine::Component {
 public:
  struct Widgets {
    QWidget* browserObject = nullptr;
    QLabel* title = nullptr;
    QScrollArea* mainContent = nullptr;
    QLineEdit* addressInput = nullptr;
    QLineEdit* nameInput = nullptr;
    QAbstractButton* backButton = nullptr;
    QAbstractButton* forwardButton = nullptr;
    QAbstractButton* upButton = nullptr;
    QAbstractButton* quitButton = nullptr;
    QAbstractButton* cancelButton = nullptr;
    QAbstractButton* submitButton = nullptr;
    QAbstractButton* alertOkButton = nullptr;
    QAbstractButton* alertCancelButton = nullptr;
    QLabel* alertMessage = nullptr;
    QWidget* alertPanel = nullptr;
    QComboBox* fileTypeDropDown = nullptr;
    // Holds the bookmark buttons in its layout.
    QWidget* navPanel = nullptr;
    // A save dialogue's new-folder button, and the row that asks for the folder's name.
    QAbstractButton* newFolderButton = nullptr;
    QWidget* newFolderPanel = nullptr;
    QLineEdit* newFolderInput = nullptr;
    QAbstractButton* newFolderCreateButton = nullptr;
    QAbstractButton* newFolderCancelButton = nullptr;
    QLabel* newFolderMessage = nullptr;
  };

  struct Entry {
    std::string name;
    std::filesystem::path fullPath;
  };

  static constexpr float DOUBLE_CLICK_TIME = 0.4F;
  static constexpr int FILE_BASE_HEIGHT = 20;
  static constexpr const char* invalidNameMessage = "Please enter a name for the cuevane file.";
  static constexpr const char* emptyFolderNameMessage = "Please enter a name for the new folder.";
  static constexpr const char* folderNameSeparatorMessage = "A folder name cannot contain '/' or a NUL character.";
  static constexpr const char* folderNameDotsMessage = "'{0}' cannot be used as a folder name.";
  static constexpr const char* folderExistsMessage = "'{0}' already exists.";
  static constexpr const char* folderNotCreatedMessage = "The folder '{0}' could not be created: {1}.";

  FileBrowser(Widgets widgets, QIcon fileIcon, QIcon directoryIcon);
  ~FileBrowser() override;

  void Awake() override;

  std::string Title() const;
  void SetTitle(const std::string& title);
  std::string AddressPath() const;
  std::string FileName() const;
  std::string CurrentSupportType() const;

  // Shows the browser and lists its folder afresh; Hide stops the field flashes.
  void Reopen();
  void Hide();
  bool Showing() const;

  void GoToAddress(const std::string& path);
  void Show(const std::filesystem::path& path);
  void GoBack();
  void GoForward();
  void GoUp();
  void Submit();
  void CancelBrowsing();
  void OnItemSelected(int index, QAbstractButton* row, bool isFile, const std::filesystem::path& fullPath);
  void ClearSelection();
  void ShowVisibleItems(bool force);
  void AddItem(int index, bool isFile, bool isSelected);
  void RemoveItem(int index);
  void ClearItems();
  void ReloadBookMark();
  // 0 valid, -1 too short, 1 not "*." first, 2 a character other than a letter or digit after it.
  static int CheckFileType(const std::string& pattern);
  const Entry* GetItem(int index) const;
  static void SortByName(std::vector<Entry>& entries);
  // Why no folder of this name can be made in folder, said to the user; empty when one can.
  static std::string NewFolderRefusal(const std::filesystem::path& folder, const std::string& name);

  // Asks for a new folder's name in the folder shown (a save dialogue only); creating it enters
  // it, keeping the file name typed so far, while a refused name or a failure says why and keeps asking.
  void BeginNewFolder();
  void CreateNewFolder();
  void CancelNewFolder();
  bool AskingFolderName() const;
  std::string NewFolderMessage() const;

  const std::vector<Entry>& CurrentDirs() const { return currentDirs; }
  const std::vector<Entry>& CurrentFiles() const { return currentFiles; }
  const std::map<int, QAbstractButton*>& ItemMap() const { return itemMap; }
  int SelectingID() const { return selectingId; }
  const std::string& PrevShownAddress() const { return prevShownAddress; }
  bool AlertShowing() const;
  const Widgets& Parts() const { return widgets; }

  std::string m_DefaultPath;
  bool m_ShowLastAddressOnRestart = true;
  // True: an open dialogue (only existing entries); false: a save dialogue.
  bool m_OnlySubmitExistPath = true;
  bool m_ShowAllSupportTypes = true;
  BookMarkList m_BookMarkList;
  engine::Event<const std::string&> m_OnSubmit;
  engine::Event<> m_OnCancel;

 private:
  void OnFileTypeChanged();
  void OnScroll();
  float VerticalScrollValue() const;
  int ViewportRows() const;
  void RefreshHistoryButtons();
  // One step through the history: the folder on top of from is shown, the one shown now goes to to.
  void Travel(std::vector<std::string>& from, std::vector<std::string>& to);
  void ListFiles(const std::filesystem::path& folder);
  void AddMatchingFiles(const std::filesystem::path& folder, const std::string& pattern);
  void SubmitOpen();
  void SubmitSave();
  void Finish(const std::string& path);
  void RefuseName();
  void FlashAddress();
  void FlashName();
  void Flash(QLineEdit* field, engine::RoutineHandle& running);
  engine::Routine FadeToWhite(QLineEdit* field);
  void HideAlert();
  void CloseNewFolder();
  std::vector<QAbstractButton*> NewFolderButtons() const;
  void SayNewFolderProblem(const std::string& message);
  QIcon IconFor(const Entry& entry, bool isFile) const;
  void OnBackspace(bool control);

  Widgets widgets;
  QIcon m_FileIcon;
  QIcon m_DirectoryIcon;
  std::vector<Entry> currentDirs;
  std::vector<Entry> currentFiles;
  std::map<int, QAbstractButton*> itemMap;
  std::map<std::string, QIcon> fileIconMap;
  std::vector<std::string> backPath;
  std::vector<std::string> forwardPath;
  std::string prevShownAddress;
  int prevShownId = -1;
  int selectingId = -1;
  QPointer<QAbstractButton> lastClickTf;
  float lastClickTime = std::numeric_limits<float>::lowest();
  float verticalScrollValue = 0;
  std::string alertWindowBaseMsg;
  // The file the alert asked about: a different name asks again.
  std::string alertPath;
  engine::RoutineHandle addressFlash;
  engine::RoutineHandle nameFlash;
  engine::RoutineHandle newFolderFlash;
  // The receiver of every connection to the widgets, which outlive this component.
  std::unique_ptr<QObject> connections = std::make_unique<QObject>();
  std::unique_ptr<QObject> keyFilter;
  std::unique_ptr<QObject> newFolderKeys;
  std::unique_ptr<QObject> newFolderButtonKeys;
};

}  // namespace marvisto
