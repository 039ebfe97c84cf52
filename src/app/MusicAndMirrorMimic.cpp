/*
 * Assembles the window's parts for background music and the mirror/mimic mode: players, panels in
 * docks, menu actions, the stage layer and its markers. The checkable menu action stands for the
 * mode, and SetMirrorMimicShown brings layer, dock and action into line with it. Closing the dock
 * feeds back by triggering the action, so both ways out of the mode take the same path. Follow
 * refreshes what has to track the stage and the music.
 */
#include "app/MusicAndMirrorMimic.h"

#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QPushButton>

#include "app/AddVideoPanel.h"
#include "app/AlignmentMarker.h"
#include "app/EditorWindow.h"
#include "app/MirrorMimicLayer.h"
#include "app/MirrorMimicPanel.h"
#include "app/MusicPanel.h"
#include "app/ScreenArea.h"
#include "app/WebcamSelectionPanel.h"
#include "platform/ui/Stage.h"

namespace marvisto {
namespace {

// The dock's name is built from the content's, so the content must be named first:
// mirrorMimicPanel gives mirrorMimicPanelDock. QMainWindow tells docks apart by that name when it
// saves and restores its state. Floating is left out of the features.
QDockWidget* Dock(EditorWindow& window, const QString& title, QWidget* content, Qt::DockWidgetArea area) {
  auto* dock = new QDockWidget(title, &window);
  dock->setObjectName(content->objectName() + QStringLiteral("Dock"));
  dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
  dock->setWidget(content);
  window.addDockWidget(area, dock);
  return dock;
}

}  // namespace

MusicAndMirrorMimic::MusicAndMirrorMimic(EditorWindow& window, Stage& stage, const CanvasScaler& mainCanvas,
                                         ScreenSet& screens, ScreenArea& screenArea, AddVideoPanel& addVideo,
                                         MpvPlayer::Config players)
    : musicPlayer([audio = players.audio] {
        return std::make_unique<MpvPlayer>(MpvPlayer::Config{.audio = audio, .video = false, .renderApi = false});
      }),
      musicLengthPlayer([] {
        return std::make_unique<MpvPlayer>(MpvPlayer::Config{.audio = false, .video = false, .renderApi = false});
      }),
      musicPanel(new MusicPanel),
      mirrorMimicPanel(new MirrorMimicPanel),
      mirrorMimicDock(Dock(window, QObject::tr("Mirror/mimic"), mirrorMimicPanel, Qt::BottomDockWidgetArea)),
      webcamSelection(new WebcamSelectionPanel(*addVideo.WebcamButton())),
      layer(std::make_unique<MirrorMimicLayer>(stage, screens)),
      marker(new AlignmentMarker(layer->Marker(), stage, mainCanvas, &screenArea)) {
  for (RectTransform& placed : layer->PlacedMarkers()) {
    placedMarkers.push_back(new AlignmentMarker(placed, stage, mainCanvas, &screenArea));
    placedMarkers.back()->ShowAsPlaced();
  }
  QDockWidget* musicDock = Dock(window, QObject::tr("Music"), musicPanel, Qt::BottomDockWidgetArea);
  // Puts the mirror/mimic dock beside the music dock, in the second half of its space.
  window.splitDockWidget(musicDock, mirrorMimicDock, Qt::Horizontal);
  QMenu* view = window.Menu(QObject::tr("&View"));
  QAction* music = musicDock->toggleViewAction();
  music->setText(QObject::tr("&Music"));
  view->addAction(music);
  // The mode starts off: the new action is unchecked and the layer hid itself when it was made.
  mirrorMimicDock->hide();
  mirrorMimicAction = window.Menu(QObject::tr("&Screens"))->addAction(QObject::tr("&Mirror/mimic overlay"));
  mirrorMimicAction->setObjectName(QStringLiteral("mirrorMimicAction"));
  mirrorMimicAction->setCheckable(true);
  mirrorMimicAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_5));
  // Closing the panel ends the mode as unticking the menu does.
  QObject::connect(mirrorMimicDock, &QDockWidget::visibilityChanged, mirrorMimicAction, [this](bool visible) {
    // Qt also reports a dock as not visible when another tab covers it; isVisible() is still true
    // then, and the mode goes on. trigger() is used because setChecked() would not emit triggered.
    if (!visible && !mirrorMimicDock->isVisible() && mirrorMimicAction->isChecked()) mirrorMimicAction->trigger();
  });
}

// The window outlives this and closes its docks as it goes.
MusicAndMirrorMimic::~MusicAndMirrorMimic() { QObject::disconnect(mirrorMimicDock, nullptr, mirrorMimicAction, nullptr); }

void MusicAndMirrorMimic::SetMirrorMimicShown(bool shown) {
  layer->SetShown(shown);
  mirrorMimicDock->setVisible(shown);
  // Hiding the dock can already have unticked the action through the connection above, hence the
  // comparison. setChecked emits toggled but not triggered.
  if (mirrorMimicAction->isChecked() != shown) mirrorMimicAction->setChecked(shown);
}

void MusicAndMirrorMimic::Follow() {
  for (AlignmentMarker* placed : placedMarkers) placed->Follow();
  marker->Follow();
  // Cheap enough for every frame, as the panel rewrites its label only when the text changes.
  musicPanel->ShowPosition();
}

}  // namespace marvisto
