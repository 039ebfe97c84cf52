#include "app/EditorWindow.h"

#include <QApplication>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

namespace marvisto {

EditorWindow::EditorWindow(QWidget* parent)
    : QMainWindow(parent), screenArea(new QWidget), transportBar(new QWidget) {
  setWindowTitle(QStringLiteral("Marvisto"));
  resize(1280, 800);

  screenArea->setObjectName(QStringLiteral("screenArea"));
  screenArea->setAutoFillBackground(true);
  QPalette dark = screenArea->palette();
  dark.setColor(QPalette::Window, Qt::black);
  screenArea->setPalette(dark);
  screenArea->setMinimumSize(320, 180);

  transportBar->setObjectName(QStringLiteral("transportBar"));
  transportBar->setMinimumHeight(48);

  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(screenArea, 1);
  layout->addWidget(transportBar);
  setCentralWidget(central);

  BuildMenus();
  statusBar();
}

void EditorWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  QAction* quit = file->addAction(tr("&Quit"), qApp, &QApplication::closeAllWindows);
  quit->setShortcut(QKeySequence::Quit);
}

void EditorWindow::ShowStatus(const QString& text) { statusBar()->showMessage(text); }

}  // namespace marvisto
