/*
 * Builds the editor's window, screens, services and tools once, then runs scenes that use them.
 * The constructor makes the long-lived parts first, because the scene builder in RegisterScene
 * passes on references to them. What belongs to the present scene sits in current, which each
 * build refills, so menu and key handlers look it up there when they run. Once the scene is
 * loaded, the stage's frames drive TickOnFrame, and a timer steps in when no frames come. The
 * layout, the webcams and the quitting flag belong to the session and are read or changed by
 * callbacks from the scene.
 */
#include "app/EditorSession.h"

#include <QFileDialog>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QStandardPaths>
#include <algorithm>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <QShortcut>
#include <QToolButton>

#include "app/AddVideoPanel.h"
#include "model/ScreenArrangement.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/DisplaySurface.h"
#include "app/FileBrowserView.h"
#include "app/FileDrops.h"
#include "app/FirstPictureReport.h"
#include "app/AboutBox.h"
#include "app/FileMenu.h"
#include "app/AlignmentMarker.h"
#include "app/EditorApp.h"
#include "app/EditorWindow.h"
#include "app/ExportVideoMenu.h"
#include "app/EmptyScreenHints.h"
#include "app/FullscreenWindow.h"
#include "app/PlaylistEntryDragWatcher.h"
#include "app/PlaylistEntryOptions.h"
#include "app/PresentationDisplayChoice.h"
#include "app/ScreenDragWatcher.h"
#include "app/SharePanel.h"
#include "app/SideMenus.h"
#include "app/KeyboardShortcuts.h"
#include "app/MarkPanel.h"
#include "app/MusicAndMirrorMimic.h"
#include "app/MusicPanel.h"
#include "app/ModalPanelView.h"
#include "app/PlaylistPanel.h"
#include "app/ScreenArea.h"
#include "app/ScreenSet.h"
#include "app/ScreensOnlyView.h"
#include "app/SetUpWizardPanel.h"
#include "app/TransportPanel.h"
#include "marks/CommandLineCuevaneLoader.h"
#include "marks/CuevaneConfirmDialogue.h"
#include "marks/CuevaneController.h"
#include "marks/CuevaneControllerDebug.h"
#include "model/Cuevane.h"
#include "platform/engine/RealClock.h"
#include "platform/log/Log.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/SettingsPreferences.h"
#include "platform/sys/QuitSignals.h"
#include "platform/sys/ScreenSaverInhibitor.h"
#include "platform/sys/Webcams.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RasterStage.h"
#include "platform/ui/UiEventSource.h"
#include "platform/ui/VideoStage.h"
#include "playback/MediaFileKinds.h"
#include "playback/DemoPresentation.h"
#include "playback/DemoVideoHandler.h"
#include "playback/PlaylistItemView.h"
#include "playback/VideoInfoButton.h"
#include "playback/VideoInfoButtonController.h"
#include "playback/PlaylistController.h"
#include "playback/UiCuevaneInfoButtonController.h"
#include "playback/UiMarkSeekBarPlacer.h"
#include "playback/URLPlaylistEntryHandler.h"
#include "playback/VideoPanelController.h"
#include "screens/CropAndZoomHandler.h"
#include "screens/EditorUIControl.h"
#include "screens/FullScreenHandler_Holo.h"
#include "screens/FullScreenHandler_MM.h"
#include "screens/OnPointerEnterPlatformSpecific.h"
#include "screens/UiButtonOnClickController.h"
#include "screens/VideoAlignmentTool.h"
#include "screens/ZoomCropAreaBorder.h"
#include "services/FileBrowser.h"
#include "services/FileBrowserHandler.h"
#include "services/ModalPanel.h"

namespace marvisto {
namespace {

// Past this without a frame from the stage (window hidden or minimised) the engine ticks on a
// timer, so marks still act on what plays. Longer than the OpenGL stage waits for a video frame
// before it ticks the engine itself.
constexpr qint64 longestFrameGapMs = 60;
// The work held for the start's first picture waits no longer than this (a screen that plays
// only sound never shows a frame).
constexpr double firstPictureWaitSeconds = 3;

// The blank after the colon belongs to the prefix. A device named Cam becomes "Webcam Stream:
// Cam"; cutting off the prefix gives Cam again, while the text after the colon alone is " Cam",
// the form a feed's name has.
const std::string webcamSourcePrefix = "Webcam Stream: ";
constexpr const char* newPresentationKey = "isNewPresentation";
const QString mediaFileFilter =
    QStringLiteral("Media (*.mp4 *.mkv *.webm *.mov *.avi *.m4v *.mp3 *.m4a *.wav *.flac);;All files (*)");

// Without a folder there is nowhere to put the file, so the preferences are held in memory for
// this run.
std::unique_ptr<Preferences> PreferencesIn(const std::filesystem::path& folder) {
  if (folder.empty()) return std::make_unique<MemoryPreferences>();
  return std::make_unique<SettingsPreferences>(folder / "preferences.ini");
}

// Decodes pictures it never shows.
std::unique_ptr<MediaPlayer> PictureOnlyPlayer() {
  return std::make_unique<MpvPlayer>(MpvPlayer::Config{.audio = false, .video = true, .renderApi = false});
}

std::vector<std::string> WebcamNames() {
  std::vector<std::string> names;
  for (const WebcamDevice& device : Webcams::List()) names.push_back(device.name);
  return names;
}

}  // namespace

// The order of the steps matters: the window needs the preferences, the services need both, the
// screens need the stage, and the scene needs all of them. The preferences read the
// persistentDataFolder member, because the option it came from has already been moved, so that
// member has to be initialised before them.
EditorSession::EditorSession(Options options)
    : thumbnailPlayer(PictureOnlyPlayer),
      linkTestPlayer(PictureOnlyPlayer),
      persistentDataFolder(std::move(options.persistentDataFolder)),
      documentsFolder(std::move(options.documentsFolder)),
      commandLineFiles(std::move(options.commandLineFiles)),
      preferences(PreferencesIn(persistentDataFolder)),
      fallbackFrames([this] { TickIfNoFrameWasShown(); }) {
  BuildWindow(options.stage);
  firstPictureReport = std::make_unique<FirstPictureReport>(*stage);
  firstPictureListener = stage->onFrameSwapped.AddListener([this] { OpenAfterFirstPicture(); });
  options.services.persistentDataFolder = persistentDataFolder;
  // Both changes to the service options have to come before the move in the next statement. A
  // version given by the caller wins over the app's own.
  if (options.services.appVersion.empty()) options.services.appVersion = EditorApp::Version();
  services = std::make_unique<EditorServices>(std::move(options.services), *preferences, *window);
  screens = std::make_unique<ScreenSet>(*stage, options.players);
  // The layout is applied to the displays directly, because ChooseLayout also tells the scene's
  // video panels and there is no scene yet.
  ApplyScreenLayout(ScreenLayout::One, screens->Displays());
  emptyScreenHints = std::make_unique<EmptyScreenHints>(*screens, *stage, *screenArea);
  WatchDrags();
  HintOnScreens();
  musicAndMirrorMimic = std::make_unique<MusicAndMirrorMimic>(*window, *stage, *mainCanvas, *screens, *screenArea,
                                                              *addVideo, options.players);
  musicAndMirrorMimic->Music().Chooser().Remember(preferences.get());
  BuildMarkTools();
  BuildFileTools();
  RegisterScene();
  InstallShortcuts();
  AddMenuCommands();
  // The builder dereferences the crop frame, the file browser and other parts made above, so the
  // load has to follow the Build steps.
  scenes.Load(editorSceneName);
  // The first frame starts every component, so what is opened next is not replaced by their start.
  scenes.Tick();
  stage->onFrame.AddListener([this] { TickOnFrame(); });
  // This follows the state of the whole application, not of one window, so moving from the editor
  // to the full-screen window does not count as losing focus. The scene is looked up at each
  // change because a reload replaces it.
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, window.get(), [this](Qt::ApplicationState state) {
    if (engine::Scene* scene = scenes.Current()) scene->SetFocus(state == Qt::ApplicationActive);
  });
  // The clock runs before the fallback timer starts, since TickIfNoFrameWasShown measures against
  // it.
  sinceLastTick.start();
  fallbackFrames.Start();
  quitSignals = std::make_unique<QuitSignals>([this] { QuitAtOnce(); });
}

EditorSession::~EditorSession() {
  // The id is zero once OpenAfterFirstPicture has removed the listener itself, so it is not
  // removed twice.
  if (firstPictureListener) stage->onFrameSwapped.RemoveListener(firstPictureListener);
  // The quit signals and the fallback timer both call back into this session, so they end before
  // the scene and the views are taken apart.
  quitSignals.reset();
  fallbackFrames.Stop();
  // The screens go back into the editor window, which owns them.
  if (current.fullscreen) current.fullscreen->ExitFullscreen();
  LeaveScreensOnly();
  if (engine::Scene* scene = scenes.Current()) scene->Quit();
  // The screens go before the window that holds the area.
  screenArea->onResized = nullptr;
}

// stage and stageWidget point at the same object, once as the stage and once as the widget that
// the canvas and the screen area need. The later parts build on the earlier ones: the modal panel
// and the side menus sit in the window's central widget, and the screens-only view takes the
// finished window and panels.
void EditorSession::BuildWindow(StageKind kind) {
  QWidget* stageWidget = nullptr;
  if (kind == StageKind::OpenGl) {
    auto* glStage = new VideoStage;
    stage = glStage;
    stageWidget = glStage;
  } else {
    auto* rasterStage = new RasterStage;
    stage = rasterStage;
    stageWidget = rasterStage;
  }
  mainCanvas = std::make_unique<CanvasScaler>(*stageWidget);
  displaySleep = std::make_unique<ScreenSaverInhibitor>(QStringLiteral("Marvisto"), QStringLiteral("Presenting"));
  screenArea = new ScreenArea(*stageWidget);
  transport = new TransportPanel;
  addVideo = new AddVideoPanel;
  addVideo->Chooser().Remember(preferences.get());
  markPanel = new MarkPanel;
  playlistPanel = new PlaylistPanel;
  // Both callbacks go through the session when they are called, so they can be handed over before
  // a scene exists. They need one by the time they run, since the layout reaches the video panels
  // and the second dereferences current.debugOverlay.
  window = std::make_unique<EditorWindow>(
      screenArea, transport, addVideo, markPanel, playlistPanel, [this](ScreenLayout layout) { LayOutAsAsked(layout); },
      [this] { current.debugOverlay->Toggle(); });
  fullscreenWindow = std::make_unique<FullscreenWindow>();
  screensOnlyView = std::make_unique<ScreensOnlyView>(*window, *screenArea, *transport, *markPanel);
  modalPanel = new ModalPanelView(window->centralWidget());
  wizardPanel = new SetUpWizardPanel(screenArea);
  sideMenus = new SideMenus(*window->centralWidget());
  window->AddSideStrip(sideMenus);
}

void EditorSession::BuildMarkTools() {
  markPlacer = new UiMarkSeekBarPlacer(*transport->SeekSlider());
  markList = std::make_unique<UiCuevaneInfoButtonController>(markPanel->MarkList());
  // Crop areas are offsets against the screens' whole area, which crop-zoom marks transform.
  cropArea = std::make_unique<CropAndZoomHandler>(screens->VisibleArea());
  cropArea->mainCanvas = mainCanvas.get();
  // The frame takes its area from cropArea but is a child of screenArea, so it needs pixel
  // coordinates there; KeepCropFrameOnScreens works these out from the visible area.
  cropFrame = new ZoomCropAreaBorder(*cropArea, screenArea);
}

// These callbacks call Marks() or read current when the user acts, so the menu built here goes on
// working after a scene reload. Recent files and dropped files both end in OpenHandedOver and so
// get the same treatment of unsaved work.
void EditorSession::BuildFileTools() {
  fileBrowserView = new FileBrowserView(window->centralWidget());
  fileMenu = new FileMenu(*window->FileMenuWidget(), *preferences,
                          {.newPresentation = [this] { Marks().HandleNewPresentation(); },
                           .open = [this] { current.openPanel->SetEnabled(true); },
                           .save = [this] { Marks().SaveOrAsk(); },
                           .saveAs = [this] { Marks().SaveAs(); },
                           .openRecent = [this](const std::string& path) { OpenHandedOver({path}); }});
  new FileDrops(*window, [this](const std::vector<std::string>& paths) { OpenHandedOver(paths); });
  // With quitting set, the left side answers and HandleQuit is not called, so a close that the app
  // ordered goes through without a question. A close by the user does reach HandleQuit.
  window->canClose = [this] { return quitting || Marks().HandleQuit(); };
}

// The paths are copied into the closure because it may run later, after the user has answered
// about unsaved work. Two videos are added at once; two videos and a presentation wait together
// behind that question, since one presentation in the list is enough.
void EditorSession::OpenHandedOver(const std::vector<std::string>& paths) {
  const auto open = [this, paths] {
    CommandLineCuevaneLoader::OpenHandedOver(Marks(), paths, [](const std::string& problem) {
      if (ModalPanel* panel = ModalPanel::Instance()) panel->Choice(problem, ModalPanel::Action(), "OK");
    });
  };
  // Adding sources keeps the presentation; opening another one replaces it.
  if (std::ranges::none_of(paths, [](const std::string& path) { return IsPresentationFile(path); })) {
    open();
    return;
  }
  Marks().AfterUnsavedChanges(open);
}

void EditorSession::OfferAutosaveRestore() {
  ModalPanel* panel = ModalPanel::Instance();
  // Without a panel to ask with, the method returns and the autosave is not restored unasked.
  if (!Marks().AutosaveLeftOver() || panel == nullptr) return;
  panel->Choice("Restore the marks you were making when Marvisto last closed?", [this] { Marks().RestoreAutosave(); },
                ModalPanel::Action());
}

// Runs after each load and save. A document without a file of its own is left out, and so is one
// whose file name is the temporary save path, so neither appears among the recent files.
void EditorSession::RememberRecent() {
  const std::shared_ptr<Cuevane>& document = Marks().cuevane();
  if (!Marks().HasOwnFile() || document->fileName == Marks().TempSavePath().string()) return;
  fileMenu->Remember(document->fileName);
}

// Uses the same test as RememberRecent, then drops the folder and keeps the ending:
// "/shows/first.abc" gives "first.abc". A document at the temporary save path is called Untitled
// although it has a file name.
QString EditorSession::PresentationName() {
  const std::shared_ptr<Cuevane>& document = Marks().cuevane();
  return Marks().HasOwnFile() && document->fileName != Marks().TempSavePath().string()
             ? QFileInfo(QString::fromStdString(document->fileName)).fileName()
             : QStringLiteral("Untitled");
}

// TickOnFrame calls this on every tick, so no other place has to update the title when the name or
// the unsaved flag changes.
void EditorSession::ShowTitle() { window->ShowDocumentTitle(PresentationName(), Marks().Unsaved); }

void EditorSession::AddMenuCommands() {
  exportMenu = new ExportVideoMenu(
      *window,
      [this] {
        // The export plays what the screens show now.
        Marks().CaptureArrangement();
        return Marks().cuevane();
      },
      [this] { return PresentationName(); });
  QMenu* screensMenu = window->Menu(QObject::tr("&Screens"));
  QAction* mirrorMimic = musicAndMirrorMimic->MirrorMimicAction();
  QObject::connect(mirrorMimic, &QAction::triggered, window.get(), [this](bool on) { SetMirrorMimicShown(on); });
  screensMenu->addSeparator();
  QAction* setUp = screensMenu->addAction(QObject::tr("Set &up screens..."), window.get(), [this] { StartSetUp(); });
  setUp->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));

  QMenu* viewMenu = window->Menu(QObject::tr("&View"));
  viewMenu->addSeparator();
  QAction* fullscreen = viewMenu->addAction(QObject::tr("&Full screen"), window.get(), [this] { ToggleFullscreen(); });
  fullscreen->setShortcuts({QKeySequence(Qt::Key_F11), QKeySequence(Qt::Key_F)});
  // The command hangs on triggered, which setChecked does not emit. ToggleScreensOnly and
  // TickOnFrame can therefore correct the tick without toggling the view again.
  screensOnlyAction = viewMenu->addAction(QObject::tr("&Screens only"), window.get(), [this] { ToggleScreensOnly(); });
  screensOnlyAction->setObjectName(QStringLiteral("screensOnlyAction"));
  screensOnlyAction->setCheckable(true);
  screensOnlyAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
  displayChoice = new PresentationDisplayChoice(*preferences, *window, *viewMenu->addMenu(QObject::tr("&Present on")));
  services->InstallMenus(*window, [this] { current.demo->StartDemoVideo(); });
  AboutBox::AddTo(*window->Menu(QObject::tr("&Help")), *window);
  ConnectSideMenuCommands();
}

// Each command closes the menu it was chosen from.
void EditorSession::ConnectSideMenuCommands() {
  // The menus are reset before the command runs, so what the command opens is not closed by the
  // reset.
  const auto bind = [this](QPushButton* button, std::function<void()> command) {
    QObject::connect(button, &QPushButton::clicked, window.get(), [this, command = std::move(command)] {
      current.menus->ResetAllMenuStates();
      command();
    });
  };
  bind(sideMenus->SetUpButton(), [this] { StartSetUp(); });
  bind(sideMenus->BrowseButton(), [browse = UiButtonOnClickController(addVideo->BrowseButton())] { browse.Click(); });
  // The entry is shown before it is given the focus, because a hidden field would not get the
  // keyboard at once.
  bind(sideMenus->LinkButton(), [this] {
    addVideo->ShowLinkEntry();
    addVideo->LinkField()->setFocus();
  });
  bind(sideMenus->DemoButton(), [this] { services->help.PlayDemoVideo(); });
  bind(sideMenus->FeedbackButton(), [this] { services->help.SendFeedback(); });
  bind(sideMenus->WebsiteButton(), [this] { services->help.DirectToWebsite(); });
}

VideoInfoButton* EditorSession::PlaylistEntryAt(const QWidget& pressed) const {
  for (VideoInfoButton* entry : VideoInfoButtonController::videoInfoButtons()) {
    const QWidget& view = entry->View();
    // The press usually lands on something inside the entry, such as its label, so ancestors count
    // as well as the entry's own view. A press beside the entries finds none, and the callers get
    // null.
    if (&view == &pressed || view.isAncestorOf(&pressed)) return entry;
  }
  return nullptr;
}

// Desktops only: a pointer that rests on the screens is a mouse, which can do these.
void EditorSession::HintOnScreens() {
  auto hint = std::make_shared<OnPointerEnterPlatformSpecific>(platformCheck, PlatformCheck::desktopPlatforms);
  hint->onPointerEnter.AddListener([window = window.get()](const UiEvent&) {
    window->ShowHint(QObject::tr("Double-click for full screen; drag a screen onto another to swap them"));
  });
  // The source keeps the hint as long as the screens are there.
  new UiEventSource(*screenArea, [hint](const UiEvent& event) {
    if (event.kind == UiEventKind::PointerEnter) hint->OnPointerEnter(event);
  });
}

void EditorSession::WatchDrags() {
  // The watchers get a function and not the handler itself, because they outlive the scene and a
  // reload brings a new dragAndDrop.
  const auto handler = [this] { return current.dragAndDrop; };
  new ScreenDragWatcher(stage->Widget(), handler);
  new PlaylistEntryDragWatcher(*window, stage->Widget(), handler,
                               [this](QWidget& pressed, QString& name) -> std::optional<std::string> {
                                 const VideoInfoButton* entry = PlaylistEntryAt(pressed);
                                 // An empty result means that the press was not on an entry, and
                                 // name is left as it was. Otherwise the path is the result and
                                 // name carries the label.
                                 if (!entry) return std::nullopt;
                                 name = QString::fromStdString(entry->LabelText());
                                 return entry->FilePath();
                               });
  entryOptions = new PlaylistEntryOptions(
      *window,
      [this](QWidget& pressed) {
        VideoInfoButton* entry = PlaylistEntryAt(pressed);
        return entry ? &entry->View() : nullptr;
      },
      [this] { return current.entryOptions; });
}

// Leaving full screen while the demo plays closes the demo.
void EditorSession::ToggleFullscreen() {
  if (current.demo->Playing()) {
    current.demo->CloseDemoVideo();
    return;
  }
  // The screens are in one place at a time.
  LeaveScreensOnly();
  current.fullscreen->ToggleFullscreen();
}

void EditorSession::ToggleScreensOnly() {
  // ToggleFullscreen and this method can reach each other through LeaveScreensOnly. With full
  // screen on and screens-only off, LeaveScreensOnly returns at once, so the chain ends there and
  // the next line turns screens-only on.
  if (current.fullscreen->IsFullscreen()) ToggleFullscreen();
  current.screensOnly->ToggleFullscreen();
  screensOnlyView->Place();
  // The tick is read back from the view and not flipped, since Escape and LeaveScreensOnly also
  // come here without a click on the action.
  screensOnlyAction->setChecked(current.screensOnly->IsFullScreen());
}

void EditorSession::LeaveScreensOnly() {
  // The first test covers an empty current, as it is before a scene has been built and during a
  // reload. Because the state is checked, callers may use this whether or not the view is on.
  if (!current.screensOnly || !current.screensOnly->IsFullScreen()) return;
  ToggleScreensOnly();
}


// A presentation remote sends Page Down and Page Up, and B or "." to blank the screens.
void EditorSession::InstallFullscreenKeys(QWidget& target) {
  // Each shortcut is a child of the target and goes with it. A QShortcut answers only in its own
  // window by default, so this is called once for the editor window and once for the full-screen
  // window.
  const auto bind = [&target](QKeySequence keys, std::function<void()> action) {
    auto* shortcut = new QShortcut(keys, &target);
    QObject::connect(shortcut, &QShortcut::activated, &target, std::move(action));
  };
  bind(Qt::Key_PageDown, [this] { transport->PlayPauseToggle()->toggle(); });
  bind(Qt::Key_PageUp, [this] { Videos().IncrementBackward(); });
  for (const int key : {Qt::Key_B, Qt::Key_Period}) {
    bind(key, [this] {
      // Outside full screen the key does nothing, so the full-screen window is not left blanked
      // for its next use.
      if (current.fullscreen->IsFullscreen()) fullscreenWindow->ToggleBlank();
    });
  }
}

void EditorSession::InstallShortcuts() {
  InstallKeyboardShortcuts(*window, *transport, [this] { return current.videos; });
  // Return on the main keys and Enter on the number pad are different keys to Qt, so both are
  // bound.
  for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* enter = new QShortcut(QKeySequence(key), window.get());
    QObject::connect(enter, &QShortcut::activated, window.get(), [this] { Enter(); });
  }
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window.get());
  QObject::connect(escape, &QShortcut::activated, window.get(), [this] { Escape(); });
  InstallFullscreenKeys(*window);
  QObject::connect(transport->FullscreenButton(), &QToolButton::clicked, window.get(), [this] { ToggleFullscreen(); });
  screenArea->onDoubleClicked = [this] { ToggleFullscreen(); };
  // The crop frame follows the screens at once, not a frame later, so no drag meets it out of place.
  screenArea->onResized = [this] { KeepCropFrameOnScreens(); };

  // The window on the presentation display answers the same keys.
  InstallKeyboardShortcuts(*fullscreenWindow, *transport, [this] { return current.videos; });
  InstallFullscreenKeys(*fullscreenWindow);
  // The View menu's shortcuts belong to the editor window, so full screen has its own here. Escape
  // in this window goes straight to ToggleFullscreen, which closes a playing demo first, and does
  // not pass through the chain in Escape().
  for (const QKeySequence& keys : {QKeySequence(Qt::Key_F), QKeySequence(Qt::Key_F11), QKeySequence(Qt::Key_Escape)}) {
    auto* leave = new QShortcut(keys, fullscreenWindow.get());
    QObject::connect(leave, &QShortcut::activated, fullscreenWindow.get(), [this] { ToggleFullscreen(); });
  }
}

void EditorSession::Escape() {
  // The back key of a phone; nothing on a desktop.
  Menus().HandleEscape();
  // From here on one press ends one thing: the first state that is active takes the key and
  // returns. With the share panel open during a link check, and nothing earlier in the list
  // active, the first press hides the panel and the second cancels the check. Moving a block
  // changes what a press ends first.
  if (ModalPanel* panel = ModalPanel::Instance(); panel && panel->Close()) return;
  if (current.wizard->Asking()) {
    current.wizard->CancelSetUp();
    return;
  }
  if (Alignment().IsAligning()) {
    Alignment().CancelAlignment();
    MarkDialogue().Close();
    return;
  }
  if (services->Escape()) return;
  if (current.fileBrowser != nullptr && current.fileBrowser->Showing()) {
    current.fileBrowser->CancelBrowsing();
    return;
  }
  if (current.fullscreen->IsFullscreen()) {
    ToggleFullscreen();
    return;
  }
  if (ScreensOnly().IsFullScreen()) {
    ToggleScreensOnly();
    return;
  }
  // A replacement of a link that has been started counts even while no check is running, so it can
  // be called off too.
  if (Links().Checking() || URLPlaylistEntryHandler::isReplacingURL) {
    Links().Cancel();
    return;
  }
  if (MarkDialogue().Close()) return;
  // Reached only when nothing above took the key.
  Marks().Cancel();
}

void EditorSession::Enter() {
  // The order is that of Escape: the modal panel first, then the share panel. Only after them
  // comes the field with the focus, and the mark dialogue is confirmed last.
  if (ModalPanel* panel = ModalPanel::Instance(); panel && panel->Confirm()) return;
  if (services->Enter()) return;
  // A text field takes its own Enter: the browser's address and name, the source's path.
  if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
    // The window's shortcut takes the key before the field sees it, so the field's signal is sent
    // by hand. It goes out without the check by a validator that QLineEdit makes on a real key
    // press.
    emit field->returnPressed();
    return;
  }
  MarkDialogue().Confirm();
}

void EditorSession::KeepCropFrameOnScreens() {
  // A hidden frame is left where it is. The next tick after it is shown puts it in place, since
  // TickOnFrame calls this each time.
  if (!cropFrame->isVisible()) return;
  cropFrame->setGeometry(stage->PixelsOf(screens->VisibleArea()).toRect());
  cropFrame->raise();
}

void EditorSession::RegisterScene() {
  // This runs for the first load and for every reload. It fills current, hooks the new components
  // up to the parts that outlive them, and gives the scene away at the end.
  scenes.Register(editorSceneName, [this] {
    // A new presentation asked for before the reload is laid out by the wizard's questions.
    if (preferences->GetInt(newPresentationKey) == 1) SetUpWizardHandler::isNewPresentation = true;
    current = BuildEditorScene({.screens = *screens,
                                .screenArea = *screenArea,
                                .transport = *transport,
                                .markPanel = *markPanel,
                                .playlistPanel = *playlistPanel,
                                .thumbnailPlayer = thumbnailPlayer,
                                .firstPicture = firstPicture,
                                .addVideo = *addVideo,
                                .linkTestScreen = linkTestScreen,
                                .modalPanel = *modalPanel,
                                .markPlacer = *markPlacer,
                                .markList = *markList,
                                .cropArea = *cropArea,
                                .cropAreaBorder = *cropFrame,
                                .webCamDisplay = webCamDisplay,
                                .input = input,
                                .platformCheck = platformCheck,
                                .persistentDataFolder = persistentDataFolder,
                                .fileBrowser = *fileBrowserView,
                                .preferences = *preferences,
                                .documentsFolder = documentsFolder,
                                .commandLineFiles = commandLineFiles,
                                .quitApplication =
                                    [this] {
                                      // Set before the close, because canClose reads it while the
                                      // window is closing.
                                      quitting = true;
                                      window->close();
                                    },
                                // Never from inside the scene that is replaced.
                                .reloadScene =
                                    [this] {
                                      // A zero timer runs once control is back in the event loop,
                                      // by which time the caller in the old scene has returned.
                                      // The window as its context drops the call if the window is
                                      // destroyed first.
                                      QTimer::singleShot(0, window.get(), [this] {
                                        // The new scene takes the screens from where the editor keeps
                                        // them. What the old scene held goes with it, so nothing the
                                        // new one asks while it is built may reach for that.
                                        if (current.fullscreen) current.fullscreen->ExitFullscreen();
                                        LeaveScreensOnly();
                                        // Empties the pointers before the build. LeaveScreensOnly,
                                        // WebcamInUse and WhatIsShownNow test them for null, which
                                        // is how they cope with being asked in between.
                                        current = EditorScene();
                                        scenes.Load(editorSceneName);
                                      });
                                    },
                                .arrangeScreensFor =
                                    [this](std::size_t count) { ChooseLayout(LayoutForVideoCount(count)); },
                                .arrangeScreens = [this](const ScreenArrangement& kept) { ArrangeScreens(kept); },
                                .describeScreens = [this] { return DescribeScreens(); },
                                .wizardPanel = *wizardPanel,
                                .wizardServices = WizardServices(),
                                .fullscreenWindow = *fullscreenWindow,
                                .screensOnly = *screensOnlyView,
                                .mainCanvas = *mainCanvas,
                                .displaySleep = *displaySleep,
                                .appWindow = {.isFullScreen = [this] { return window->isFullScreen(); },
                                              .showWindowed =
                                                  [this](int width, int height) {
                                                    window->showNormal();
                                                    window->resize(width, height);
                                                  }},
                                .presentationDisplay = [this] { return displayChoice->Target(); },
                                .stage = *stage,
                                .currentScreenCount = [this] { return ScreenCountOf(layout); },
                                .screensOverlaid = [this] { return layout == ScreenLayout::Overlaid; },
                                .sideMenus = *sideMenus,
                                .menuBar = window->menuBar(),
                                .sharePanel = services->sharePanel,
                                .entryOptions = entryOptions,
                                .musicPanel = musicAndMirrorMimic->Music(),
                                .musicHandler = musicAndMirrorMimic->MusicHandler(),
                                .musicLengthChecker = musicAndMirrorMimic->MusicLengthChecker(),
                                .mirrorMimicPanel = musicAndMirrorMimic->MirrorMimic(),
                                .mirrorMimicLayer = musicAndMirrorMimic->Layer(),
                                .webcamSelectionPanel = musicAndMirrorMimic->WebcamSelection(),
                                .webcams = WebcamAccess(),
                                .services = *services},
                               std::make_shared<engine::RealClock>());
    addVideo->Connect(*current.videos);
    musicAndMirrorMimic->Marker().SetTool(current.alignment);
    // The new marks controller comes without these hooks, so every build sets them again; a hook
    // set only once would be gone after a reload.
    current.marks->loadMusic = [this](const Cuevane& document) { LoadMusic(current.music, document); };
    current.marks->onFileLoaded.AddListener([this](int) { RememberRecent(); });
    current.marks->onFileSaved.AddListener([this](int) { RememberRecent(); });
    ConnectWizard();
    services->Bind(current.services);
    // Afterwards current.scene is empty, and scenes.Current() is the way to the running scene. The
    // other members of current still point to its components.
    return std::move(current.scene);
  });
}

SetUpWizardHandler::Services EditorSession::WizardServices() {
  SetUpWizardHandler::Services services;
  services.setVideo = [this](const std::string& path, int screen) { SetVideoOnScreen(path, screen); };
  services.checkLink = [this](const std::string& link, std::function<void(const std::string&)> onPassed) {
    Links().CheckLink(link, std::move(onPassed));
  };
  services.keepWhatIsShown = [this] { return WhatIsShownNow(); };
  services.applyLayout = [this](ScreenLayout layout) { ChooseLayout(layout); };
  // A webcam already shown is not offered again.
  services.webcamNames = [this] {
    std::vector<std::string> names = WebcamNames();
    // WebcamInUse counts the mirror mimic's camera as well as those on the screens. With Cam A on
    // a screen and Cam B free, only Cam B is offered.
    std::erase_if(names, [this](const std::string& name) { return WebcamInUse(name); });
    return names;
  };
  // Counts every device, in use or not, so it can be true while webcamNames gives an empty list.
  services.anyWebcam = [] { return !Webcams::List().empty(); };
  services.openWebcam = [](const std::string& name) -> std::unique_ptr<VideoTexture> {
    // The devices are listed afresh, because one may have been unplugged since its name was
    // offered. The result is then null, which the caller has to expect.
    for (const WebcamDevice& device : Webcams::List()) {
      if (device.name != name) continue;
      // Its picture goes to the option's preview, never to the stage.
      auto feed = Webcams::Open(device, {.audio = false});
      // The name is copied into the listener, which can be called long after this function has
      // returned.
      feed->Player().GetEvents().AddListener([name](MediaPlayer&, MediaPlayerEvent, int errorCode) {
        if (errorCode != MediaError::none) {
          Log::Error("Webcam: '" + name + "' Could not be opened. Error Code: " + std::to_string(errorCode));
        }
      });
      return feed;
    }
    return nullptr;
  };
  return services;
}

void EditorSession::ConnectWizard() {
  SetUpWizardHandler& wizard = *current.wizard;
  wizard.onPlaylistVideoAdded.AddListener([this] { ChooseVideoForWizard(); });
  // The panel outlives the scene, so each reload would otherwise add another connection and one
  // click would enter the link several times. The null arguments remove all connections of that
  // sender's signals, including any made elsewhere.
  QObject::disconnect(wizardPanel->LinkButton(), nullptr, nullptr, nullptr);
  QObject::disconnect(wizardPanel->LinkField(), nullptr, nullptr, nullptr);
  const auto addLink = [this] { current.wizard->OnLinkEntered(wizardPanel->LinkField()->text().trimmed().toStdString()); };
  QObject::connect(wizardPanel->LinkButton(), &QPushButton::clicked, wizardPanel, addLink);
  QObject::connect(wizardPanel->LinkField(), &QLineEdit::returnPressed, wizardPanel, addLink);
}

// Not modal to the app, so the frames go on and the wizard's questions wait for the answer.
void EditorSession::ChooseVideoForWizard() {
  addVideo->Chooser().Open(window.get(), QObject::tr("Choose the video for this screen"), mediaFileFilter,
                           QFileDialog::ExistingFile, [this](const QStringList& files) {
                             // ExistingFile allows a single file, so the first is the whole
                             // choice. The wizard is looked up when the answer comes, because the
                             // frames go on while the dialogue is open and the scene may have been
                             // replaced.
                             current.wizard->OnScreenSourceChosen(files.front().toStdString());
                           });
}

void EditorSession::QuitAtOnce() {
  // The autosave comes first, because with quitting set the window closes without asking about
  // unsaved work.
  Marks().AutosaveUnsavedWork();
  quitting = true;
  window->close();
  // The full-screen window would keep the app running.
  QApplication::quit();
}

// Screen 1 is replaced as a source from the add bar replaces it; the others are filled in order.
void EditorSession::SetVideoOnScreen(const std::string& path, int screen) {
  wizardPanel->LinkField()->clear();
  // The screen counts from 0, and a number above 0 only means a free screen, not that very one.
  // "Webcam Stream: Cam" for screen 2 calls AddWebcam with "Cam" and true.
  if (path.starts_with(webcamSourcePrefix)) {
    AddWebcam(path.substr(webcamSourcePrefix.size()), screen != 0);
  } else if (screen == 0) {
    Videos().SetVideo(path);
  } else {
    Videos().SetVideoOnFreeScreen(path);
  }
}

// Records the state now and returns a function that goes back to it. The playlist is remembered by
// the entries' ids and the document by its number of collections, so only additions made in
// between are taken back; an entry removed meanwhile does not return.
std::function<void()> EditorSession::WhatIsShownNow() {
  // A new presentation's scene asks while it is being built: it holds nothing yet.
  std::vector<int> entries;
  if (current.playlist != nullptr) {
    for (const VideoInfoButton* entry : PlaylistEntries().Entries()) entries.push_back(entry->PlaylistUniqueId());
  }
  // The tests go from left to right: without marks or a document nothing is dereferenced, the
  // count is 0 and unsaved is false.
  const bool built = current.marks != nullptr && Marks().cuevane();
  const std::size_t collections = built ? Marks().cuevane()->markCollections.size() : 0;
  return [this, before = layout, entries, collections, unsaved = built && Marks().Unsaved] {
    // The running check is cancelled first, so that its link is not added after the entries have
    // been cleared.
    Links().CancelCheck();
    for (VideoInfoButton* entry : PlaylistEntries().Entries()) {
      if (std::ranges::find(entries, entry->PlaylistUniqueId()) == entries.end()) PlaylistEntries().RemoveButton(*entry);
    }
    if (const std::shared_ptr<Cuevane>& document = Marks().cuevane();
        document && document->markCollections.size() > collections) {
      // Only cuts the end off: with 2 collections recorded and 4 now, the last two go. With fewer
      // than recorded the list stays as it is, since growing it would add empty ones.
      document->markCollections.resize(collections);
    }
    // Gets the flag as it was at the start, so work that was already unsaved then is not taken for
    // saved. The layout is put back through ChooseLayout, which does not mark the document as
    // changed.
    Marks().TakeBackChanges(unsaved);
    ChooseLayout(before);
  };
}

void EditorSession::StartSetUp() { current.wizard->StartNewPresentationSetUp(); }

// The result is read from the document: true means that the current one carries exactly this path.
// The same file reached by another spelling of the path would compare as different.
bool EditorSession::OpenPresentation(const std::string& path) {
  Marks().LoadCuevane(path);
  return Marks().cuevane() && Marks().cuevane()->fileName == path;
}

bool EditorSession::OpenDemo(const std::filesystem::path& mediaFolder) {
  try {
    // The demo is loaded before ShowDocument is entered, so a load that throws leaves the present
    // document in place.
    ShowDocument(DemoPresentation::Load(mediaFolder));
    window->ShowStatus(QStringLiteral("Playing the demo presentation; File > New starts your own"));
    return true;
  } catch (const std::exception& error) {
    Log::Exception(error);
    return false;
  }
}

void EditorSession::ShowDocument(const std::shared_ptr<Cuevane>& document) {
  Marks().SetDocument(document);
  LoadMusic(current.music, *document);
  // The layout comes before the sources so that there are screens for them to fill. Collections
  // without a path still count: three collections, one of them without, give the layout for three
  // and two calls of SetVideo.
  if (document->playbackType == PlaybackType::MultiScreen) ChooseLayout(LayoutForVideoCount(document->markCollections.size()));
  // Sources set in one frame fill the free screens in order.
  for (const MarkCollection& collection : document->markCollections) {
    if (collection.FilePath) Videos().SetVideo(*collection.FilePath);
  }
}

void EditorSession::AddWebcam(const std::string& deviceName, bool onFreeScreen) {
  if (WebcamInUse(deviceName)) {
    window->ShowStatus(QStringLiteral("Webcam '%1' is already shown").arg(QString::fromStdString(deviceName)));
    return;
  }
  // The device is looked up by name at this moment, so one that has been unplugged ends at the
  // message below the loop.
  for (const WebcamDevice& device : Webcams::List()) {
    if (device.name != deviceName) continue;
    // The screens look a webcam up by the text after "Webcam Stream:", blank included.
    auto feed = std::make_unique<WebcamFeed>(" " + device.name, Webcams::Address(device));
    stage->Prepare(feed->Player());
    // The screen only plays the feed; opening the device is the feed's own job.
    feed->Start();
    // The panel controller gets a plain pointer and the session keeps the feed in webcams. Both
    // come before the source is set, because the screen then looks the feed up by its name.
    Videos().webcamTextures.push_back(feed.get());
    webcams.push_back(std::move(feed));
    if (onFreeScreen) {
      Videos().SetVideoOnFreeScreen(webcamSourcePrefix + device.name);
    } else {
      Videos().SetVideo(webcamSourcePrefix + device.name);
    }
    return;
  }
  window->ShowStatus(QStringLiteral("Webcam '%1' is gone").arg(QString::fromStdString(deviceName)));
}

void EditorSession::ChooseLayout(ScreenLayout chosen) {
  // Stored before anything else, because the scene's currentScreenCount and screensOverlaid
  // callbacks answer from this field.
  layout = chosen;
  ApplyScreenLayout(layout, screens->Displays());
  Videos().UpdateScreenCount();
  window->ShowLayout(layout);
}

void EditorSession::LayOutAsAsked(ScreenLayout chosen) {
  // Compared before ChooseLayout overwrites the field. Only a choice made through the window comes
  // this way; loading, the wizard and the mirror mimic call ChooseLayout, so their layouts do not
  // mark the presentation as changed by themselves.
  const bool changed = chosen != layout;
  ChooseLayout(chosen);
  // The presentation keeps its screens' layout; an empty one has nothing worth asking about.
  const std::shared_ptr<Cuevane>& document = Marks().cuevane();
  if (changed && document && !document->markCollections.empty()) Marks().DocumentChanged();
}

void EditorSession::ArrangeScreens(const ScreenArrangement& kept) {
  // A key that is not recognised falls back on the number of screens: three kept screens then give
  // the layout for three videos.
  ChooseLayout(ScreenLayoutFromKey(kept.layout).value_or(LayoutForVideoCount(kept.screens.size())));
}

ScreenArrangement EditorSession::DescribeScreens() {
  ScreenArrangement described{.layout = std::string(ScreenLayoutKey(layout)), .screens = {}};
  const std::vector<VideoPanel>& panels = Videos().videoPanels;
  // Stops at the shorter of the two, the panels there are or the screens the layout shows. With
  // four panels and a layout of two, only the first two are described. A panel without a player is
  // given the full volume of 1.
  for (std::size_t screen = 0; screen < panels.size() && screen < static_cast<std::size_t>(ScreenCountOf(layout));
       ++screen) {
    const VideoPanel& panel = panels[screen];
    const MediaPlayer* player = panel.videoPanelHandler->mediaPlayer;
    described.screens.push_back({.source = panel.videoPanelHandler->FilePath(),
                                 .volume = player != nullptr ? player->Volume() : 1.0F,
                                 .opacity = panel.displaySurface->Alpha()});
  }
  return described;
}

EditorSceneParts::Webcams EditorSession::WebcamAccess() {
  return {.listDevices = [] { return Webcams::List(); },
          .openFeed = [this](const WebcamDevice& device) -> std::unique_ptr<VideoTexture> {
            auto feed = Webcams::Open(device);
            // Before the feed opens its device, or the stage would miss its picture.
            stage->Prepare(feed->Player());
            return feed;
          },
          .openPreview = [](const WebcamDevice& device) -> std::unique_ptr<VideoTexture> {
            // A preview has its sound off and is not prepared for the stage, unlike the feed
            // above, which is meant to be shown there.
            return Webcams::Open(device, {.audio = false});
          },
          .onScreen =
              [this](const std::string& deviceName) {
                // Looks only at the feeds on the screens. WebcamInUse makes the same test but also
                // counts the camera that the mirror mimic holds.
                return std::ranges::any_of(webcams, [&deviceName](const std::unique_ptr<WebcamFeed>& feed) {
                  return !feed->Released() && feed->Name() == " " + deviceName;
                });
              },
          .addToScreen = [this](const std::string& deviceName) { AddWebcam(deviceName); }};
}

bool EditorSession::WebcamInUse(const std::string& deviceName) const {
  // The mirror mimic gives the plain device name, whereas a feed's name has a blank in front: Cam
  // is compared with "Cam" here and with " Cam" below. Released feeds stay in the list but no
  // longer block their device.
  if (current.mirrorMimic && current.mirrorMimic->InUseDevice() == deviceName) return true;
  return std::ranges::any_of(webcams, [&deviceName](const std::unique_ptr<WebcamFeed>& feed) {
    return !feed->Released() && feed->Name() == " " + deviceName;
  });
}

void EditorSession::SetMirrorMimicShown(bool shown) {
  // The overlay lies over the first screen, which then fills the area.
  if (shown) ChooseLayout(ScreenLayout::One);
  musicAndMirrorMimic->SetMirrorMimicShown(shown);
  // No camera is tried out before the user asks for the mode.
  MirrorMimic().SetEnabled(shown);
  // The rest is for switching off: an alignment in progress is cancelled with its dialogue, and
  // the camera is let go. The layout stays at one screen, since the earlier one is not recorded
  // here.
  if (shown) return;
  if (Alignment().IsAligning()) {
    Alignment().CancelAlignment();
    MarkDialogue().Close();
  }
  if (MirrorMimic().CurrentInUseTexture()) MirrorMimic().RemoveWebcam();
}

void EditorSession::TickOnFrame() {
  // Restarted on every tick, whether a frame or the fallback timer caused it, so the timer holds
  // back as long as frames come.
  sinceLastTick.restart();
  if (engine::Scene* scene = scenes.Current();
      scene && !firstPicture.IsOpen() && scene->GetTime().RealtimeSinceStartup() >= firstPictureWaitSeconds) {
    firstPicture.Open();
  }
  // The scene goes first, and what follows copies its result: the crop frame, the screens-only
  // view and its tick, the hints and the title would otherwise lag by one tick.
  scenes.Tick();
  KeepCropFrameOnScreens();
  // The back key may have left the screens-only view from inside the scene.
  screensOnlyView->Place();
  screensOnlyAction->setChecked(ScreensOnly().IsFullScreen());
  musicAndMirrorMimic->Follow();
  emptyScreenHints->Update();
  ShowTitle();
  if (playWhenReady && Videos().VideoReady()) {
    // Cleared before playing starts, so this happens once and a later pause by the user is not
    // undone on the next tick.
    playWhenReady = false;
    transport->PlayPauseToggle()->setChecked(true);
  }
}

// The first picture in which every screen with media shows a frame, or one with no media at all.
void EditorSession::OpenAfterFirstPicture() {
  const std::vector<DisplaySurface*> displays = screens->Displays();
  // A display without a player, or with a player that has no path, does not count as media. If
  // that holds for all of them, the first swapped frame is enough.
  const bool anyMedia = std::ranges::any_of(displays, [](const DisplaySurface* display) {
    return display->Player() != nullptr && !display->Player()->MediaPath().empty();
  });
  // The listener stays in place and asks again after the next frame. If a screen never shows a
  // picture, TickOnFrame opens firstPicture when the waiting time is over.
  if (anyMedia && !stage->EveryScreenPictured()) return;
  firstPicture.Open();
  stage->onFrameSwapped.RemoveListener(firstPictureListener);
  firstPictureListener = 0;
}

void EditorSession::TickIfNoFrameWasShown() {
  // At 59 ms nothing happens, at 60 ms the engine ticks. The tick restarts the clock, so without
  // frames the next one is again at least 60 ms away, however often the timer fires.
  if (sinceLastTick.elapsed() >= longestFrameGapMs) TickOnFrame();
}

}  // namespace marvisto
