#pragma once

#include <QMainWindow>

namespace marvisto {

// The editor's main window: the screen area above, the transport bar below.
class EditorWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit EditorWindow(QWidget* parent = nullptr);

  QWidget* ScreenArea() const { return screenArea; }
  QWidget* TransportBar() const { return transportBar; }

  void ShowStatus(const QString& text);

 private:
  void BuildMenus();

  QWidget* screenArea;
  QWidget* transportBar;
};

}  // namespace marvisto
