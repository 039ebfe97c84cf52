#pragma once

#include <memory>
#include <vector>

#include "platform/media/MpvPlayer.h"
#include "platform/media/PlayerOnDemand.h"
#include "playback/VideoPanelHandler.h"

class QAction;
class QDockWidget;

namespace marvisto {

class AddVideoPanel;
class AlignmentMarker;
class CanvasScaler;
class EditorWindow;
class MirrorMimicLayer;
class MirrorMimicPanel;
class MusicPanel;
class ScreenArea;
class ScreenSet;
class Stage;
class WebcamSelectionPanel;

// What the window has for the background music and the mirror/mimic mode: their panels beside
// the screens, the hidden music players, the overlay drawn on the stage, the alignment marker and
// the add bar's webcam list. Lives as long as the window; the scene's components drive it.
class MusicAndMirrorMimic {
 public:
  MusicAndMirrorMimic(EditorWindow& window, Stage& stage, const CanvasScaler& mainCanvas, ScreenSet& screens,
                      ScreenArea& screenArea, AddVideoPanel& addVideo, MpvPlayer::Config players);
  ~MusicAndMirrorMimic();

  MusicPanel& Music() { return *musicPanel; }
  MirrorMimicPanel& MirrorMimic() { return *mirrorMimicPanel; }
  MirrorMimicLayer& Layer() { return *layer; }
  AlignmentMarker& Marker() { return *marker; }
  const std::vector<AlignmentMarker*>& PlacedMarkers() const { return placedMarkers; }
  WebcamSelectionPanel& WebcamSelection() { return *webcamSelection; }
  VideoPanelHandler& MusicHandler() { return musicHandler; }
  VideoPanelHandler& MusicLengthChecker() { return musicLengthChecker; }
  MediaPlayer& MusicPlayer() { return musicPlayer; }
  // Checkable: the mode is on while it is checked.
  QAction* MirrorMimicAction() const { return mirrorMimicAction; }

  void SetMirrorMimicShown(bool shown);
  // Once a frame: the marker follows its place on the stage, the music's time its bar.
  void Follow();

 private:
  // Made with the first track.
  PlayerOnDemand musicPlayer;
  PlayerOnDemand musicLengthPlayer;
  VideoPanelHandler musicHandler{&musicPlayer};
  VideoPanelHandler musicLengthChecker{&musicLengthPlayer};
  MusicPanel* musicPanel;
  MirrorMimicPanel* mirrorMimicPanel;
  QDockWidget* mirrorMimicDock;
  WebcamSelectionPanel* webcamSelection;
  std::unique_ptr<MirrorMimicLayer> layer;
  AlignmentMarker* marker;
  std::vector<AlignmentMarker*> placedMarkers;
  QAction* mirrorMimicAction;
};

}  // namespace marvisto
