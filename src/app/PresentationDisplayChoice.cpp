/*
 * Picks the display for full screen and keeps the menu that lets the user change it. The choice
 * lives in the preferences and is looked up afresh by Target, so there is no cached display to go
 * stale when one is unplugged. FillMenu rebuilds the entries from the displays present and marks
 * the current target.
 */
#include "app/PresentationDisplayChoice.h"

#include <QActionGroup>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QWidget>

#include "platform/prefs/Preferences.h"

namespace marvisto {

PresentationDisplayChoice::PresentationDisplayChoice(Preferences& preferences, QWidget& editorWindow, QMenu& menu)
    : QObject(&menu), preferences(preferences), editorWindow(editorWindow), menu(menu) {
  // Displays come and go while the app runs; the menu lists those there when it opens.
  connect(&menu, &QMenu::aboutToShow, this, &PresentationDisplayChoice::FillMenu);
  FillMenu();
}

namespace {

// Displays of separate X screens can share a name; their place in the list tells them apart.
QString Identity(const QScreen* display) {
  // The first display named HDMI-1 gives "0:HDMI-1". A display whose place in the list changes no
  // longer matches its stored identity.
  return QStringLiteral("%1:%2").arg(QGuiApplication::screens().indexOf(display)).arg(display->name());
}

}  // namespace

// Tries the stored choice, then the first display that is not the editor's, and with a single
// display falls back to the editor's own.
QScreen* PresentationDisplayChoice::Target() const {
  const QString chosen = QString::fromStdString(preferences.GetString(preferenceKey));
  const QList<QScreen*> displays = QGuiApplication::screens();
  for (QScreen* display : displays) {
    if (Identity(display) == chosen) return display;
  }
  QScreen* editorDisplay = editorWindow.screen();
  for (QScreen* display : displays) {
    if (display != editorDisplay) return display;
  }
  return editorDisplay;
}

void PresentationDisplayChoice::Choose(QScreen* display) {
  preferences.SetString(preferenceKey, Identity(display).toStdString());
  preferences.Save();
  // Rebuilt after the preference is set, because the check mark comes from Target, which reads it.
  FillMenu();
}

void PresentationDisplayChoice::FillMenu() {
  menu.clear();
  auto* group = new QActionGroup(&menu);
  const QScreen* target = Target();
  int number = 1;
  for (QScreen* display : QGuiApplication::screens()) {
    const QSize size = display->size();
    QAction* action = menu.addAction(tr("Display %1: %2 (%3 x %4)%5")
                                         .arg(number++)
                                         .arg(display->name())
                                         .arg(size.width())
                                         .arg(size.height())
                                         .arg(display == editorWindow.screen() ? tr(", the editor's") : QString()));
    action->setCheckable(true);
    action->setChecked(display == target);
    // The group is exclusive, so checking one display unchecks the others.
    group->addAction(action);
    connect(action, &QAction::triggered, this, [this, display] { Choose(display); });
  }
}

}  // namespace marvisto
