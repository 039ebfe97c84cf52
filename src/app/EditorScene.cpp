/*
 * Builds the editor's component graph inside one engine::Scene and joins it to the window's
 * widgets. BuildEditorScene drives the work: the helpers above it add groups of components and
 * hand back those that later steps need, so the order of calls follows who takes a reference to
 * whom. Where two components need each other, the first is created without the second and gets a
 * pointer or callback once that exists. The widgets outlive the scene, so the wiring on them is
 * renewed when a scene is built again. The component pointers in the returned EditorScene are good
 * only as long as its scene.
 */
#include "app/EditorScene.h"

#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "app/EditorSceneDesktop.h"
#include "app/EditorSceneDragAndDrop.h"
#include "app/EditorSceneFullscreen.h"
#include "app/EditorSceneMenus.h"
#include "app/EditorSceneMirrorMimic.h"
#include "app/EditorScenePlatform.h"
#include "app/EditorScenePlaylist.h"
#include "app/EditorSceneServices.h"
#include "app/EditorSceneTransport.h"
#include "app/FilePanels.h"
#include "app/MarkPanel.h"
#include "app/ModalPanelView.h"
#include "app/ScreenArea.h"
#include "app/ScreenSet.h"
#include "app/SetUpWizardPanel.h"
#include "app/TransportPanel.h"
#include "marks/CuevaneConfirmDialogue.h"
#include "marks/CuevaneController.h"
#include "marks/CuevaneControllerDebug.h"
#include "marks/SeekBarResizeWatcher.h"
#include "playback/IncrementalScrubHandler.h"
#include "playback/UiCuevaneInfoButtonController.h"
#include "playback/VideoPanelController.h"
#include "screens/CropAndZoomHandler.h"
#include "screens/EditorUIControl.h"
#include "screens/PlatformReport.h"
#include "screens/UiFadeController.h"
#include "services/ModalPanel.h"
#include "services/ModalPanelLog.h"

namespace marvisto {
namespace {

// Notices fade in and out over half a second.
constexpr UiFadeController::Settings modalFade{.duration = 0.5F, .startFadedOut = true};

// Copies the session's services and sets the three that deal with messages and errors itself, then
// moves the copy into the wizard; parts stays unchanged for the next build. The wizard is added
// before the modal panel because AddModalPanel needs a reference to it for its log filter.
SetUpWizardHandler& AddSetUpWizard(engine::Scene& scene, const EditorSceneParts& parts) {
  SetUpWizardPanel& panel = parts.wizardPanel;
  const auto& buttons = panel.Buttons();
  SetUpWizardHandler::Services services = parts.wizardServices;
  // The modal panel does not exist yet, so it is looked up when a message comes rather than
  // captured here. Without a panel the message is dropped.
  services.showMessage = [](const std::string& message) {
    if (ModalPanel* modal = ModalPanel::Instance()) modal->Choice(message, [] {}, "OK");
  };
  // The flag is a static of ModalPanelLog, so the wizard can read and clear it without a pointer
  // to the log component, which is added later.
  services.errorIsDetected = [] { return ModalPanelLog::errorIsDetected; };
  services.clearError = [] { ModalPanelLog::errorIsDetected = false; };
  auto& wizard = scene.Add<SetUpWizardHandler>(parts.platformCheck,
                                               SetUpWizardHandler::Widgets{.setUpWizard = &panel,
                                                                           .setUpHeaderText = panel.Header(),
                                                                           .setUpButtons = {buttons[0], buttons[1],
                                                                                            buttons[2], buttons[3]},
                                                                           .webCamSelectionPanel = panel.WebcamPanel(),
                                                                           .urlInputPanel = panel.LinkPanel(),
                                                                           .cancelButton = panel.CancelButton(),
                                                                           .videoTypeTags = {}},
                                               std::move(services));
  wizard.cropAreaBorder = &parts.cropArea.cropAreaBorder;
  for (QPushButton* button : buttons) {
    // The buttons live as long as the window. Connections left from an earlier scene would call a
    // wizard that is gone, so they are all removed first, including those made elsewhere.
    button->disconnect();
    // The button is also the context object: the connection ends with the button, not with the
    // wizard. The object name is what tells the wizard which button was pressed, so renaming a
    // button changes what it does.
    QObject::connect(button, &QPushButton::clicked, button,
                     [&wizard, button] { wizard.OnSetUpButtonPressed(button->objectName().toStdString()); });
  }
  panel.CancelButton()->disconnect();
  QObject::connect(panel.CancelButton(), &QPushButton::clicked, panel.CancelButton(), [&wizard] { wizard.CancelSetUp(); });
  return wizard;
}

// Adds the fader first, as the panel takes a pointer to it, and the log last. The wizard and the
// overlay serve only the log's filter, which keeps references to them and therefore needs both to
// live in the same scene.
void AddModalPanel(engine::Scene& scene, const EditorSceneParts& parts, const SetUpWizardHandler& wizard,
                   const MirrorMimicFunctionActivator& overlay) {
  ModalPanelView& view = parts.modalPanel;
  auto& fader = scene.Add<UiFadeController>("modalPanel", &view.Group(), parts.platformCheck, modalFade);
  auto& panel = scene.Add<ModalPanel>(ModalPanel::Widgets{.panelObject = &view,
                                                          .messageText = view.Message(),
                                                          .icon = view.Icon(),
                                                          .yesButton = view.YesButton(),
                                                          .noButton = view.NoButton(),
                                                          .cancelButton = view.CancelButton(),
                                                          .fadeController = &fader,
                                                          .canvasGroup = &view.Group(),
                                                          .holdWindow = [&view](bool hold) { view.Hold(hold); }},
                                      Vector2{0, 0});
  // The view only reports the keys; the decision goes through the panel, so Enter and Escape end a
  // message in the panel's own way. Assigning replaces the callbacks of an earlier scene.
  view.onEnter = [&panel] { panel.Confirm(); };
  view.onEscape = [&panel] { panel.Close(); };
  const QPixmap errorIcon = view.style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32);
  // A webcam that fails while it is tried out gets no entry; its error is not the user's.
  scene.Add<ModalPanelLog>(errorIcon, std::vector<std::string>{}, [&wizard, &overlay](const std::string& message) {
    // Either answer is enough. While the wizard probes a webcam the text is not looked at, whereas
    // the overlay judges by the message itself.
    return wizard.ProbingWebcam() || overlay.IsProbeError(message);
  });
}

// Creates the controller, hands it the screens and widgets it works on, then connects the
// transport controls and the scrub handler to it. The listeners capture the controller by
// reference and read its fields when they run, not when they are added.
VideoPanelController& AddVideoPanelController(engine::Scene& scene, const EditorSceneParts& parts) {
  // Ahead of the controller: a button it disables in the first frame is then a change they see.
  AddTransportLooks(scene, parts);
  VideoPanelController& videos = scene.Add<VideoPanelController>();
  videos.videoPanels = parts.screens.Panels();
  videos.videoPanel1 = &parts.screens.VideoPanel1();
  videos.maxLengthVideoPanelHandler = &parts.screens.Handler(0);
  videos.webCamDisplay = &parts.webCamDisplay;
  videos.input = &parts.input;
  videos.loadingIcon = parts.screenArea.LoadingIcon();
  videos.audioFileImage = parts.screenArea.AudioFileImage();
  videos.cuevaneButtons = parts.markPanel.MarkButtons();
  parts.transport.Connect(videos);
  // Every added source can be reached again once there is one.
  videos.onFirstVideoSelected.AddListener([&videos] {
    // Checked when the first video is selected, since either button may be missing.
    for (QWidget* button : {videos.nextVideoButton, videos.previousVideoButton}) {
      if (button != nullptr) button->setEnabled(true);
    }
  });

  // Stepping needs the finished controller and three transport widgets: the two step buttons and
  // the seek slider it shares with the mark dialogue.
  auto& scrub = scene.Add<IncrementalScrubHandler>();
  scrub.videoPanelController = &videos;
  scrub.input = &parts.input;
  scrub.Connect(*parts.transport.StepBackButton(), *parts.transport.StepForwardButton(), *parts.transport.SeekSlider());
  return videos;
}

// The dialogue takes the mark controller by reference, and the controller points back to the
// dialogue. The controller is therefore created first, and the caller stores the dialogue returned
// here in its uiConfirmDialogue. The button for keeping an existing mark is passed twice: as a
// button to press and as the element that stands for editing.
CuevaneConfirmDialogue& AddMarkDialogue(engine::Scene& scene, const EditorSceneParts& parts,
                                        VideoPanelController& videos, CuevaneController& marks,
                                        EditorUIControl& menus) {
  MarkPanel& panel = parts.markPanel;
  auto& dialogue = scene.Add<CuevaneConfirmDialogue>(
      UiConfirmDialogue::Widgets{.dialogue = panel.Dialogue(),
                                 .message = panel.DialogueMessage(),
                                 .confirmButton = panel.ConfirmButton(),
                                 .useExistingButton = panel.KeepExistingButton()},
      CuevaneConfirmDialogue::Selections{.speedSelectionDropdown = panel.SpeedList(),
                                         .zoomSelectionDropdown = panel.ZoomList(),
                                         .loopCountSelectionDropdown = panel.LoopCountList(),
                                         .cropAreaBorder = &parts.cropAreaBorder,
                                         .cropAreaRect = &parts.cropArea.cropAreaBorder,
                                         .addingElement = panel.AddingHint(),
                                         .editingElement = panel.KeepExistingButton(),
                                         .loopEndHint = panel.LoopEndHint()},
      videos, marks);
  dialogue.playPauseToggle = parts.transport.PlayPauseToggle();
  dialogue.seekSlider = parts.transport.SeekSlider();
  dialogue.editorUIControl = &menus;
  return dialogue;
}

}  // namespace

// The extern declaration in the header gives this constant external linkage; without it, a const
// at namespace scope would be visible in this file alone.
const char* const editorSceneName = "Marvisto_Scene";

// Creates the scene on the heap and fills it step by step, storing in the result what the window's
// controls talk to. Several steps dereference pointers set by earlier ones, so check what a call
// takes before moving it.
EditorScene BuildEditorScene(const EditorSceneParts& parts, std::shared_ptr<engine::Clock> clock) {
  EditorScene built{std::make_unique<engine::Scene>(editorSceneName, std::move(clock))};
  engine::Scene& scene = *built.scene;
  scene.Add<PlatformReport>(parts.platformCheck);
  // The wizard and the overlay come before the modal panel, whose log asks both whether an error
  // came from trying out a webcam.
  SetUpWizardHandler& wizard = AddSetUpWizard(scene, parts);
  MirrorMimicFunctionActivator& overlay = AddMirrorMimicOverlay(scene, parts);
  AddModalPanel(scene, parts, wizard, overlay);
  // Created ahead of the full-screen handlers, which take it as an argument; AddScreensOnly sets
  // its fullscreenHandler later.
  auto& menus = scene.Add<EditorUIControl>(parts.platformCheck, SideButtonsOf(parts.sideMenus), nullptr);

  VideoPanelController& videos = AddVideoPanelController(scene, parts);
  CuevaneController& marks = scene.Add<CuevaneController>(videos, parts.screenArea.AnnotationText());
  // Closes the circle between the two controllers. The document is fetched on each call, so the
  // video controller follows when another one is opened.
  videos.currentDocument = [&marks] { return marks.cuevane(); };
  marks.persistentDataFolder = parts.persistentDataFolder;
  marks.markPlacer = &parts.markPlacer;
  marks.cuevaneInfoButtonController = &parts.markList;
  parts.markList.vpc = &videos;
  marks.zoomCropAreaBorder = &parts.cropArea.cropAreaBorder;
  marks.editorUIControl = &menus;
  // Must come before the alignment tool and the result's markDialogue, which both read this
  // pointer.
  marks.uiConfirmDialogue = &AddMarkDialogue(scene, parts, videos, marks, menus);
  parts.markPanel.Connect(marks);
  marks.quitApplication = parts.quitApplication;
  marks.reloadScene = parts.reloadScene;
  marks.arrangeScreensFor = parts.arrangeScreensFor;
  marks.arrangeScreens = parts.arrangeScreens;
  marks.describeScreens = parts.describeScreens;
  // The size is that of the top-level window around the screen area, measured anew on each call.
  scene.Add<SeekBarResizeWatcher>(SeekBarResizeWatcher::Parts{marks, parts.markList, videos, parts.markPlacer},
                                  [&screenArea = parts.screenArea] { return screenArea.window()->size(); });
  AddFilePanels(scene, parts, marks, built);
  // Set before the music and the demo are added, as both calls dereference it.
  built.playlist = &AddPlaylistEntries(scene, parts, videos, marks);
  AddPlaylistFold(scene, parts);
  built.music = AddMusic(scene, parts, videos, *built.playlist, marks);
  AddWebcamSelection(scene, parts, overlay);
  built.alignment = &AddVideoAlignment(scene, parts, videos, *marks.uiConfirmDialogue, overlay);
  built.mirrorMimic = &overlay;
  built.links = &AddLinkCheck(scene, parts, videos, menus);
  marks.urlPlaylistEntryHandler = built.links;
  // Has to run before the side menus are connected, because they take the share component from its
  // result.
  built.services = AddServices(scene, parts.services, parts.platformCheck, videos, marks, menus);
  ConnectSideMenus(scene, parts, menus, built.services.share);
  built.menus = &menus;
  built.entryOptions = &AddEntryOptions(scene, parts);

  auto& debug = scene.Add<CuevaneControllerDebug>(marks, videos, nullptr, &parts.screenArea);
  // The debug overlay is present but off; whoever holds debugOverlay can switch it on.
  debug.SetEnabled(false);

  built.videos = &videos;
  built.marks = &marks;
  built.markDialogue = marks.uiConfirmDialogue;
  built.debugOverlay = &debug;
  built.wizard = &wizard;
  // Both handlers must exist before the platform adaptors, and the demo needs this one to take
  // over the display.
  built.fullscreen = &AddFullscreen(scene, parts, menus);
  built.screensOnly = &AddScreensOnly(scene, parts, menus);
  AddPlatformAdaptors(scene, parts, videos, *built.fullscreen, *built.screensOnly);
  built.demo = &AddDemoVideo(scene, parts, videos, marks, menus, *built.fullscreen, *built.playlist);
  built.dragAndDrop = &AddDragAndDrop(scene, parts, videos, wizard);
  AddDesktopOnlyParts(scene, parts);
  return built;
}

}  // namespace marvisto
