#pragma once

#include <array>

#include "platform/ui/DisplaySurface.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StillTexture.h"

namespace marvisto {

class ScreenSet;
class Stage;

// What the mirror/mimic mode adds to the screens: a backdrop under the first screen whose colour
// fills the area around a moved background video, the webcam overlay above the screens, and the
// alignment marker. All of it is drawn only while the mode is on.
class MirrorMimicLayer {
 public:
  MirrorMimicLayer(Stage& stage, ScreenSet& screens);
  ~MirrorMimicLayer();
  MirrorMimicLayer(const MirrorMimicLayer&) = delete;
  MirrorMimicLayer& operator=(const MirrorMimicLayer&) = delete;

  DisplaySurface& Overlay() { return overlay; }
  StillTexture& Black() { return black; }
  DisplaySurface& Mask() { return mask; }
  StillTexture& MaskColour() { return maskColour; }
  RectTransform& Marker() { return marker; }
  // Where the steps already taken put the marker, while aligning.
  std::array<RectTransform, 3>& PlacedMarkers() { return placedMarkers; }
  // Where the marker was placed when the layer was made.
  Vector2 MarkerHome() const { return markerHome; }

  void SetShown(bool shown);
  bool Shown() const { return mask.Transform().ActiveSelf(); }
  // Whether the overlay has a webcam's picture; without one it stays hidden even in the mode.
  void SetWebcamShown(bool shown);

 private:
  Stage& stage;
  DisplaySurface mask{"videoPanelMask"};
  StillTexture maskColour{"videoPanelMaskColour"};
  DisplaySurface overlay{"webcamPanel"};
  StillTexture black{"blackTexture"};
  RectTransform marker{"alignmentMarker"};
  std::array<RectTransform, 3> placedMarkers{RectTransform{"placedMarker1"}, RectTransform{"placedMarker2"},
                                             RectTransform{"placedMarker3"}};
  Vector2 markerHome;
  bool webcamShown = false;
};

}  // namespace marvisto
