#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "marks/AddMarkState.h"
#include "marks/AnnotationDisplay.h"
#include "marks/MarkListenerFactory.h"
#include "model/AudioTrack.h"
#include "model/Mark.h"
#include "model/MarkCollection.h"
#include "model/MarkType.h"
#include "model/ScreenArrangement.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "playback/MarkIcon.h"
#include "playback/VideoPanel.h"

class QAbstractButton;
class QLabel;
class QWidget;

namespace marvisto {

class Cuevane;
class CuevaneConfirmDialogue;
class EditorUIControl;
class FileBrowserHandler;
class PlatformCheck;
class Preferences;
class MediaPlayer;
class RectTransform;
class UiCuevaneInfoButtonController;
class UiMarkSeekBarPlacer;
class URLPlaylistEntryHandler;
class VideoPanelController;

// Owns the current presentation and makes its marks happen: every frame it feeds the current
// screen's time to the document, and the listeners it attached carry out what fires. It also lets
// the user add, edit and remove marks (CuevaneControllerAuthoring.cpp), and saves and opens
// presentations (CuevaneControllerFiles.cpp).
class CuevaneController : public engine::Component {
 public:
  using MarkTypeEvent = engine::Event<MarkType>;

  // Raised by a mark's listener just before it acts, with the firing mark's type and data.
  using MarkFiredEvent =
      engine::Event<MarkType, float, const std::optional<std::vector<float>>&, const std::optional<std::string>&>;

  // annotationText may be null; its parent widget is the annotation panel.
  explicit CuevaneController(VideoPanelController& videoPanelController, QLabel* annotationText = nullptr);

  void Start() override;
  void Update() override;

  void CheckMarks(float t);
  void RegisterMarkOnChangedListener(const std::string& path, MarkType type);
  float LastTime() const { return lastTime; }

  // A new, empty presentation for the screens as they are laid out now.
  void SetNewCuevane();
  // Listeners belong to the previous document's marks, so none count as registered any more.
  void SetDocument(std::shared_ptr<Cuevane> document);
  const std::shared_ptr<Cuevane>& cuevane() const { return document; }

  void HandleVideoSentToPanel(const std::string& path, int uid, const VideoPanel& panel);
  void ApplyCollectionVolume(const std::string& path, int uid);
  // A source landing on the screen the document keeps it on takes that screen's volume and opacity.
  void ApplyArrangedLevels(const std::string& path, const VideoPanel& panel);
  // Takes the screens as they are now into the document, before it is written or exported.
  void CaptureArrangement();

  // Bound to the mark buttons: each pauses, marks the start on the seek bar and opens its dialogue.
  void StartJumpForward();
  void StartSpeedMark();
  void StartZoom();
  void StartLoopMark();
  // What the dialogues confirm with.
  void OnJumpEndSelected();
  void OnLoopEndSelected(int count);
  void AddJump();
  void ConfirmSpeed(float rate);
  void ConfirmZoom(float value);
  void ConfirmLoop(int count);
  // Missing nowMs, durMs and filePath come from the current screen; a missing value is the current
  // time. Throws std::invalid_argument "cuevaneStartTime < 0" for a negative start.
  MarkPtr AddMark(MarkType type, float startTime, std::optional<float> value = std::nullopt,
                  std::int32_t repeatCount = 0, std::optional<std::string> filePath = std::nullopt,
                  std::optional<double> nowMs = std::nullopt, std::optional<double> durMs = std::nullopt,
                  bool suppressUi = false, std::optional<std::string> extraData = std::nullopt);
  // Drops the mark being added; a mark taken for editing comes back as it was.
  void Cancel();
  void OnVideoChangedDuringAdd(const std::string& path);
  void SetIconsOnSeekBar(const std::string& path);
  void DeleteMark(const MarkPtr& mark, std::optional<MarkIconId> startIcon, std::optional<MarkIconId> endIcon);
  void EditMark(const MarkPtr& mark, std::optional<MarkIconId> startIcon, std::optional<MarkIconId> endIcon);
  void DisableVideoInfoButtons();
  void EnableVideoInfoButtons();

  // Saves under path, with ".cvn" appended when it does not end so; true when the file was written.
  bool SaveCuevane(const std::string& path);
  // Opens a presentation; one that cannot be read, or has no videos, leaves the current one.
  void LoadCuevane(const std::string& path);
  // Opens the autosave as a new presentation that still has to be saved under a name.
  void RestoreAutosave();
  // Saves under the document's own file, or asks for a name when it has none yet.
  void SaveOrAsk();
  // Asks for a name and saves under it.
  void SaveAs();
  void HandleNewPresentation();
  // True when the app may quit now; otherwise the unsaved-changes question is open.
  bool HandleQuit();
  // For a quit that cannot ask: unsaved work goes to the autosave now, offered back at the next start.
  void AutosaveUnsavedWork();
  // Runs next now, or once the unsaved changes are saved or given up; never after a cancel.
  void AfterUnsavedChanges(std::function<void()> next);
  // The three answers of the unsaved-changes question.
  void SaveUnsaved();
  void NoSaveUnsaved();
  void CancelUnsaved();
  void HandleVideoSet(const std::string& path, int uid, const VideoPanel& panel);
  // The document changed: it is unsaved and autosaved. What opening or clearing a presentation
  // does to it is no change of the user's.
  void DocumentChanged();
  // The document was put back as it was: so are the unsaved flag and the autosave.
  void TakeBackChanges(bool wasUnsaved);
  void RenameCollection(const std::string& path, const std::string& name);
  void ChangeCollectionPath(const std::string& oldPath, const std::string& newPath);
  void SetCollectionVolume(const std::string& path, float volume);
  bool isLoading() const { return loading; }
  // The document was opened from or saved to a file of its own.
  bool HasOwnFile() const;
  bool AutosaveLeftOver() const { return autosaveLeftOver; }

  AddMarkState UserAddMarkState() const { return userAddMarkState; }
  float CuevaneStartTime() const { return cuevaneStartTime; }
  std::optional<MarkIconId> StartIcon() const { return startIcon; }
  std::int32_t MarkCount() const { return markCount; }
  bool IsEditing() const { return isEditing; }
  const MarkPtr& MarkBeingEdited() const { return markBeingEdited; }
  // The persistent data folder's "temp.cvn"; empty while no folder is given.
  std::filesystem::path TempSavePath() const;

  // What the jump and loop listeners do; the loop listener calls LoopBackTo only when no loop wait is on.
  void JumpTo(float target);
  void LoopBackTo(float loopStart);

  bool IsAfterSeekRunning() const { return isAfterSeekRunning; }
  bool WaitingOnLoop() const { return waitingOnLoop; }
  float ResumeTime() const { return resumeTime; }
  const std::set<std::pair<std::string, MarkType>>& RegisteredListeners() const { return registeredListeners; }
  VideoPanelController& GetVideoPanelController() const { return videoPanelController; }
  AnnotationDisplay& GetAnnotationDisplay() { return annotationDisplay; }

  MarkFiredEvent onMarkFired;
  // Raised when moving back before every zoom and crop-zoom mark took the zoom off.
  engine::Event<> onZoomTakenOff;
  engine::Event<> onMarkAddStart;
  engine::Event<> onMarkAddEnd;
  engine::Event<> onFirstMarkAdded;
  engine::Event<> onAllMarksCleared;
  engine::Event<> onMarkCancelled;
  MarkTypeEvent onMarkAdded;
  MarkTypeEvent onMarkRemoved;
  // With the number of collections.
  engine::Event<int> onFileLoaded;
  engine::Event<int> onFileSaved;

  // Changes to the document since the last save or load.
  bool Unsaved = false;
  // Set while something not the user's, such as the demo, adds to the document and takes it away again.
  bool documentChangesHeld = false;
  // Where the autosave goes; without one nothing is autosaved.
  std::filesystem::path persistentDataFolder;

  // What the scene wires; each may be null. Without its own toggle the screens' one is used.
  CuevaneConfirmDialogue* uiConfirmDialogue = nullptr;
  UiMarkSeekBarPlacer* markPlacer = nullptr;
  UiCuevaneInfoButtonController* cuevaneInfoButtonController = nullptr;
  QAbstractButton* playPauseToggle = nullptr;
  // The crop frame, stretched over the first screen's mask.
  RectTransform* zoomCropAreaBorder = nullptr;
  // Its layout holds the playlist's video buttons after firstVideoButtonIndex other items.
  QWidget* playlistVideosContainer = nullptr;
  int firstVideoButtonIndex = 2;
  EditorUIControl* editorUIControl = nullptr;
  FileBrowserHandler* saveCuevaneFileBrowser = nullptr;
  FileBrowserHandler* videoNotFoundFileBrowser = nullptr;
  // Checks a stored link on opening and asks for a new one when it no longer plays.
  URLPlaylistEntryHandler* urlPlaylistEntryHandler = nullptr;
  Preferences* preferences = nullptr;
  const PlatformCheck* platformCheck = nullptr;
  // What the app does to quit, to load the editor scene again, and to lay out screens for a
  // presentation of several videos; each may be empty.
  std::function<void()> quitApplication;
  std::function<void()> reloadScene;
  std::function<void(std::size_t videoCount)> arrangeScreensFor;
  // Lays out the screens a document keeps, and tells how they are laid out now; each may be empty.
  std::function<void(const ScreenArrangement& arrangement)> arrangeScreens;
  std::function<std::optional<ScreenArrangement>()> describeScreens;
  // Puts an opened presentation's music tracks into the music playlist.
  std::function<void(const Cuevane& document)> loadMusic;
  // The unsaved-changes question was asked for a new presentation, not for quitting.
  bool isNewPresentation = false;

  // For the debug overlay: the time of the last check, and whether a document was there.
  float VphTime = 0;
  bool checks = false;

 private:
  static void WarnOfUnplayableMarks(const Cuevane& presentation);
  void ExamineMarks(float t);
  void TakeOffZoomIfBeforeEveryZoomMark(float t);
  void ResetRatesAfterMovingBack();
  void SeekAllPlayers(double timeMs);
  // Tells the reference screen's player where playing on leaves for a jump or loop target; the
  // other players' media have other times.
  void ShowNextCut(std::optional<float> seconds);
  MediaPlayer* CurrentPlayer() const;
  engine::Routine AfterSeek(MediaPlayer* player, double targetMs);

  struct PlacedIcons {
    std::optional<MarkIconId> start;
    std::optional<MarkIconId> end;
  };
  void BeginMark(AddMarkState state, MarkType iconType, MarkIconPosition iconPosition);
  void OpenDialogue(AddMarkState state);
  void AddConfirmedMark(MarkType type, std::optional<float> value, std::int32_t repeatCount);
  static bool IsEditable(MarkType type);
  std::string PathOf(const Mark& mark) const;
  void IncreaseMarkCount();
  void DecreaseMarkCount();
  void ShowMessage(const std::string& message) const;
  void SwitchPlayPauseOff();
  void ResetAllMenus();
  void FinishConfirmation();
  void RemoveIcon(std::optional<MarkIconId> icon);
  void ClearSeekBar();
  PlacedIcons PlaceIconsOf(const Mark& mark, float durationSec);
  void AddInfoButton(const MarkPtr& mark, const std::string& label, PlacedIcons icons);
  void ShowMarkOnSeekBar(const MarkPtr& mark, const std::string& label, float durationSec);
  std::vector<float> CropAreaOffsets() const;
  void PutCropArea(const std::vector<float>& offsets);
  void SetNewStartPoint(const Mark& mark);
  void RestoreMarkBeingEdited();
  void Autosave();
  void OnCuevaneLoaded(const std::shared_ptr<Cuevane>& loaded, const std::string& path);
  void ClearPresentation();
  void AskAboutUnsavedChanges();
  void DeleteAutosave() const;
  engine::Routine LoadVideos(std::vector<MarkCollection> collections, std::vector<AudioTrack> tracks);
  void ShowLoadedVideos(std::vector<std::string> paths, std::vector<MarkCollection> collections,
                        std::vector<bool> skipped);
  // A video of the document being opened that has to be asked for.
  struct MissingVideo {
    bool done = false;
    bool abandoned = false;
    // Empty when the video is left out for now: the document keeps it as it was stored.
    std::string replacement;
  };
  void OpenMissingVideoPanel(std::string path, std::shared_ptr<MissingVideo> missing);
  void AskAfterNoChoice(const std::string& path, const std::shared_ptr<MissingVideo>& missing);
  // Music tracks stored with relative paths get the absolute paths where they are found; true when any did.
  bool ResolveStoredTracks(const std::filesystem::path& presentationFolder);
  // The answer to the question asked when the user gave up on replacing a stored link.
  struct LinkAnswer {
    bool retry = true;
    bool abandoned = false;
  };
  static constexpr float giveUpPauseSeconds = 0.75F;
  void AskForValidLink(URLPlaylistEntryHandler* links, std::shared_ptr<LinkAnswer> answer);
  // Moves the collection of a stored link to the link that replaced it.
  // Indices into paths: the arranged screens' sources first, in screen order, then the others.
  static std::vector<std::size_t> ScreenOrder(const std::vector<std::string>& paths,
                                              const std::optional<ScreenArrangement>& arrangement);
  void TakeReplacementLink(const std::string& path, const std::string& replacement, float durationSec);
  engine::Routine AfterSaving(bool quit);
  double CurrentTimeMs() const;
  double CurrentDurationMs() const;
  std::string CurrentPath() const;

  VideoPanelController& videoPanelController;
  std::shared_ptr<Cuevane> document;
  float lastTime = 0;
  bool isAfterSeekRunning = false;
  // A zoom or crop-zoom mark has fired since the zoom was last taken off.
  bool zoomedByMark = false;
  bool waitingOnLoop = false;
  // Jumps and loops made, so a check can tell whether one of its marks leapt.
  std::uint64_t leapsMade = 0;
  float resumeTime = 0;
  std::set<std::pair<std::string, MarkType>> registeredListeners;
  AnnotationDisplay annotationDisplay;
  MarkListenerFactory listenerFactory;

  AddMarkState userAddMarkState = AddMarkState::None;
  float cuevaneStartTime = -std::numeric_limits<float>::infinity();
  std::optional<MarkIconId> startIcon;
  std::int32_t markCount = 0;
  bool isEditing = false;
  MarkPtr markBeingEdited;
  std::string editedMarkPath;
  // Unsaved as it was when the edit began, for a cancelled edit.
  bool unsavedBeforeEdit = false;
  bool skipOnMarkAddStart = false;
  double lastVideoDurationMs = 0;
  std::string lastVideoFilePath;
  bool loading = false;
  bool clearing = false;
  bool autosaveLeftOver = false;
  bool unsavedQuestionOpen = false;
  bool savedSinceAsking = false;
  std::function<void()> pendingAfterUnsaved;
};

}  // namespace marvisto
