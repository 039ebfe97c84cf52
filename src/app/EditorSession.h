#pragma once

#include <QElapsedTimer>
#include <QString>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/EditorScene.h"
#include "model/ScreenArrangement.h"
#include "platform/engine/SceneManager.h"
#include "platform/media/MpvPlayer.h"
#include "platform/media/PlayerOnDemand.h"
#include "platform/sys/WebcamFeed.h"
#include "platform/ui/FrameDriver.h"
#include "platform/ui/QtInput.h"
#include "playback/FirstPictureGate.h"
#include "playback/VideoPanelHandler.h"
#include "playback/WebCamDisplay.h"
#include "screens/PlatformCheck.h"
#include "screens/ScreenLayout.h"

class QAction;

namespace marvisto {

class AddVideoPanel;
class CanvasScaler;
class ScreenSaverInhibitor;
class ScreensOnlyView;
class FileBrowserView;
class FileMenu;
class Preferences;
class Cuevane;
class CropAndZoomHandler;
class DemoVideoHandler;
class EditorUIControl;
class EditorWindow;
class ExportVideoMenu;
class EmptyScreenHints;
class FirstPictureReport;
class FullscreenWindow;
class PresentationDisplayChoice;
class QuitSignals;
class MarkPanel;
class MusicAndMirrorMimic;
class ModalPanelView;
class PlaylistPanel;
class UiCuevaneInfoButtonController;
class UiMarkSeekBarPlacer;
class ZoomCropAreaBorder;
class ScreenArea;
class ScreenSet;
class SetUpWizardPanel;
class PlaylistEntryOptions;
class SideMenus;
class VideoInfoButton;
class Stage;
class TransportPanel;

// One running editor: its window, screens, webcams and the engine ticking its scene once per
// frame shown. Destroyed in the reverse order of what depends on what: scene, webcams, screens,
// then the window with the stage that drew them.
class EditorSession {
 public:
  enum class StageKind { OpenGl, Raster };

  struct Options {
    StageKind stage = StageKind::OpenGl;
    MpvPlayer::Config players{};
    // Where the autosave "temp.cvn" is kept.
    std::filesystem::path persistentDataFolder{};
    // Where the file panels start when nothing was chosen before.
    std::filesystem::path documentsFolder{};
    // Presentations, videos and audio files handed over on the command line.
    std::vector<std::string> commandLineFiles{};
    // Sharing, the version check, analytics and the log files; its data folder is set by the app.
    EditorServices::Options services{};
  };

  explicit EditorSession(Options options);
  ~EditorSession();

  // Loads a presentation and puts its videos on the screens; false (after telling the user) when
  // the file cannot be read.
  bool OpenPresentation(const std::string& path);
  // Files dropped or picked from the recent list: a presentation is opened once unsaved changes
  // are dealt with, videos and audio files are added.
  void OpenHandedOver(const std::vector<std::string>& paths);
  // At start, offers back the marks a run that ended unsaved left in the autosave.
  void OfferAutosaveRestore();
  // Opens the built-in demo presentation as a new, unsaved one; false when it cannot be read.
  bool OpenDemo(const std::filesystem::path& mediaFolder);
  // Presses play once the first screen's video is ready.
  void PlayWhenReady() { playWhenReady = true; }
  // onFreeScreen: the first screen keeps what it shows.
  void AddWebcam(const std::string& deviceName, bool onFreeScreen = false);
  void ChooseLayout(ScreenLayout chosen);
  // A layout the user chose: a change to the presentation when it differs.
  void LayOutAsAsked(ScreenLayout chosen);
  // The layout a presentation keeps; and the screens as they are now, first screen first.
  void ArrangeScreens(const ScreenArrangement& kept);
  ScreenArrangement DescribeScreens();
  // What the window's title calls the presentation: its file's name, or "Untitled".
  QString PresentationName();
  void ToggleFullscreen();
  // The editor window with only the screens and the controls over them, and back.
  void ToggleScreensOnly();
  // Asks the set-up questions of a new presentation.
  void StartSetUp();
  // A logout or shutdown: no question can be answered, so unsaved work goes to the autosave and
  // the app quits.
  void QuitAtOnce();

  EditorWindow& Window() { return *window; }
  ExportVideoMenu& ExportMenu() { return *exportMenu; }
  Stage& GetStage() { return *stage; }
  ScreenSet& Screens() { return *screens; }
  TransportPanel& Transport() { return *transport; }
  AddVideoPanel& AddVideo() { return *addVideo; }
  MarkPanel& GetMarkPanel() { return *markPanel; }
  PlaylistPanel& Playlist() { return *playlistPanel; }
  VideoInfoButtonController& PlaylistEntries() { return *current.playlist; }
  URLPlaylistEntryHandler& Links() { return *current.links; }
  ModalPanelView& ModalView() { return *modalPanel; }
  UiMarkSeekBarPlacer& MarkPlacer() { return *markPlacer; }
  UiCuevaneInfoButtonController& MarkList() { return *markList; }
  ZoomCropAreaBorder& CropFrame() { return *cropFrame; }
  VideoPanelController& Videos() { return *current.videos; }
  CuevaneController& Marks() { return *current.marks; }
  CuevaneConfirmDialogue& MarkDialogue() { return *current.markDialogue; }
  SetUpWizardHandler& Wizard() { return *current.wizard; }
  SetUpWizardPanel& WizardPanel() { return *wizardPanel; }
  SideMenus& GetSideMenus() { return *sideMenus; }
  PlaylistEntryOptions& EntryOptions() { return *entryOptions; }
  EditorUIControl& Menus() { return *current.menus; }
  EmptyScreenHints& Hints() { return *emptyScreenHints; }
  FullScreenHandler_MM& Fullscreen() { return *current.fullscreen; }
  FullScreenHandler_Holo& ScreensOnly() { return *current.screensOnly; }
  ScreensOnlyView& GetScreensOnlyView() { return *screensOnlyView; }
  FullscreenWindow& GetFullscreenWindow() { return *fullscreenWindow; }
  PresentationDisplayChoice& DisplayChoice() { return *displayChoice; }
  DemoVideoHandler& Demo() { return *current.demo; }
  MusicAndMirrorMimic& MusicAndOverlay() { return *musicAndMirrorMimic; }
  PlaylistController& Music() { return *current.music.music; }
  MirrorMimicFunctionActivator& MirrorMimic() { return *current.mirrorMimic; }
  VideoAlignmentTool& Alignment() { return *current.alignment; }
  void SetMirrorMimicShown(bool shown);
  engine::Scene& Scene() { return *scenes.Current(); }
  FileBrowser& Browser() { return *current.fileBrowser; }
  FileMenu& GetFileMenu() { return *fileMenu; }
  Preferences& Prefs() { return *preferences; }
  EditorServices& Services() { return *services; }

 private:
  void ShowDocument(const std::shared_ptr<Cuevane>& document);
  SetUpWizardHandler::Services WizardServices();
  void ConnectWizard();
  void ChooseVideoForWizard();
  void SetVideoOnScreen(const std::string& path, int screen);
  // Undoes what a set-up adds: its sources, the layout it chose.
  std::function<void()> WhatIsShownNow();
  void ConnectSideMenuCommands();
  void BuildWindow(StageKind kind);
  void BuildMarkTools();
  void BuildFileTools();
  void RememberRecent();
  void ShowTitle();
  void RegisterScene();
  void InstallShortcuts();
  void WatchDrags();
  void HintOnScreens();
  VideoInfoButton* PlaylistEntryAt(const QWidget& pressed) const;
  void InstallFullscreenKeys(QWidget& target);
  void AddMenuCommands();
  // Escape: the open question, else the set-up wizard, else the share panel, else the link being checked, else the open
  // mark dialogue, else the mark being added.
  void Escape();
  void Enter();
  void KeepCropFrameOnScreens();
  void LeaveScreensOnly();
  void TickOnFrame();
  void TickIfNoFrameWasShown();
  void OpenAfterFirstPicture();
  EditorSceneParts::Webcams WebcamAccess();
  // A device already on a screen or in the overlay: a second feed of it would fight the first.
  bool WebcamInUse(const std::string& deviceName) const;

  PlatformCheck platformCheck;
  QtInput input;
  WebCamDisplay webCamDisplay{platformCheck};
  std::unique_ptr<EditorWindow> window;
  std::unique_ptr<FullscreenWindow> fullscreenWindow;
  PresentationDisplayChoice* displayChoice = nullptr;
  Stage* stage = nullptr;
  std::unique_ptr<CanvasScaler> mainCanvas;
  std::unique_ptr<ScreensOnlyView> screensOnlyView;
  QAction* screensOnlyAction = nullptr;
  std::unique_ptr<ScreenSaverInhibitor> displaySleep;
  ScreenArea* screenArea = nullptr;
  TransportPanel* transport = nullptr;
  AddVideoPanel* addVideo = nullptr;
  MarkPanel* markPanel = nullptr;
  PlaylistPanel* playlistPanel = nullptr;
  ModalPanelView* modalPanel = nullptr;
  SetUpWizardPanel* wizardPanel = nullptr;
  SideMenus* sideMenus = nullptr;
  PlaylistEntryOptions* entryOptions = nullptr;
  ZoomCropAreaBorder* cropFrame = nullptr;
  // A child of the window.
  ExportVideoMenu* exportMenu = nullptr;
  std::unique_ptr<ScreenSet> screens;
  std::unique_ptr<EmptyScreenHints> emptyScreenHints;
  std::unique_ptr<FirstPictureReport> firstPictureReport;
  // The players no screen shows are made when first used, after the start's first picture.
  FirstPictureGate firstPicture;
  engine::ListenerId firstPictureListener = 0;
  PlayerOnDemand thumbnailPlayer;
  PlayerOnDemand linkTestPlayer;
  VideoPanelHandler linkTestScreen{&linkTestPlayer};
  // A widget the seek bar owns.
  UiMarkSeekBarPlacer* markPlacer = nullptr;
  std::unique_ptr<UiCuevaneInfoButtonController> markList;
  std::unique_ptr<CropAndZoomHandler> cropArea;
  std::filesystem::path persistentDataFolder;
  std::filesystem::path documentsFolder;
  std::vector<std::string> commandLineFiles;
  std::unique_ptr<Preferences> preferences;
  FileBrowserView* fileBrowserView = nullptr;
  FileMenu* fileMenu = nullptr;
  // Set once the unsaved changes are dealt with, so the window may close.
  bool quitting = false;
  std::unique_ptr<EditorServices> services;
  std::vector<std::unique_ptr<WebcamFeed>> webcams;
  // Its players serve the scene's music, so it goes after the scene.
  std::unique_ptr<MusicAndMirrorMimic> musicAndMirrorMimic;
  engine::SceneManager scenes;
  EditorScene current;
  QElapsedTimer sinceLastTick;
  bool playWhenReady = false;
  ScreenLayout layout = ScreenLayout::One;
  FrameDriver fallbackFrames;
  std::unique_ptr<QuitSignals> quitSignals;
};

}  // namespace marvisto
