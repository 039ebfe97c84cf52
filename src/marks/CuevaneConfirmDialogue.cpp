/*
 * Runs the dialogue steps in which the user picks a jump target, speed, zoom area or loop count.
 * Each step first hides what an earlier one left, then hands the base dialogue a confirm callback
 * and, except for alignment, a keep callback that reuses the value of the mark being edited. Both
 * callbacks end in the caller's own callback, so the caller need not know which button was
 * pressed. Speed and zoom steps lock the playback controls until an answer or EndSelection unlocks
 * them, while jump and loop steps leave them usable for picking a place.
 */
#include "marks/CuevaneConfirmDialogue.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QString>
#include <QWidget>
#include <stdexcept>
#include <string>
#include <utility>

#include "marks/CuevaneController.h"
#include "model/FloatText.h"
#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"
#include "playback/VideoPanelController.h"
#include "screens/CropAndZoomHandler.h"
#include "screens/EditorUIControl.h"

namespace marvisto {

namespace {

// Widgets are optional in the layout, so a missing one is passed over here and callers need no
// check of their own.
void SetShown(QWidget* widget, bool shown) {
  if (widget != nullptr) widget->setVisible(shown);
}

// Without a list the first value applies, which by default is 0.25 for speed and 1 for loops. An
// existing list with nothing selected gives -1, which ValueAt rejects.
int SelectedIndex(const QComboBox* list) { return list != nullptr ? list->currentIndex() : 0; }

template <class T>
T ValueAt(const std::vector<T>& values, int index) {
  // The sign is tested first, as a negative index cast to std::size_t would become a huge one.
  if (index < 0 || index >= static_cast<int>(values.size())) {
    throw std::out_of_range("index: " + std::to_string(index));
  }
  return values[static_cast<std::size_t>(index)];
}

// Widened before multiplying, so the product is not rounded to float precision again.
double Milliseconds(float seconds) { return static_cast<double>(seconds) * 1000.0; }

void LogLoopCount(int count) { Log::Message("HandleLoopOnConf val: " + std::to_string(count)); }

}  // namespace

CuevaneConfirmDialogue::CuevaneConfirmDialogue(Widgets widgets, Selections selections,
                                               VideoPanelController& videoPanelController,
                                               CuevaneController& cuevaneController)
    : UiConfirmDialogue(widgets),
      selections(selections),
      videoPanelController(videoPanelController),
      cuevaneController(cuevaneController) {}

void CuevaneConfirmDialogue::Awake() {
  UiConfirmDialogue::Awake();
  FillLists();
  if (selections.loopEndHint != nullptr) selections.loopEndHint->setText(loopEndHintText);
  HideSelections();
  ShowCropArea(false);
}

void CuevaneConfirmDialogue::FillLists() {
  // Only an empty list is filled. Entries supplied by the layout must stand in the same order as
  // the values, because the selected index is looked up in the vector.
  if (QComboBox* speeds = selections.speedSelectionDropdown; speeds != nullptr && speeds->count() == 0) {
    for (float rate : speedSelectionDropdownValues) speeds->addItem(QString::fromStdString(FloatText(rate) + "x"));
  }
  if (QComboBox* counts = selections.loopCountSelectionDropdown; counts != nullptr && counts->count() == 0) {
    for (int count : loopCountSelectionValues) {
      counts->addItem(count == 0 ? QStringLiteral("forever") : QString::number(count));
    }
  }
}

void CuevaneConfirmDialogue::HideSelections() {
  SetShown(selections.speedSelectionDropdown, false);
  SetShown(selections.zoomSelectionDropdown, false);
  SetShown(selections.loopCountSelectionDropdown, false);
  SetShown(selections.loopEndHint, false);
}

void CuevaneConfirmDialogue::ShowJumpDialog(std::function<void()> onConfirm) {
  HideSelections();
  // Jumps are confirmed at the current playback position, so keeping the old target means seeking
  // there first. An edited mark with a value of 12.5 seeks to 12500 ms; with no edited mark this
  // is a plain confirm.
  const auto keep = [this, onConfirm] {
    if (const MarkPtr& edited = cuevaneController.MarkBeingEdited()) {
      videoPanelController.SeekAll(Milliseconds(edited->Value()));
    }
    onConfirm();
  };
  Show("Select end of jump.", std::nullopt, onConfirm, keep);
  OpenInMenus(false);
}

void CuevaneConfirmDialogue::ShowAlignmentPrompt(const std::string& prompt, std::function<void()> onConfirm) {
  HideSelections();
  // No earlier value to keep: each step only marks a place.
  ShowEditingForm(false);
  Show(prompt, std::nullopt, std::move(onConfirm));
  OpenInMenus(false);
}

void CuevaneConfirmDialogue::ShowSpeedSelection(std::function<void(float)> onSelected) {
  HideSelections();
  SetShown(selections.speedSelectionDropdown, true);
  SetControlsInteractable(false);
  // The rate is looked up at the moment of confirming, not when the step opens, so the last choice
  // in the list counts.
  const auto confirm = [this, onSelected] {
    const float rate = GetSpeedValue(SelectedIndex(selections.speedSelectionDropdown));
    SetControlsInteractable(true);
    onSelected(rate);
  };
  const auto keep = [this, onSelected, confirm] {
    const MarkPtr& edited = cuevaneController.MarkBeingEdited();
    // With no mark under edit there is no old rate to keep, so the button acts like confirm and
    // takes the list's selection.
    if (!edited) return confirm();
    const float rate = edited->Value();
    SetControlsInteractable(true);
    onSelected(rate);
  };
  Show("Select speed", std::nullopt, confirm, keep);
  OpenInMenus(false);
}

void CuevaneConfirmDialogue::ShowZoomSelection(std::function<void(float)> onSelected) {
  HideSelections();
  SetControlsInteractable(false);
  const auto confirm = [this, onSelected] {
    SetControlsInteractable(true);
    ShowCropArea(false);
    onSelected(-1);
  };
  const auto keep = [this, confirm] {
    const MarkPtr& edited = cuevaneController.MarkBeingEdited();
    // Puts the old area back into the crop frame, from which the caller reads it, and then goes
    // the same way as a confirm. Without stored offsets the frame is confirmed as it stands.
    if (edited && edited->Offsets() && selections.cropAreaRect != nullptr) {
      CropAndZoomHandler::PutOffsets(*selections.cropAreaRect, *edited->Offsets());
    }
    confirm();
  };
  Show("Select Area to Zoom", std::nullopt, confirm, keep);
  OpenInMenus(true);
  ShowCropArea(true);
  // The area is chosen on the picture as it is without zoom.
  videoPanelController.SetZoom(1);
}

void CuevaneConfirmDialogue::ShowLoopSelection(std::function<void(int)> onSelected) {
  HideSelections();
  SetShown(selections.loopCountSelectionDropdown, true);
  SetShown(selections.loopEndHint, true);
  // The loop's end is not passed on here; only the count goes to the caller, with 0 meaning that
  // it repeats forever.
  const auto confirm = [this, onSelected] {
    const int count = GetLoopCount(SelectedIndex(selections.loopCountSelectionDropdown));
    LogLoopCount(count);
    onSelected(count);
  };
  const auto keep = [this, onSelected, confirm] {
    const MarkPtr& edited = cuevaneController.MarkBeingEdited();
    if (!edited) return confirm();
    // The re-added loop then ends where the old one did.
    videoPanelController.SeekAll(Milliseconds(edited->Time()));
    // The count comes from the mark itself and not from the list, so a count that the list does
    // not offer is kept as well.
    const int count = edited->RepeatCount();
    LogLoopCount(count);
    onSelected(count);
  };
  Show("How many times?", std::nullopt, confirm, keep);
  OpenInMenus(false);
}

float CuevaneConfirmDialogue::GetSpeedValue(int index) const { return ValueAt(speedSelectionDropdownValues, index); }

// With the default values index 9 gives 10 and index 10 gives 0, the endless loop; index 11
// throws.
int CuevaneConfirmDialogue::GetLoopCount(int index) const { return ValueAt(loopCountSelectionValues, index); }

// Exactly one of the two forms is shown at a time, provided the layout has both.
void CuevaneConfirmDialogue::ShowEditingForm(bool editing) {
  SetShown(selections.addingElement, !editing);
  SetShown(selections.editingElement, editing);
}

// Undoes what the steps may have changed in the widgets, whichever step was open, so it can also
// be called when none is. It does not call the confirm or keep callback.
void CuevaneConfirmDialogue::EndSelection() {
  Hide();
  HideSelections();
  SetControlsInteractable(true);
  ShowCropArea(false);
}

bool CuevaneConfirmDialogue::Close() {
  // Read before EndSelection hides the dialogue, since the result tells whether there was
  // something to close. While a mark is being added or edited the controller cancels it and the
  // result is true, even if the dialogue itself is hidden.
  const bool wasShown = Shown();
  if (cuevaneController.UserAddMarkState() != AddMarkState::None || cuevaneController.IsEditing()) {
    cuevaneController.Cancel();
    return true;
  }
  EndSelection();
  return wasShown;
}

void CuevaneConfirmDialogue::DisableVideoButtons() { cuevaneController.DisableVideoInfoButtons(); }

void CuevaneConfirmDialogue::SetControlsInteractable(bool interactable) {
  if (playPauseToggle != nullptr) playPauseToggle->setEnabled(interactable);
  if (seekSlider != nullptr) seekSlider->setEnabled(interactable);
}

void CuevaneConfirmDialogue::ShowCropArea(bool shown) { SetShown(selections.cropAreaBorder, shown); }

// Only the zoom step asks for the narrow form; the other steps pass false.
void CuevaneConfirmDialogue::OpenInMenus(bool narrow) {
  if (editorUIControl != nullptr) editorUIControl->ShowMarkConfirmDialogue(narrow);
}

}  // namespace marvisto
