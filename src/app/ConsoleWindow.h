#pragma once

#include <QFrame>
#include <QPoint>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace marvisto {

class Console;

// The console's window over the editor: the log's messages coloured by kind with their stack
// traces, "Clear" and "Collapse", moved by dragging its title bar. It watches the keyboard of the
// whole application for the console's key.
class ConsoleWindow : public QFrame {
  Q_OBJECT

 public:
  static constexpr int margin = 20;

  explicit ConsoleWindow(QWidget* parent);

  // The scene's console; a rebuilt scene brings a new one.
  void Bind(Console* console);
  QListWidget* List() const { return list; }
  QPushButton* ClearButton() const { return clear; }
  QCheckBox* CollapseToggle() const { return collapse; }

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Refresh();
  bool HandleKey(QKeyEvent& event);
  static bool TypingInTextField();
  static QObject* KeyboardTarget();

  Console* console = nullptr;
  QLabel* titleBar;
  QListWidget* list;
  QPushButton* clear;
  QCheckBox* collapse;
  QPoint dragStart;
  bool placed = false;
};

}  // namespace marvisto
