#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "MarkEngineRig.h"
#include "marks/CuevaneConfirmDialogue.h"
#include "model/Cuevane.h"
#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"
#include "playback/CuevaneInfoButton.h"
#include "playback/UiCuevaneInfoButtonController.h"
#include "playback/UiMarkSeekBarPlacer.h"
#include "screens/EditorUIControl.h"
#include "screens/PlatformCheck.h"
#include "services/ModalPanel.h"

namespace marvisto::test {

// The mark engine with everything authoring talks to: the mark dialogue, the modal panel, the
// menus, the seek bar's icons, the mark list and the crop frame. Two videos are in the playlist,
// "a.mp4" (100 s) on the screen and "b.mp4" (60 s) next; the screen is paused.
class AuthoringRig {
 public:
  using Planned = PlannedMark;

  static constexpr float firstSeconds = 100;
  static constexpr float secondSeconds = 60;

  explicit AuthoringRig(std::shared_ptr<Cuevane> document = nullptr);
  ~AuthoringRig();

  // A document that knows both videos, with these marks on "a.mp4".
  static std::shared_ptr<Cuevane> Document(const std::vector<Planned>& marksOfFirst = {});

  CuevaneController& Engine() { return rig.Engine(); }
  VideoPanelController& Panels() { return rig.Panels(); }
  void SeekTo(double seconds);
  std::vector<MarkPtr> Marks(const std::string& path = "a.mp4") const;
  // The modal panel's message, or empty while it shows nothing.
  std::string PanelMessage() const;
  std::string DialogueMessage() const;
  int Count(const std::string& event) const;
  bool Logged(const std::string& line) const;

  QWidget window;
  QSlider* seekSlider;
  QPushButton* playPauseToggle;
  QScrollArea* markList;
  QWidget* panelObject;
  QLabel* panelMessage;
  QPushButton* panelButton;
  QWidget* dialogueWidget;
  QLabel* dialogueMessage;
  QPushButton* confirmButton;
  QPushButton* keepButton;
  QComboBox* speeds;
  QComboBox* zooms;
  QComboBox* loops;
  QWidget* cropFrame;
  QWidget* addingElement;
  QWidget* editingElement;
  QLabel* loopEndHint;
  RectTransform mask{"videoPanelMask"};
  RectTransform cropArea{"Zoom Mark Crop Area"};
  PlatformCheck platformCheck{{RuntimePlatform::LinuxPlayer}, RuntimePlatform::LinuxPlayer};
  std::unique_ptr<UiCuevaneInfoButtonController> infoButtons;
  UiMarkSeekBarPlacer* placer;
  std::vector<std::string> events;
  std::vector<std::string> log;
  // Last, so the components go before the widgets they point at.
  MarkEngineRig rig;
  CuevaneConfirmDialogue* dialogue;
  ModalPanel* panel;
  EditorUIControl* menus;

 private:
  void CountEvents();
  Log::ListenerId logListener;
};

}  // namespace marvisto::test
