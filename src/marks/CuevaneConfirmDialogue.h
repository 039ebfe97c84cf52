#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/UiConfirmDialogue.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QSlider;
class QWidget;

namespace marvisto {

class CuevaneController;
class EditorUIControl;
class RectTransform;
class VideoPanelController;

// The dialogue that talks the user through one mark: an instruction, at most one value list or the
// crop frame, a confirm button and, while a mark is edited, a button that keeps its old value.
class CuevaneConfirmDialogue : public UiConfirmDialogue {
 public:
  // What the layout adds to the base dialogue; each may be null.
  struct Selections {
    QComboBox* speedSelectionDropdown = nullptr;
    QComboBox* zoomSelectionDropdown = nullptr;
    QComboBox* loopCountSelectionDropdown = nullptr;
    // The crop frame's widget, and its geometry over the first screen's mask.
    QWidget* cropAreaBorder = nullptr;
    RectTransform* cropAreaRect = nullptr;
    // Shown while a new mark is added, and instead of it while a mark is edited.
    QWidget* addingElement = nullptr;
    QWidget* editingElement = nullptr;
    // Shown beside the loop's question: its end is picked on the seek bar before the count.
    QLabel* loopEndHint = nullptr;
  };

  static constexpr const char* loopEndHintText =
      "First play or scrub to where the loop should end, then choose how many times and confirm.";

  CuevaneConfirmDialogue(Widgets widgets, Selections selections, VideoPanelController& videoPanelController,
                         CuevaneController& cuevaneController);

  void Awake() override;

  void HideSelections();
  void ShowJumpDialog(std::function<void()> onConfirm);
  void ShowSpeedSelection(std::function<void(float)> onSelected);
  // Always reports -1: the area is read from the crop frame.
  void ShowZoomSelection(std::function<void(float)> onSelected);
  void ShowLoopSelection(std::function<void(int)> onSelected);
  // One step of the alignment of the background video.
  void ShowAlignmentPrompt(const std::string& prompt, std::function<void()> onConfirm);
  // Throw std::out_of_range "index: " followed by the index.
  float GetSpeedValue(int index) const;
  int GetLoopCount(int index) const;
  void ShowEditingForm(bool editing);
  // Hides it and gives back the seek bar, the toggle and the screen the value choice had taken.
  void EndSelection();
  // Escape: cancels the mark being added, or just closes.
  bool Close() override;
  void DisableVideoButtons();

  // Entry by entry with the lists; a list left empty by the layout is filled from them.
  std::vector<float> speedSelectionDropdownValues{0.25F, 0.5F, 0.75F, 1, 1.25F, 1.5F, 2};
  // 0 repeats for ever.
  std::vector<int> loopCountSelectionValues{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0};
  QAbstractButton* playPauseToggle = nullptr;
  QSlider* seekSlider = nullptr;
  EditorUIControl* editorUIControl = nullptr;

 private:
  void FillLists();
  void SetControlsInteractable(bool interactable);
  void ShowCropArea(bool shown);
  void OpenInMenus(bool narrow);

  Selections selections;
  VideoPanelController& videoPanelController;
  CuevaneController& cuevaneController;
};

}  // namespace marvisto
