/*
 * Sets up the webcam overlay, the list of webcams for the screens and the tool that aligns video
 * and webcam. The overlay has to be added first, because the other two take it: the list asks it
 * which device it holds, the tool whether it has a picture. Panel and layer come from the editor's
 * parts and outlive a scene, so each function removes the earlier scene's click handlers before it
 * binds its own.
 */
#include "app/EditorSceneMirrorMimic.h"

#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <QSlider>
#include <QToolButton>

#include "app/AddVideoPanel.h"
#include "app/EditorScene.h"
#include "app/MirrorMimicLayer.h"
#include "app/MirrorMimicPanel.h"
#include "app/ScreenSet.h"
#include "app/WebcamSelectionPanel.h"
#include "marks/CuevaneConfirmDialogue.h"
#include "platform/engine/Scene.h"
#include "playback/VideoPanelController.h"
#include "playback/VideoPanelHandler.h"
#include "playback/WebCamDisplay.h"
#include "playback/WebcamSelectionList.h"
#include "screens/MirrorMimicFunctionActivator.h"
#include "screens/SetRtAnchoredPositionAtCreation.h"
#include "screens/UiTextSetter.h"
#include "screens/VideoAlignmentTool.h"

namespace marvisto {

MirrorMimicFunctionActivator& AddMirrorMimicOverlay(engine::Scene& scene, const EditorSceneParts& parts) {
  MirrorMimicPanel& panel = parts.mirrorMimicPanel;
  MirrorMimicLayer& layer = parts.mirrorMimicLayer;
  auto& overlay = scene.Add<MirrorMimicFunctionActivator>(parts.platformCheck);
  overlay.webcamPanel = &layer.Overlay();
  overlay.blackTexture = &layer.Black();
  overlay.webcamEntryPicture = panel.WebcamPicture();
  overlay.webcamEntryEmptyState = panel.WebcamEmptyState();
  overlay.webcamEntryLabel = panel.WebcamLabel();
  overlay.webcamOptionPanel = panel.WebcamOptions();
  overlay.listDevices = parts.webcams.listDevices;
  overlay.openFeed = parts.webcams.openFeed;
  overlay.inUseElsewhere = parts.webcams.onScreen;
  overlay.onWebcamShown.AddListener([&layer](bool shown) { layer.SetWebcamShown(shown); });
  // The overlay takes over the layer's present state, so a scene rebuilt while the layer is shown
  // starts with the overlay enabled.
  overlay.SetEnabled(layer.Shown());
  // A rebuilt scene brings a new overlay: the old one's bindings must go.
  for (QObject* control : std::initializer_list<QObject*>{panel.RemoveWebcamButton(), panel.MirrorButton(),
                                                          panel.OpacitySlider()}) {
    // Only connections made with the panel as receiver are cut, which is why the connections below
    // name the panel as their context; one made without it would survive a rebuild and call an
    // overlay of the old scene.
    control->disconnect(&panel);
  }
  QObject::connect(panel.RemoveWebcamButton(), &QToolButton::clicked, &panel, [&overlay] { overlay.RemoveWebcam(); });
  QObject::connect(panel.MirrorButton(), &QPushButton::clicked, &panel, [&overlay] { overlay.RotateWebcamPanel(); });
  auto& opacityText = scene.Add<UiTextSetter>(panel.OpacityValue(), "%1 %");
  // The slider counts in percent while the overlay wants a fraction: a value of 40 sets an alpha
  // of 0.4 and passes 40 to the text.
  QObject::connect(panel.OpacitySlider(), &QSlider::valueChanged, &panel, [&layer, &opacityText](int value) {
    layer.Overlay().SetAlpha(static_cast<float>(value) / 100.0F);
    opacityText.SetText(value);
  });
  // Qt emits valueChanged only when the value changes, so the slider's present position is applied
  // once by hand; otherwise overlay and text would not match it until the user moved it.
  layer.Overlay().SetAlpha(static_cast<float>(panel.OpacitySlider()->value()) / 100.0F);
  opacityText.SetText(panel.OpacitySlider()->value());
  return overlay;
}

WebcamSelectionList& AddWebcamSelection(engine::Scene& scene, const EditorSceneParts& parts,
                                        const MirrorMimicFunctionActivator& overlay) {
  auto& list = scene.Add<WebcamSelectionList>();
  list.panel = &parts.webcamSelectionPanel;
  list.listDevices = parts.webcams.listDevices;
  // A webcam counts as taken when it is on a screen or in the overlay. Both are asked at each
  // call, so the answer follows later changes; the overlay is held by reference and must outlive
  // the list.
  list.inUse = [onScreen = parts.webcams.onScreen, &overlay](const std::string& name) {
    return onScreen(name) || overlay.InUseDevice() == name;
  };
  list.onChosen = parts.webcams.addToScreen;
  list.openFeed = parts.webcams.openPreview;
  list.mirrored = !parts.platformCheck.IsMobile();
  parts.webCamDisplay.webCamSelectionPanel = &parts.webcamSelectionPanel;
  // The devices are listed anew at each call, so a webcam plugged in after the scene was built
  // counts too.
  parts.webCamDisplay.anyWebcam = [listDevices = parts.webcams.listDevices] { return !listDevices().empty(); };
  QPushButton* button = parts.addVideo.WebcamButton();
  button->disconnect(&parts.addVideo);
  WebCamDisplay& display = parts.webCamDisplay;
  QObject::connect(button, &QPushButton::clicked, &parts.addVideo, [&list, &display] {
    // The list is refreshed before the panel opens, so the user chooses from the devices present
    // at the click.
    list.Refresh();
    display.ShowWebcamSelection();
  });
  return list;
}

VideoAlignmentTool& AddVideoAlignment(engine::Scene& scene, const EditorSceneParts& parts, VideoPanelController& videos,
                                      CuevaneConfirmDialogue& dialogue, const MirrorMimicFunctionActivator& overlay) {
  MirrorMimicPanel& panel = parts.mirrorMimicPanel;
  MirrorMimicLayer& layer = parts.mirrorMimicLayer;
  // A marker dragged in an earlier presentation starts in its place again.
  scene.Add<SetRtAnchoredPositionAtCreation>(&layer.Marker(), layer.MarkerHome());
  auto& tool = scene.Add<VideoAlignmentTool>();
  tool.alignmentMarker = &layer.Marker();
  for (RectTransform& placed : layer.PlacedMarkers()) tool.placedMarkers.push_back(&placed);
  // The tool works on the first screen and on player 0, so the screen set must hold at least one
  // display here.
  tool.videoPanel = &parts.screens.Displays().front()->Transform();
  tool.videoPanelMask = &layer.Mask().Transform();
  tool.maskColour = &layer.MaskColour();
  tool.webcamAlphaSlider = panel.OpacitySlider();
  tool.videoPlayer = &parts.screens.Player(0);
  tool.showAlignmentPrompt = [&dialogue](const std::string& prompt, std::function<void()> onConfirm) {
    dialogue.ShowAlignmentPrompt(prompt, std::move(onConfirm));
  };
  // Alignment needs both pictures: a current video handler that has a file, and a texture in the
  // overlay. The handler may be null, so it is tested before its file.
  tool.sourcesPresent = [&videos, &overlay] {
    const VideoPanelHandler* background = videos.GetCurrentVideoPanelHandler();
    return background && background->HasFile() && overlay.CurrentInUseTexture() != nullptr;
  };
  tool.lockedControls = {panel.AlignButton(), panel.MirrorButton(), panel.RemoveWebcamButton(), panel.WebcamOptions()};
  QLabel* background = panel.BackgroundVideoLabel();
  videos.onVideoSentToPanel.AddListener([&videos, background](const std::string& path, int, const VideoPanel& screen) {
    // The event comes for other screens as well, and the label describes the first one only.
    // Screens are told apart by their display surface; the test for an empty list comes first
    // because front() needs an element.
    if (videos.videoPanels.empty() || screen.displaySurface != videos.videoPanels.front().displaySurface) return;
    // Only the file name is shown: a path of /clips/warmup.mp4 gives "Background video:
    // warmup.mp4" where no translation applies.
    background->setText(QObject::tr("Background video: %1")
                            .arg(QString::fromStdString(std::filesystem::path(path).filename().string())));
  });
  panel.AlignButton()->disconnect(&panel);
  QObject::connect(panel.AlignButton(), &QPushButton::clicked, &panel, [&tool] { tool.StartAlignment(); });
  return tool;
}

}  // namespace marvisto
