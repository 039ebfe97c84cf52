/*
 * Adds the two full-screen modes and the demo presentation that plays in the first of them.
 * AddFullscreen turns pointer events of the full-screen window into calls on the controls' fade
 * controller, AddScreensOnly lets the editor window show its screens alone, and AddDemoVideo gives
 * the demo handler hooks into the open document. AddDemoVideo needs the handler made by
 * AddFullscreen, so it runs after it.
 */
#include "app/EditorSceneFullscreen.h"

#include <QPushButton>
#include <QToolButton>

#include "app/EditorScene.h"
#include "app/EditorServices.h"
#include "app/FullscreenWindow.h"
#include "app/ScreenArea.h"
#include "app/ScreenSet.h"
#include "app/ScreensOnlyView.h"
#include "app/TransportPanel.h"
#include "marks/CuevaneController.h"
#include "model/Cuevane.h"
#include "platform/log/Log.h"
#include "platform/ui/DisplaySurface.h"
#include "playback/DemoPresentation.h"
#include "playback/DemoVideoHandler.h"
#include "screens/EditorUIControl.h"
#include "screens/FullScreenHandler_Holo.h"
#include "screens/FullScreenHandler_MM.h"
#include "screens/FullscreenControlsFadeController.h"
#include "screens/PointerEnterRelay.h"
#include "screens/PointerExitRelay.h"
#include "screens/TaggedObjectHider.h"
#include "screens/UiFadeController.h"

namespace marvisto {
namespace {

// The same tag marks the full-screen button and is given to the hider; the two must match for the
// button to be found.
constexpr const char* hiddenDuringDemo = "hiddenDuringDemo";

// The controls come in over a quarter second and leave three seconds after the pointer stopped.
constexpr UiFadeController::Settings controlsFade{
    .duration = 0.25F, .startFadedOut = false, .debugMessages = false, .autoFadeOut = true, .autoFadeOutTime = 3};

}  // namespace

// Builds a chain: the fader changes the controls' visibility, the fade controller decides when,
// and the handler moves between window and full screen. Each takes the one before it, which fixes
// the order.
FullScreenHandler_MM& AddFullscreen(engine::Scene& scene, const EditorSceneParts& parts, EditorUIControl& menus) {
  FullscreenWindow& window = parts.fullscreenWindow;
  auto& fader = scene.Add<UiFadeController>("fullscreenContainer", &window.ControlsGroup(), parts.platformCheck,
                                            controlsFade);
  auto& controls =
      scene.Add<FullscreenControlsFadeController>(window.ControlsGroup(), fader, &window.ClickCatcherGroup());
  auto& handler = scene.Add<FullScreenHandler_MM>(
      FullScreenHandler_MM::Widgets{.fullscreenWindow = &window,
                                    .fullscreenScreensLayout = window.ScreensLayout(),
                                    .fullscreenContainer = window.ControlsLayout(),
                                    .fullscreenContainerGroup = &window.ControlsGroup(),
                                    .playbackControlsPanel = &parts.transport,
                                    .videoPanelContainer = &parts.screenArea,
                                    .fullscreenButton = parts.transport.FullscreenButton()});
  handler.editorUIControl = &menus;
  handler.fullscreenControlsFadeController = &controls;
  handler.targetDisplay = parts.presentationDisplay;
  // While the demo's close button shows, the controls stay.
  fader.exitTutorialButton = window.ExitTutorialButton();

  // Asked whenever the fade controller needs to know: the controls stay up as long as the play
  // toggle is unchecked.
  controls.keepShown = [playPause = parts.transport.PlayPauseToggle()] { return !playPause->isChecked(); };
  // These assignments replace the callbacks of an earlier scene, which would otherwise refer to
  // its components.
  window.onPointerMoved = [&controls] { controls.MakePlaybackControlsVisible(); };
  window.onClicked = [&controls] { controls.MakePlaybackControlsVisible(); };
  auto& hover = scene.Add<PointerEnterRelay>();
  auto& stopHover = scene.Add<PointerExitRelay>();
  hover.onPointerEnter.AddListener([&controls](const UiEvent&) { controls.HandlePlaybackControlsHover(); });
  stopHover.onPointerExit.AddListener([&controls](const UiEvent&) { controls.HandlePlaybackControlsStopHover(); });
  // The window reports its controls' events through one callback; they are sorted by kind here,
  // and kinds other than enter and exit are ignored.
  window.onControlsEvent = [&hover, &stopHover](const UiEvent& event) {
    if (event.kind == UiEventKind::PointerEnter) hover.OnPointerEnter(event);
    if (event.kind == UiEventKind::PointerExit) stopHover.OnPointerExit(event);
  };
  window.onDoubleClicked = [&handler] { handler.ToggleFullscreen(); };
  return handler;
}

// The records are made once here, so the handler has a set before the first entry, and again
// through the listener each time full screen is entered.
FullScreenHandler_Holo& AddScreensOnly(engine::Scene& scene, const EditorSceneParts& parts, EditorUIControl& menus) {
  ScreensOnlyView& view = parts.screensOnly;
  auto& handler = scene.Add<FullScreenHandler_Holo>(view.Rects(), view.Overlay(), view.Background());
  view.SetFullScreenRecords(handler);
  // The panels' sizes follow what they hold, so the records are made again on every entry.
  handler.onFullScreen.AddListener([&view, &handler] { view.SetFullScreenRecords(handler); });
  // Completes the menus, which were created before this handler existed.
  menus.fullscreenHandler = &handler;
  return handler;
}

// The handler knows neither the document nor the unsaved flag; it reaches both through the
// callbacks set here, which ask the mark controller at the time of the call.
DemoVideoHandler& AddDemoVideo(engine::Scene& scene, const EditorSceneParts& parts, VideoPanelController& videos,
                               CuevaneController& marks, EditorUIControl& menus, FullScreenHandler_MM& fullscreen,
                               VideoInfoButtonController& playlist) {
  const std::filesystem::path mediaFolder = parts.services.options.mediaFolder;
  auto& demo = scene.Add<DemoVideoHandler>(videos, mediaFolder);
  demo.fullscreenHandler = &fullscreen;
  // Takes the first screen's player, so at least one display must exist by now.
  demo.mediaPlayer = parts.screens.Displays().front()->Player();
  demo.editorUIControl = &menus;
  demo.playPauseToggle = parts.transport.PlayPauseToggle();
  demo.exitTutorialButton = parts.fullscreenWindow.ExitTutorialButton();
  // Leaving full screen shows the full-screen button again.
  TaggedObjectHider::AddTag(*parts.transport.FullscreenButton(), hiddenDuringDemo);
  demo.taggedObjectHider = &scene.Add<TaggedObjectHider>(std::vector<std::string>{hiddenDuringDemo});
  demo.videoInfoButtonController = &playlist;
  // Returns true only when this call added the marks. It returns false without a document, when
  // the document already has a collection for the path, or when loading fails, so marks the user
  // made for that video are not mixed with the demo's.
  demo.addDemoMarks = [&marks, mediaFolder](const std::string& path) {
    const std::shared_ptr<Cuevane> document = marks.cuevane();
    if (!document || document->GetCollection(path)) return false;
    try {
      // Loading finishes before the first collection is added, so a failed load leaves the
      // document as it was. The error is logged and does not reach the demo handler.
      const std::shared_ptr<Cuevane> demoPresentation = DemoPresentation::Load(mediaFolder);
      for (const MarkCollection& collection : demoPresentation->markCollections) {
        document->markCollections.push_back(collection);
      }
      return true;
    } catch (const std::exception& error) {
      Log::Exception(error);
      return false;
    }
  };
  demo.removeDemoMarks = [&marks](const std::string& path) {
    // Asks for the document afresh, as another may be open by now; without one, or without a
    // collection for the path, nothing happens.
    if (const std::shared_ptr<Cuevane> document = marks.cuevane(); document && document->GetCollection(path)) {
      document->RemoveCollection(path);
    }
  };
  // Reading and setting are separate hooks, so the demo can note the flag and put it back.
  demo.unsaved = [&marks] { return marks.Unsaved; };
  demo.setUnsaved = [&marks](bool unsaved) { marks.Unsaved = unsaved; };
  demo.holdDocumentChanges = [&marks](bool held) { marks.documentChangesHeld = held; };
  QPushButton* exit = parts.fullscreenWindow.ExitTutorialButton();
  // The button belongs to the window and outlives the scene, so the connection to an earlier demo
  // handler has to go first.
  exit->disconnect();
  QObject::connect(exit, &QPushButton::clicked, exit, [&demo] { demo.CloseDemoVideo(); });
  return demo;
}

}  // namespace marvisto
