#pragma once

#include <QObject>

class QMenu;
class QScreen;
class QWidget;

namespace marvisto {

class Preferences;

// Which display full screen goes to, as the user picked it from the "Present on" menu and as it
// is remembered between runs. Unpicked, or picked and since unplugged, it is a display other than
// the editor's, so a projector gets the screens and the laptop keeps the editor.
class PresentationDisplayChoice : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* preferenceKey = "presentOnDisplay";

  PresentationDisplayChoice(Preferences& preferences, QWidget& editorWindow, QMenu& menu);

  QScreen* Target() const;
  void Choose(QScreen* display);

 private:
  void FillMenu();

  Preferences& preferences;
  QWidget& editorWindow;
  QMenu& menu;
};

}  // namespace marvisto
