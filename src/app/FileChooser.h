#pragma once

#include <QFileDialog>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <functional>

namespace marvisto {

class Preferences;

// One kind of file choice (videos, music): Qt's file dialogue opened in the folder this kind of
// choice last used, else the desktop's folder for it, else the home folder, never a folder that
// does not exist (the dialogue would type its name into the name field). Its columns fit their text.
class FileChooser {
 public:
  using Chosen = std::function<void(const QStringList& files)>;

  static constexpr const char* videoFolderKey = "lastVideoChooserFolder";
  static constexpr const char* musicFolderKey = "lastMusicChooserFolder";

  FileChooser(const char* folderKey, QStandardPaths::StandardLocation usualFolder);

  // Without preferences the choice is not remembered.
  void Remember(Preferences* remembered) { preferences = remembered; }
  QString StartFolder() const;
  // Not modal to the app, so its frames go on; chosen gets the files once the user accepts.
  QFileDialog* Open(QWidget* parent, const QString& title, const QString& filter, QFileDialog::FileMode mode,
                    Chosen chosen) const;

 private:
  const char* folderKey;
  QStandardPaths::StandardLocation usualFolder;
  Preferences* preferences = nullptr;
};

}  // namespace marvisto
