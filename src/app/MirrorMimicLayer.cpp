#include "app/MirrorMimicLayer.h"

#include "app/ScreenSet.h"
#include "platform/ui/Stage.h"

namespace marvisto {
namespace {

constexpr float markerSide = 40;
// Half see-through, so the person in the webcam and the one in the video are seen together.
constexpr float overlayAlpha = 0.5F;

}  // namespace

MirrorMimicLayer::MirrorMimicLayer(Stage& stage, ScreenSet& screens) : stage(stage) {
  RectTransform& area = screens.VideoPanel1();
  mask.Transform().SetParent(&area);
  mask.Transform().FillParent();
  mask.Transform().SetSiblingIndex(0);
  mask.SetTexture(&maskColour);
  overlay.Transform().SetParent(&area);
  overlay.Transform().FillParent();
  overlay.SetTexture(&black);
  overlay.SetAlpha(overlayAlpha);
  marker.SetParent(&area);
  marker.sizeDelta = {markerSide, markerSide};
  marker.SetActive(false);
  markerHome = marker.anchoredPosition;
  for (RectTransform& placed : placedMarkers) {
    placed.SetParent(&area);
    placed.sizeDelta = marker.sizeDelta;
    placed.SetActive(false);
  }
  stage.AddDisplay(&mask);
  stage.AddDisplay(&overlay);
  SetShown(false);
}

MirrorMimicLayer::~MirrorMimicLayer() {
  stage.RemoveDisplay(&overlay);
  stage.RemoveDisplay(&mask);
}

void MirrorMimicLayer::SetShown(bool shown) {
  mask.Transform().SetActive(shown);
  overlay.Transform().SetActive(shown && webcamShown);
  // Layouts reorder the screens: the backdrop stays below them and the overlay above.
  mask.Transform().SetSiblingIndex(0);
  overlay.Transform().SetAsLastSibling();
}

void MirrorMimicLayer::SetWebcamShown(bool shown) {
  webcamShown = shown;
  overlay.Transform().SetActive(Shown() && webcamShown);
}

}  // namespace marvisto
