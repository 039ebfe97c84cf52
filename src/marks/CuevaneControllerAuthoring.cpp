// The authoring half of CuevaneController: adding, editing and removing marks.
#include <QAbstractButton>
#include <QLayout>
#include <QWidget>
#include <cmath>
#include <exception>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <utility>

#include "marks/CuevaneConfirmDialogue.h"
#include "marks/CuevaneController.h"
#include "model/Cuevane.h"
#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"
#include "playback/MarkListRow.h"
#include "playback/MarkText.h"
#include "playback/UiCuevaneInfoButtonController.h"
#include "playback/UiMarkSeekBarPlacer.h"
#include "playback/VideoPanelController.h"
#include "playback/VideoPanelHandler.h"
#include "screens/CropAndZoomHandler.h"
#include "screens/EditorUIControl.h"
#include "services/ModalPanel.h"

namespace marvisto {

namespace {

// Stands for "no mark being added". Being below zero, it fails the range check in AddMark, so a
// confirmation that arrives without a start ends in an exception there instead of a mark.
constexpr float noStartTime = -std::numeric_limits<float>::infinity();
// Milliseconds, as SeekAll takes them: a crop zoom confirmed at 12000 ms moves the players to
// 12250 ms.
constexpr double cropZoomStepMs = 250;
// Annotations show for a while after their time; the icon marks the middle of it.
constexpr float annotationIconLeadSeconds = 4;
const char* const sameEndMessage =
    "The video slider must be used to select an end point that is not the same as the start point.";

// Whole seconds, halves to the even neighbour (the default rounding mode).
bool SameWholeSecond(float a, float b) { return std::nearbyint(a) == std::nearbyint(b); }

// The caller deals with None and Jump before asking for a message, so the default case is reached
// for loops.
std::string SpanMessage(AddMarkState state) {
  switch (state) {
    case AddMarkState::Zoom:
      return "Zoom marks cannot span multiple videos.";
    case AddMarkState::Speed:
      return "Speed marks cannot span multiple videos.";
    default:
      return "Loop marks cannot span multiple videos.";
  }
}

// Drops the folders and the last extension: "clips/intro.final.mp4" becomes "intro.final".
std::string FileNameOnly(const std::string& name) { return std::filesystem::path(name).stem().string(); }

// A collection without a name, or a path the document has no collection for, is labelled by the
// path's file name.
std::string CollectionLabel(const Cuevane& document, const std::string& path) {
  const std::optional<MarkCollection> collection = document.GetCollection(path);
  return FileNameOnly(collection && collection->Name ? *collection->Name : path);
}

// Being noreturn, it lets PlaceIconsOf end after its switch without returning a value.
[[noreturn]] void ThrowUnknownType(MarkType type) {
  throw std::logic_error("not implemented: " + std::to_string(static_cast<int>(type)));
}

}  // namespace

// The state is set before the event is raised, so handlers that read it, or call
// DisableVideoInfoButtons, already see a jump.
void CuevaneController::StartJumpForward() {
  userAddMarkState = AddMarkState::Jump;
  if (!skipOnMarkAddStart) onMarkAddStart.Invoke();
  // Noted now because OnVideoChangedDuringAdd runs when the current player may already hold the
  // next video, yet it has to close the jump with the path and length of this one.
  lastVideoDurationMs = CurrentDurationMs();
  lastVideoFilePath = CurrentPath();
  BeginMark(AddMarkState::Jump, MarkType::Jump, MarkIconPosition::Start);
}

void CuevaneController::StartSpeedMark() {
  userAddMarkState = AddMarkState::Speed;
  onMarkAddStart.Invoke();
  BeginMark(AddMarkState::Speed, MarkType::Speed, MarkIconPosition::Single);
}

void CuevaneController::StartZoom() {
  userAddMarkState = AddMarkState::Zoom;
  onMarkAddStart.Invoke();
  BeginMark(AddMarkState::Zoom, MarkType::Zoom, MarkIconPosition::Single);
}

void CuevaneController::StartLoopMark() {
  userAddMarkState = AddMarkState::Loop;
  onMarkAddStart.Invoke();
  BeginMark(AddMarkState::Loop, MarkType::Loop, MarkIconPosition::Start);
}

// Common start of the four mark kinds. The time is read once, before pausing or opening a
// dialogue, so the stored start and the icon's place agree. The mark itself is made only when the
// dialogue's callback reaches AddMark.
void CuevaneController::BeginMark(AddMarkState state, MarkType iconType, MarkIconPosition iconPosition) {
  const double nowMs = CurrentTimeMs();
  cuevaneStartTime = static_cast<float>(nowMs / 1000.0);
  // The crop frame is drawn on a still picture, so the zoom pauses before its dialogue opens.
  if (state == AddMarkState::Zoom) SwitchPlayPauseOff();
  OpenDialogue(state);
  if (state != AddMarkState::Zoom) SwitchPlayPauseOff();
  if (markPlacer != nullptr) {
    // The earlier start icon, if any, belongs to an add this one replaces.
    RemoveIcon(startIcon);
    // The icon's place is a fraction of the video: 30000 ms into 120000 ms gives 0.25. This icon
    // is provisional; AddMark replaces it with the finished mark's own icons and Cancel removes
    // it.
    startIcon = markPlacer->PlaceIcon(iconType, nowMs / CurrentDurationMs(), iconPosition,
                                      std::string(MarkTypeName(iconType)) +
                                          "\nStart: " + MarkTimeText(cuevaneStartTime));
  }
  // The mark is counted when it is started, not when it is confirmed. AddMark therefore leaves the
  // count alone, and Cancel has to take it back.
  IncreaseMarkCount();
}

// Speed and zoom go straight to their confirm method, as they need just a start. Jump and loop go
// through a check of the end point first, since the user moves the slider while their dialogue is
// open.
void CuevaneController::OpenDialogue(AddMarkState state) {
  if (uiConfirmDialogue == nullptr) return;
  switch (state) {
    case AddMarkState::Jump:
      uiConfirmDialogue->ShowJumpDialog([this] { OnJumpEndSelected(); });
      return;
    case AddMarkState::Speed:
      uiConfirmDialogue->ShowSpeedSelection([this](float rate) { ConfirmSpeed(rate); });
      return;
    case AddMarkState::Zoom:
      uiConfirmDialogue->ShowZoomSelection([this](float value) { ConfirmZoom(value); });
      return;
    case AddMarkState::Loop:
      uiConfirmDialogue->ShowLoopSelection([this](int count) { OnLoopEndSelected(count); });
      return;
    case AddMarkState::None:
      return;
  }
}

void CuevaneController::OnJumpEndSelected() {
  // The times are compared after rounding: a start at 9.6 s and an end at 10.4 s both give 10 and
  // are refused, while 10.4 s and 10.6 s give 10 and 11 and pass.
  if (!SameWholeSecond(cuevaneStartTime, static_cast<float>(CurrentTimeMs() / 1000.0))) {
    AddJump();
    return;
  }
  ShowMessage(sameEndMessage);
  // The add is still under way with its start time, icon and count untouched, so opening the
  // dialogue again is enough for another try.
  OpenDialogue(AddMarkState::Jump);
}

void CuevaneController::OnLoopEndSelected(int count) {
  if (!SameWholeSecond(cuevaneStartTime, static_cast<float>(CurrentTimeMs() / 1000.0))) {
    ConfirmLoop(count);
    return;
  }
  ShowMessage(sameEndMessage);
  // The count just chosen is not kept; the reopened dialogue supplies it again with the next
  // answer.
  OpenDialogue(AddMarkState::Loop);
}

void CuevaneController::AddJump() {
  FinishConfirmation();
  // With no value given, AddMark takes the current time as the jump's target, so the players must
  // still stand at the chosen end when this runs.
  AddConfirmedMark(MarkType::Jump, std::nullopt, 0);
}

void CuevaneController::ConfirmSpeed(float rate) {
  FinishConfirmation();
  AddConfirmedMark(MarkType::Speed, rate, 0);
}

void CuevaneController::ConfirmZoom(float) {
  FinishConfirmation();
  // The dialogue's number is not used: the zoom is stored as a CropZoom mark whose region comes
  // from the crop frame's offsets, read in AddMark. Passing a value explicitly keeps AddMark from
  // filling in the current time.
  AddConfirmedMark(MarkType::CropZoom, -1.0F, 0);
}

void CuevaneController::ConfirmLoop(int count) {
  FinishConfirmation();
  AddConfirmedMark(MarkType::Loop, std::nullopt, count);
}

// The user's confirmation is where errors of the add are caught.
void CuevaneController::AddConfirmedMark(MarkType type, std::optional<float> value, std::int32_t repeatCount) {
  try {
    AddMark(type, cuevaneStartTime, value, repeatCount);
  } catch (const std::exception& error) {
    Log::Exception(error);
  }
}

// Makes an edit final: once the edited mark is forgotten, a later Cancel has nothing to put back,
// and the mark added next takes its place.
void CuevaneController::FinishConfirmation() {
  isEditing = false;
  markBeingEdited.reset();
  ResetAllMenus();
  if (uiConfirmDialogue != nullptr) uiConfirmDialogue->ShowEditingForm(false);
}

MarkPtr CuevaneController::AddMark(MarkType type, float startTime, std::optional<float> value,
                                   std::int32_t repeatCount, std::optional<std::string> filePath,
                                   std::optional<double> nowMs, std::optional<double> durMs, bool suppressUi,
                                   std::optional<std::string> extraData) {
  // Written as a negated comparison so that NaN is refused along with negative numbers and the "no
  // start" value.
  if (!(startTime >= 0)) throw std::invalid_argument("cuevaneStartTime < 0");
  if (!document) throw std::logic_error("no presentation to add the mark to");
  // Times come in as milliseconds from the players but are stored in seconds; now stays in
  // milliseconds because the seek below needs it so.
  const double now = nowMs.value_or(CurrentTimeMs());
  const float durationSec = static_cast<float>(durMs.value_or(CurrentDurationMs()) / 1000.0);
  const std::string path = filePath.value_or(CurrentPath());
  const float markValue = value.value_or(static_cast<float>(now / 1000.0));
  MarkPtr mark;
  switch (type) {
    case MarkType::CropZoom:
      // The frame's offsets must be read before the next line sets the frame back to zero, or the
      // mark would keep an empty crop.
      mark = document->AddMarkAt(path, type, startTime, markValue, durationSec, 0, CropAreaOffsets());
      PutCropArea({0, 0, 0, 0});
      // Past the new mark, so the next check fires it.
      videoPanelController.SeekAll(now + cropZoomStepMs);
      break;
    case MarkType::Loop:
      Log::Message("AddMark repeatCount: " + std::to_string(repeatCount));
      // A loop is stored the other way round from a jump, because it acts at its end: started at
      // 10 s and ended at 25 s, it gets time 25 and value 10. A jump over the same span gets time
      // 10 and value 25. Code that shows or edits marks has to swap them back.
      mark = document->AddMarkAt(path, type, markValue, startTime, durationSec, repeatCount);
      break;
    case MarkType::Speed:
    case MarkType::Zoom:
    case MarkType::Jump:
    case MarkType::Annotation:
      mark = document->AddMarkAt(path, type, startTime, markValue, durationSec, 0, std::nullopt,
                                 type == MarkType::Annotation ? std::move(extraData) : std::nullopt);
      break;
    default:
      ThrowUnknownType(type);
  }
  RegisterMarkOnChangedListener(path, type);
  Unsaved = true;
  // With suppressUi the start icon, start time and state stay as they were.
  // OnVideoChangedDuringAdd relies on this, as it begins the next jump at once and BeginMark then
  // replaces the icon.
  if (!suppressUi) {
    RemoveIcon(startIcon);
    startIcon.reset();
    ShowMarkOnSeekBar(mark, CollectionLabel(*document, path), durationSec);
    cuevaneStartTime = noStartTime;
    onMarkAddEnd.Invoke();
    // Reset after the event, so handlers of onMarkAddEnd can still tell which kind of mark was
    // being added; the start time is already cleared by then.
    userAddMarkState = AddMarkState::None;
  }
  onMarkAdded.Invoke(type);
  return mark;
}

// Covers three cases: an add is dropped, an edit is dropped before its new start was chosen, or an
// edit is dropped after it. The count differs in each. With 3 marks, an add makes it 4 and goes
// back to 3; an edit makes it 2, and 3 again once a new start is set.
void CuevaneController::Cancel() {
  if (userAddMarkState == AddMarkState::None && !isEditing) return;
  if (uiConfirmDialogue != nullptr) uiConfirmDialogue->EndSelection();
  ResetAllMenus();
  PutCropArea({0, 0, 0, 0});
  if (userAddMarkState == AddMarkState::None) {
    // The edit ends before a new start: the mark goes back with the count it had.
    RestoreMarkBeingEdited();
    // Changed directly, without IncreaseMarkCount, because the mark was merely out for editing and
    // onFirstMarkAdded must not fire. No start or end event is due either, as no add had begun.
    ++markCount;
    return;
  }
  if (startIcon) {
    RemoveIcon(startIcon);
  } else {
    Log::Message("startIcon is null");
  }
  startIcon.reset();
  cuevaneStartTime = noStartTime;
  // Remembered here because RestoreMarkBeingEdited clears isEditing, and the count below depends
  // on it.
  const bool restoring = isEditing;
  // The restored mark takes over the count of the one that was started.
  if (restoring) RestoreMarkBeingEdited();
  onMarkAddEnd.Invoke();
  if (!restoring) DecreaseMarkCount();
  // Checks the marks again from one millisecond before the last checked time, now that the
  // document holds what it held before.
  CheckMarks(lastTime - 0.001F);
  onMarkCancelled.Invoke();
  userAddMarkState = AddMarkState::None;
}

// Adds a new mark with the old one's data, since EditMark took the old one out of the document.
// Time and value are passed as stored, so a loop needs no swapping here. Both members are emptied
// first, so a second call restores nothing.
void CuevaneController::RestoreMarkBeingEdited() {
  const MarkPtr mark = std::exchange(markBeingEdited, nullptr);
  const std::string path = std::exchange(editedMarkPath, {});
  isEditing = false;
  if (uiConfirmDialogue != nullptr) uiConfirmDialogue->ShowEditingForm(false);
  if (!mark || !document) return;
  const std::optional<MarkCollection> collection = document->GetCollection(path);
  const float durationSec = collection ? collection->DurationSec : 0;
  const MarkPtr restored = document->AddMarkAt(path, mark->Type(), mark->Time(), mark->Value(), durationSec,
                                               mark->RepeatCount(), mark->Offsets(), mark->ExtraData());
  RegisterMarkOnChangedListener(path, mark->Type());
  // The seek bar belongs to the current video, so a mark of another video goes back into the
  // document without being shown.
  if (CurrentPath() == path) ShowMarkOnSeekBar(restored, CollectionLabel(*document, path), durationSec);
  // The edit set the flag; with the mark back, it returns to what it was before the edit.
  Unsaved = unsavedBeforeEdit;
}

void CuevaneController::OnVideoChangedDuringAdd(const std::string&) {
  // Copied because Cancel resets the member to None, and the message still has to name the kind of
  // mark.
  const AddMarkState state = userAddMarkState;
  if (state == AddMarkState::None) return;
  if (state != AddMarkState::Jump) {
    Cancel();
    ShowMessage(SpanMessage(state));
    return;
  }
  try {
    // The pending jump ends where the video it began on ends; a new one begins here.
    AddMark(MarkType::Jump, cuevaneStartTime, static_cast<float>(lastVideoDurationMs / 1000.0), 0,
            lastVideoFilePath, lastVideoDurationMs, lastVideoDurationMs, true);
  } catch (const std::exception& error) {
    Log::Exception(error);
  }
  // The first part of the jump has replaced any mark being edited, so cancelling the second part
  // must not bring that mark back.
  isEditing = false;
  markBeingEdited.reset();
  editedMarkPath.clear();
  // To the user this is still the same add, so onMarkAddStart is not raised a second time. The new
  // start records this video's path and length, which lets a jump run on across several videos.
  skipOnMarkAddStart = true;
  StartJumpForward();
  skipOnMarkAddStart = false;
}

// Adds to what is already shown, so the icons and rows of a previous video have to be cleared
// beforehand.
void CuevaneController::SetIconsOnSeekBar(const std::string& path) {
  if (!document) return;
  const std::optional<MarkCollection> collection = document->GetCollection(path);
  if (!collection) return;
  const std::string label = CollectionLabel(*document, path);
  for (const MarkPtr& mark : collection->GetMarks()) ShowMarkOnSeekBar(mark, label, collection->DurationSec);
}

void CuevaneController::ShowMarkOnSeekBar(const MarkPtr& mark, const std::string& label, float durationSec) {
  AddInfoButton(mark, label, PlaceIconsOf(*mark, durationSec));
}

CuevaneController::PlacedIcons CuevaneController::PlaceIconsOf(const Mark& mark, float durationSec) {
  const MarkType type = mark.Type();
  const bool isLoop = type == MarkType::Loop;
  // Undoes the swapped storage of loops, so the start icon and the tooltip show the earlier-chosen
  // point as the start.
  const float start = isLoop ? mark.Value() : mark.Time();
  const float end = isLoop ? mark.Time() : mark.Value();
  const std::string toolTip = MarkInformationText(type, start, end, mark.RepeatCount());
  // Without a placer both ids stay empty; the mark still gets its row in the list.
  if (markPlacer == nullptr) return {};
  const auto place = [&](float seconds, MarkIconPosition position) {
    return markPlacer->PlaceIcon(type, static_cast<double>(seconds) / durationSec, position, toolTip);
  };
  switch (type) {
    case MarkType::Speed:
    case MarkType::Zoom:
    case MarkType::CropZoom:
      return {place(mark.Time(), MarkIconPosition::Single), std::nullopt};
    case MarkType::Jump:
    case MarkType::Loop:
      return {place(start, MarkIconPosition::Start), place(end, MarkIconPosition::End)};
    case MarkType::Annotation:
      // An annotation at 20 s in a 100 s video gets its icon at 24 s, a fraction of 0.24.
      return {place(mark.Time() + annotationIconLeadSeconds, MarkIconPosition::Single), std::nullopt};
  }
  ThrowUnknownType(type);
}

void CuevaneController::AddInfoButton(const MarkPtr& mark, const std::string& label, PlacedIcons icons) {
  if (cuevaneInfoButtonController == nullptr) return;
  const bool isLoop = mark->Type() == MarkType::Loop;
  const float start = isLoop ? mark->Value() : mark->Time();
  const float end = isLoop ? mark->Time() : mark->Value();
  // Filled once the row exists; the row owns the action, so it never outlives it.
  auto button = std::make_shared<MarkListRow*>(nullptr);
  // The action holds the mark by shared pointer, so it stays usable even after the document has
  // let go of it.
  const auto onRemove = [this, mark, icons] { DeleteMark(mark, icons.start, icons.end); };
  const auto onEdit = [this, mark, icons, button] {
    // The mark leaves the list while it is edited; a cancelled edit lists it again.
    if (IsEditable(mark->Type()) && *button != nullptr) cuevaneInfoButtonController->RemoveButton(*button);
    EditMark(mark, icons.start, icons.end);
  };
  *button = cuevaneInfoButtonController->AddButton(start, end, mark->RepeatCount(), label, mark->Type(), onRemove,
                                                   onEdit);
}

void CuevaneController::DeleteMark(const MarkPtr& mark, std::optional<MarkIconId> startIconOfMark,
                                   std::optional<MarkIconId> endIcon) {
  if (!mark) return;
  // Has to come before the check below, which would otherwise still find the mark in the document.
  if (document) document->RemoveMark(*mark);
  if (startIconOfMark) {
    RemoveIcon(startIconOfMark);
  } else {
    Log::Error("startIcon cannot be removed. It is null.");
  }
  RemoveIcon(endIcon);
  // Removing a mark does not undo what it already did, so its zoom or playback rate is reset here
  // before the remaining marks are checked again.
  if (mark->Type() == MarkType::CropZoom) videoPanelController.SetZoom(1);
  if (mark->Type() == MarkType::Speed) ResetRatesAfterMovingBack();
  CheckMarks(lastTime - 0.001F);
  DecreaseMarkCount();
  Unsaved = true;
  // Otherwise a restored autosave would bring the removed mark back.
  Autosave();
  onMarkRemoved.Invoke(mark->Type());
}

// Zoom is excluded because the zoom dialogue produces CropZoom marks, and annotations have no
// start method in this class.
bool CuevaneController::IsEditable(MarkType type) { return type != MarkType::Zoom && type != MarkType::Annotation; }

void CuevaneController::EditMark(const MarkPtr& mark, std::optional<MarkIconId> startIconOfMark,
                                 std::optional<MarkIconId> endIcon) {
  if (!mark || !document) return;
  // No dialogue can make these again, so the mark stays as it is.
  if (!IsEditable(mark->Type())) {
    ShowMessage(std::string(MarkTypeName(mark->Type())) + " marks cannot be edited.");
    return;
  }
  // One mark at a time: whatever was under way is dropped first.
  Cancel();
  // Read after Cancel, which may itself have put the flag back while ending an earlier edit.
  unsavedBeforeEdit = Unsaved;
  isEditing = true;
  if (uiConfirmDialogue != nullptr) uiConfirmDialogue->ShowEditingForm(true);
  markBeingEdited = mark;
  // Must be looked up while the mark is still in the document, because PathOf searches the
  // collections for it.
  editedMarkPath = PathOf(*mark);
  document->RemoveMark(*mark);
  Unsaved = true;
  // Lowered directly so that editing the last mark does not raise onAllMarksCleared. BeginMark or
  // Cancel raises it again.
  --markCount;
  RemoveIcon(startIconOfMark);
  RemoveIcon(endIcon);
  if (mark->Type() == MarkType::CropZoom) {
    videoPanelController.SetZoom(1);
    // Shows the old crop again, so the user can adjust it instead of drawing a new one.
    if (mark->Offsets()) PutCropArea(*mark->Offsets());
  }
  SetNewStartPoint(*mark);
}

// Asks whether to start again from the current position or keep the old start. Either answer runs
// the ordinary start method, so an edit continues just like a new add; until then Cancel can
// restore the mark.
void CuevaneController::SetNewStartPoint(const Mark& mark) {
  if (uiConfirmDialogue == nullptr) return;
  uiConfirmDialogue->HideSelections();
  const auto keepAt = [this](float seconds, void (CuevaneController::*start)()) {
    return [this, seconds, start] {
      // The seek has to precede the start method, because BeginMark takes the start from the
      // players' current time.
      videoPanelController.SeekAll(static_cast<double>(seconds) * 1000.0);
      (this->*start)();
    };
  };
  const auto ask = [this](const std::string& message, void (CuevaneController::*start)(), UiConfirmDialogue::Action keep) {
    uiConfirmDialogue->Show(message, std::nullopt, [this, start] { (this->*start)(); }, std::move(keep));
  };
  switch (mark.Type()) {
    case MarkType::CropZoom:
      ask("Set new mark time", &CuevaneController::StartZoom, keepAt(mark.Time(), &CuevaneController::StartZoom));
      break;
    case MarkType::Speed:
      ask("Set new mark time", &CuevaneController::StartSpeedMark,
          keepAt(mark.Time(), &CuevaneController::StartSpeedMark));
      break;
    case MarkType::Jump:
      ask("Set new jump start time", &CuevaneController::StartJumpForward,
          keepAt(mark.Time(), &CuevaneController::StartJumpForward));
      break;
    case MarkType::Loop:
      ask("Set new loop start time", &CuevaneController::StartLoopMark,
          keepAt(mark.Value(), &CuevaneController::StartLoopMark));
      break;
    default:
      return;
  }
  if (editorUIControl != nullptr) editorUIControl->ShowMarkConfirmDialogue(true);
}

void CuevaneController::DisableVideoInfoButtons() {
  QLayout* layout = playlistVideosContainer != nullptr ? playlistVideosContainer->layout() : nullptr;
  if (layout == nullptr) return;
  // A jump may continue onto the video playing now, so its button stays usable.
  const int kept =
      userAddMarkState == AddMarkState::Jump ? videoPanelController.playlistPosition + firstVideoButtonIndex : -1;
  // With the video at playlist position 3 and 2 leading items, index 5 stays enabled. For other
  // marks kept is -1, which matches no index, so each video button is disabled. Layout items
  // without a widget are skipped.
  for (int index = firstVideoButtonIndex; index < layout->count(); ++index) {
    if (QWidget* button = layout->itemAt(index)->widget()) button->setEnabled(index == kept);
  }
}

void CuevaneController::EnableVideoInfoButtons() {
  QLayout* layout = playlistVideosContainer != nullptr ? playlistVideosContainer->layout() : nullptr;
  if (layout == nullptr) return;
  for (int index = firstVideoButtonIndex; index < layout->count(); ++index) {
    if (QWidget* button = layout->itemAt(index)->widget()) button->setEnabled(true);
  }
}

std::filesystem::path CuevaneController::TempSavePath() const {
  return persistentDataFolder.empty() ? std::filesystem::path() : persistentDataFolder / "temp.cvn";
}

// Leaves Unsaved alone, since the temporary file is not a save of the user's own. A failure to
// write is logged and does not interrupt the edit that led here.
void CuevaneController::Autosave() {
  if (!document || persistentDataFolder.empty()) return;
  try {
    std::filesystem::create_directories(persistentDataFolder);
    CaptureArrangement();
    document->SaveTo(TempSavePath().string(), false);
  } catch (const std::exception& error) {
    Log::Exception(error);
  }
}

void CuevaneController::IncreaseMarkCount() {
  // Compares the count before raising it, so the event fires on the step from 0 to 1.
  if (markCount++ == 0) onFirstMarkAdded.Invoke();
}

void CuevaneController::DecreaseMarkCount() {
  // Fires on the step from 1 to 0. A call at 0 raises no event but is logged, as it means starts
  // and removals no longer match.
  if (markCount-- == 1) onAllMarksCleared.Invoke();
  if (markCount < 0) Log::Error("mark count is less than 0!!");
}

void CuevaneController::ShowMessage(const std::string& message) const {
  if (ModalPanel* panel = ModalPanel::Instance()) panel->Choice(message, ModalPanel::Action(), "OK");
}

// The toggle is preferred over pausing directly so that the button shows the paused state too; the
// screens' toggle stands in when none is wired here.
void CuevaneController::SwitchPlayPauseOff() {
  QAbstractButton* toggle = playPauseToggle != nullptr ? playPauseToggle : videoPanelController.playPauseToggle;
  if (toggle == nullptr) {
    videoPanelController.PauseAll();
    return;
  }
  toggle->setChecked(false);
}

void CuevaneController::ResetAllMenus() {
  if (editorUIControl != nullptr) editorUIControl->ResetAllMenuStates();
}

// Accepts an empty id, so callers can pass a mark's end icon without checking whether it has one.
void CuevaneController::RemoveIcon(std::optional<MarkIconId> icon) {
  if (icon && markPlacer != nullptr) markPlacer->RemoveIcon(*icon);
}

void CuevaneController::ClearSeekBar() {
  if (cuevaneInfoButtonController != nullptr) cuevaneInfoButtonController->RemoveAll();
  if (markPlacer != nullptr) markPlacer->ClearIcons();
  // Its icon went with the others, so the id must not be used for a later removal.
  startIcon.reset();
}

std::vector<float> CuevaneController::CropAreaOffsets() const {
  if (zoomCropAreaBorder == nullptr) return {0, 0, 0, 0};
  const Vector2 upper = zoomCropAreaBorder->OffsetMax();
  const Vector2 lower = zoomCropAreaBorder->OffsetMin();
  // The order is maximum y, maximum x, minimum y, minimum x. Marks keep the offsets in this order
  // and EditMark hands them back to PutCropArea, so changing it would misplace the crop of stored
  // marks.
  return {upper.y, upper.x, lower.y, lower.x};
}

void CuevaneController::PutCropArea(const std::vector<float>& offsets) {
  if (zoomCropAreaBorder != nullptr) CropAndZoomHandler::PutOffsets(*zoomCropAreaBorder, offsets);
}

// Compares addresses, not contents, so two marks with equal data are told apart. It needs a
// document; a mark found in no collection is taken to belong to the current video.
std::string CuevaneController::PathOf(const Mark& mark) const {
  for (const MarkCollection& collection : document->markCollections) {
    for (const MarkPtr& listed : collection.GetMarks()) {
      if (listed.get() == &mark) return collection.FilePath.value_or("");
    }
  }
  return CurrentPath();
}

// Without a current screen the time is 0, which AddMark accepts as a start.
double CuevaneController::CurrentTimeMs() const {
  const VideoPanelHandler* handler = videoPanelController.GetCurrentVideoPanelHandler();
  return handler != nullptr ? handler->GetCurrentTimeMs() : 0;
}

double CuevaneController::CurrentDurationMs() const {
  const VideoPanelHandler* handler = videoPanelController.GetCurrentVideoPanelHandler();
  return handler != nullptr ? handler->GetDurationMs() : 0;
}

std::string CuevaneController::CurrentPath() const {
  const VideoPanelHandler* handler = videoPanelController.GetCurrentVideoPanelHandler();
  return handler != nullptr ? handler->FilePath() : std::string();
}

}  // namespace marvisto
