/*
 * Lays the editor's panels around the screens and turns menu commands into calls of the functions
 * handed to the constructor. The panels are placed first, then the menus are built, with the
 * layout entries kept by ScreenLayout so that a caller can tick the one in use. Closing asks
 * canClose, and Quit gets there too, since it closes the windows instead of ending the application
 * directly. Lasting messages and passing hints share one status bar.
 */
#include "app/EditorWindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include "app/AddVideoPanel.h"
#include "app/MarkPanel.h"
#include "app/PlaylistPanel.h"
#include "app/ScreenArea.h"
#include "app/TransportPanel.h"

namespace marvisto {
namespace {

// In the menu by screen count; the keys kept from before three screens came, Ctrl+5 being taken.
constexpr std::pair<ScreenLayout, Qt::Key> layouts[] = {{ScreenLayout::One, Qt::Key_1},
                                                        {ScreenLayout::SideBySide, Qt::Key_2},
                                                        {ScreenLayout::Overlaid, Qt::Key_3},
                                                        {ScreenLayout::Three, Qt::Key_6},
                                                        {ScreenLayout::Grid, Qt::Key_4}};

}  // namespace

EditorWindow::EditorWindow(ScreenArea* screenArea, TransportPanel* transport, AddVideoPanel* addVideo,
                           MarkPanel* markPanel, PlaylistPanel* playlistPanel, LayoutChosen onLayoutChosen, Action onDebugOverlayToggled) {
  setWindowTitle(QStringLiteral("Marvisto"));
  resize(1280, 860);

  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(addVideo);
  middle = new QHBoxLayout;
  middle->setSpacing(0);
  middle->addWidget(playlistPanel);
  middle->addWidget(playlistPanel->Grip());
  // In this row only the screens have a stretch factor, so spare width goes to them.
  middle->addWidget(screenArea, 1);
  middle->addWidget(markPanel);
  layout->addLayout(middle, 1);
  layout->addWidget(transport);
  setCentralWidget(central);

  BuildMenus(std::move(onLayoutChosen), std::move(onDebugOverlayToggled));
  // A desktop's way to the commands; the editor scene shows it when it runs on one.
  menuBar()->hide();
  // The first call creates the bar, so its height is taken now and not when the first message
  // comes.
  statusBar();
}

void EditorWindow::BuildMenus(LayoutChosen onLayoutChosen, Action onDebugOverlayToggled) {
  fileMenu = menuBar()->addMenu(tr("&File"));
  QAction* quit = fileMenu->addAction(tr("&Quit"), qApp, &QApplication::closeAllWindows);
  quit->setShortcut(QKeySequence::Quit);

  QMenu* screens = menuBar()->addMenu(tr("&Screens"));
  // The group is exclusive by default: ticking one entry clears the one before.
  auto* group = new QActionGroup(screens);
  for (const auto& [layout, key] : layouts) {
    QAction* action = screens->addAction(QString::fromUtf8(ScreenLayoutName(layout).data()));
    action->setCheckable(true);
    action->setChecked(layout == ScreenLayout::One);
    action->setShortcut(QKeySequence(Qt::CTRL | key));
    group->addAction(action);
    layoutActions[layout] = action;
    connect(action, &QAction::triggered, this, [onLayoutChosen, chosen = layout] { onLayoutChosen(chosen); });
  }

  QMenu* view = menuBar()->addMenu(tr("&View"));
  QAction* debug = view->addAction(tr("&Debug overlay"), this, std::move(onDebugOverlayToggled));
  debug->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
}

void EditorWindow::AddSideStrip(QWidget* strip) { middle->insertWidget(0, strip); }

// The text is compared whole, mnemonic included: untranslated, "&File" finds the menu built here,
// while "File" would add a second one.
QMenu* EditorWindow::Menu(const QString& title) {
  for (QAction* action : menuBar()->actions()) {
    if (action->menu() && action->text() == title) return action->menu();
  }
  return menuBar()->addMenu(title);
}

// setChecked does not emit triggered, so showing a layout does not call onLayoutChosen back. A
// layout missing from the table above makes at() throw.
void EditorWindow::ShowLayout(ScreenLayout layout) { layoutActions.at(layout)->setChecked(true); }

void EditorWindow::ShowDocumentTitle(const QString& name, bool unsaved) {
  // Qt shows [*] as an asterisk while the window is modified and as nothing otherwise.
  setWindowTitle(QStringLiteral("%1[*] - Marvisto").arg(name));
  setWindowModified(unsaved);
}

void EditorWindow::closeEvent(QCloseEvent* event) {
  // With no canClose set, the window closes unasked.
  if (canClose && !canClose()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

void EditorWindow::ShowStatus(const QString& text) { statusBar()->showMessage(text); }

void EditorWindow::ShowHint(const QString& text) {
  constexpr int hintMs = 5000;
  // ShowStatus sets no timeout, so its text holds hints back until it is cleared.
  if (statusBar()->currentMessage().isEmpty()) statusBar()->showMessage(text, hintMs);
}

}  // namespace marvisto
