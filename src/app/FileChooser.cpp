/*
 * Opens Qt's file dialogue in a sensible folder and remembers where the choice was made.
 * StartFolder picks the folder, Open builds and shows the dialogue and returns at once, and the
 * result arrives later through its signals. On acceptance the folder is stored under this
 * chooser's key before the caller's function gets the files, so the next StartFolder finds it.
 */
#include "app/FileChooser.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeView>

#include "platform/prefs/Preferences.h"

namespace marvisto {
namespace {

bool IsFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

// Sizes and dates are shown whole; the name takes the room that is left.
void FitColumns(QFileDialog& dialog) {
  // Looks up the detail view by its object name inside the dialogue; if there is none, the columns
  // stay as they are.
  auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (details == nullptr) return;
  QHeaderView* header = details->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Comes after the call for the whole header, because it makes an exception for the first column.
  header->setSectionResizeMode(0, QHeaderView::Stretch);
}

}  // namespace

FileChooser::FileChooser(const char* folderKey, QStandardPaths::StandardLocation usualFolder)
    : folderKey(folderKey), usualFolder(usualFolder) {}

QString FileChooser::StartFolder() const {
  if (preferences != nullptr) {
    const QString last = QString::fromStdString(preferences->GetString(folderKey));
    // A remembered folder may have been deleted or unmounted since, so it is checked again each
    // time.
    if (IsFolder(last)) return last;
  }
  const QString usual = QStandardPaths::writableLocation(usualFolder);
  return IsFolder(usual) ? usual : QDir::homePath();
}

QFileDialog* FileChooser::Open(QWidget* parent, const QString& title, const QString& filter,
                               QFileDialog::FileMode mode, Chosen chosen) const {
  auto* dialog = new QFileDialog(parent, title, StartFolder(), filter);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setFileMode(mode);
  FitColumns(*dialog);
  // The function captures copies of the key, the preferences pointer and the callback, not this
  // chooser, which may be gone before the user decides. The preferences themselves must outlive
  // the dialogue.
  QObject::connect(dialog, &QFileDialog::filesSelected, dialog,
                   [key = folderKey, remembered = preferences, chosen = std::move(chosen)](const QStringList& files) {
                     if (files.isEmpty()) return;
                     if (remembered != nullptr) {
                       remembered->SetString(key, QFileInfo(files.front()).absolutePath().toStdString());
                       remembered->Save();
                     }
                     if (chosen) chosen(files);
                   });
  // The keys went with the closed dialogue; without a window manager nobody hands them back.
  if (parent != nullptr) {
    // The parent is the receiver, so the connection goes away with it and never uses a deleted
    // widget.
    QObject::connect(dialog, &QDialog::finished, parent, [parent] { parent->window()->activateWindow(); });
  }
  dialog->open();
  return dialog;
}

}  // namespace marvisto
