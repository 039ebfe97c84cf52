/*
 * Connects the drag and drop handler to the screens through callbacks, so that it asks for
 * geometry and layout when it needs them and passes dropped sources on to the video controller.
 */
#include "app/EditorSceneDragAndDrop.h"

#include "app/EditorScene.h"
#include "app/ScreenSet.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Stage.h"
#include "playback/VideoPanelController.h"
#include "screens/DragAndDropHandler.h"

namespace marvisto {

DragAndDropHandler& AddDragAndDrop(engine::Scene& scene, const EditorSceneParts& parts, VideoPanelController& videos,
                                   const SetUpWizardHandler& wizard) {
  RectTransform& container = parts.screens.VideoPanel1();
  auto& handler = scene.Add<DragAndDropHandler>(container, parts.screens.Displays());
  // Worked out on each call, since resizing changes both values. Pixel rows count downwards, so
  // the lower edge is bottom(): a container at left 10, top 20, 300 wide and 200 high gives {10,
  // 220}.
  handler.canvas = [&stage = parts.stage, &container, &canvas = parts.mainCanvas, &area = parts.screens.VisibleArea()] {
    const QRectF pixels = stage.PixelsOf(container);
    return DragAndDropHandler::Canvas{
        .lowerLeftPixel = {static_cast<float>(pixels.left()), static_cast<float>(pixels.bottom())},
        .scale = canvas.PixelsPerUnit(area.RootRect().width)};
  };
  handler.screenCount = parts.currentScreenCount;
  handler.screensOverlaid = parts.screensOverlaid;
  handler.setUpWizardHandler = &wizard;
  handler.setVideoOnDisplay = [&videos](const std::string& path, const DisplaySurface* display) {
    videos.SetVideoOnDisplay(path, display);
  };
  return handler;
}

}  // namespace marvisto
