#pragma once

#include <QFrame>

#include "services/FileBrowser.h"

namespace marvisto {

// The widgets of the in-app file browser, laid over the window's content.
class FileBrowserView : public QFrame {
  Q_OBJECT

 public:
  static constexpr int alertTextWidth = 420;

  explicit FileBrowserView(QWidget* parent);

  const FileBrowser::Widgets& Parts() const { return parts; }
  QIcon FileIcon() const;
  QIcon DirectoryIcon() const;

  // Follows its parent's size.
  bool eventFilter(QObject* watched, QEvent* event) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FitParent();
  void PlaceAlert();
  QWidget* BuildAlert();
  QWidget* BuildNewFolderRow();

  FileBrowser::Widgets parts;
};

}  // namespace marvisto
