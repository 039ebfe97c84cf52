#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/EditorSceneMusic.h"
#include "app/EditorServices.h"
#include "model/ScreenArrangement.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Scene.h"
#include "platform/sys/WebcamDevice.h"
#include "playback/WebcamSelectionList.h"
#include "screens/MirrorMimicFunctionActivator.h"
#include "screens/PlatformUISetupHandler.h"
#include "screens/SetUpWizardHandler.h"

class QScreen;
class QWidget;

namespace marvisto {

class AddVideoPanel;
class CanvasScaler;
class DisplaySleep;
class CropAndZoomHandler;
class CuevaneConfirmDialogue;
class CuevaneController;
class EditorUIControl;
class DemoVideoHandler;
class DragAndDropHandler;
class FullScreenHandler_Holo;
class FullScreenHandler_MM;
class FullscreenWindow;
class InfoButtonOptionsPanelActivator;
class CuevaneControllerDebug;
class FileBrowser;
class FileBrowserHandler;
class FileBrowserView;
class Input;
class MediaPlayer;
class MarkPanel;
class MirrorMimicLayer;
class MirrorMimicPanel;
class MusicPanel;
class ModalPanelView;
class PlatformCheck;
class Preferences;
class PlaylistPanel;
class ScreenArea;
class ScreenSet;
class ScreensOnlyView;
class Stage;
class SetUpWizardPanel;
class SideMenus;
class TransportPanel;
class UiCuevaneInfoButtonController;
class UiMarkSeekBarPlacer;
class VideoAlignmentTool;
class FirstPictureGate;
class URLPlaylistEntryHandler;
class VideoInfoButtonController;
class VideoPanelController;
class VideoPanelHandler;
class WebCamDisplay;
class WebcamSelectionPanel;

extern const char* const editorSceneName;

// What the editor scene is assembled from: the screens and widgets live as long as the window.
struct EditorSceneParts {
  ScreenSet& screens;
  ScreenArea& screenArea;
  TransportPanel& transport;
  MarkPanel& markPanel;
  PlaylistPanel& playlistPanel;
  // Makes the playlist's thumbnails; shows nothing.
  MediaPlayer& thumbnailPlayer;
  // Open once the start's first picture is on the screens: thumbnails and probes wait for it.
  const FirstPictureGate& firstPicture;
  AddVideoPanel& addVideo;
  // The hidden screen links are tried out on before they are added.
  VideoPanelHandler& linkTestScreen;
  ModalPanelView& modalPanel;
  UiMarkSeekBarPlacer& markPlacer;
  UiCuevaneInfoButtonController& markList;
  CropAndZoomHandler& cropArea;
  QWidget& cropAreaBorder;
  WebCamDisplay& webCamDisplay;
  const Input& input;
  const PlatformCheck& platformCheck;
  std::filesystem::path persistentDataFolder;
  FileBrowserView& fileBrowser;
  Preferences& preferences;
  std::filesystem::path documentsFolder;
  // Files named on the command line, opened once at start.
  std::vector<std::string> commandLineFiles;
  // What the app does to quit, to load the editor scene again, and to lay out the screens for
  // a presentation of several videos.
  std::function<void()> quitApplication;
  std::function<void()> reloadScene;
  std::function<void(std::size_t)> arrangeScreensFor;
  // Lays out the screens a presentation keeps, and tells how they are laid out now.
  std::function<void(const ScreenArrangement&)> arrangeScreens;
  std::function<std::optional<ScreenArrangement>()> describeScreens;
  SetUpWizardPanel& wizardPanel;
  // What only the session can do for the wizard: put sources on screens, lay them out, webcams.
  SetUpWizardHandler::Services wizardServices;
  FullscreenWindow& fullscreenWindow;
  // The editor window showing only the screens, with the controls over them.
  ScreensOnlyView& screensOnly;
  // What the screens are drawn on, scaled with its size.
  CanvasScaler& mainCanvas;
  DisplaySleep& displaySleep;
  // The editor window as the platform set-up may change it.
  PlatformUISetupHandler::AppWindow appWindow;
  // The display full screen goes to.
  std::function<QScreen*()> presentationDisplay;
  Stage& stage;
  // How the screens are laid out now.
  std::function<int()> currentScreenCount;
  std::function<bool()> screensOverlaid;
  SideMenus& sideMenus;
  // The window's menu bar: a desktop's way to the commands, hidden until the scene finds one.
  QWidget* menuBar = nullptr;
  QWidget* sharePanel = nullptr;
  // Opened by a right click on a playlist entry.
  QWidget* entryOptions = nullptr;
  MusicPanel& musicPanel;
  // Hidden players: one plays the music, one only reads the tracks' lengths.
  VideoPanelHandler& musicHandler;
  VideoPanelHandler& musicLengthChecker;
  MirrorMimicPanel& mirrorMimicPanel;
  MirrorMimicLayer& mirrorMimicLayer;
  WebcamSelectionPanel& webcamSelectionPanel;
  // The system's webcams, as only the session reaches them.
  struct Webcams {
    std::function<std::vector<WebcamDevice>()> listDevices;
    MirrorMimicFunctionActivator::FeedOpener openFeed;
    // A feed whose picture goes to a selection panel's preview rather than the stage.
    WebcamSelectionList::OpenFeed openPreview;
    // On one of the screens.
    std::function<bool(const std::string& deviceName)> onScreen;
    std::function<void(const std::string& deviceName)> addToScreen;
  } webcams;
  EditorServices& services;
};

// The editor scene and the components the window's controls talk to.
struct EditorScene {
  std::unique_ptr<engine::Scene> scene;
  VideoPanelController* videos = nullptr;
  CuevaneController* marks = nullptr;
  CuevaneConfirmDialogue* markDialogue = nullptr;
  CuevaneControllerDebug* debugOverlay = nullptr;
  FileBrowser* fileBrowser = nullptr;
  FileBrowserHandler* openPanel = nullptr;
  SetUpWizardHandler* wizard = nullptr;
  FullScreenHandler_MM* fullscreen = nullptr;
  FullScreenHandler_Holo* screensOnly = nullptr;
  DragAndDropHandler* dragAndDrop = nullptr;
  EditorUIControl* menus = nullptr;
  InfoButtonOptionsPanelActivator* entryOptions = nullptr;
  DemoVideoHandler* demo = nullptr;
  VideoInfoButtonController* playlist = nullptr;
  MusicScene music;
  MirrorMimicFunctionActivator* mirrorMimic = nullptr;
  VideoAlignmentTool* alignment = nullptr;
  URLPlaylistEntryHandler* links = nullptr;
  EditorServices::InScene services{};
};

EditorScene BuildEditorScene(const EditorSceneParts& parts, std::shared_ptr<engine::Clock> clock);

}  // namespace marvisto
