#pragma once

namespace marvisto {

class DisplaySurface;
class RectTransform;
class VideoPanelHandler;
class VideoScreenTransparency;

// One screen as the scene wires it; the scene owns everything pointed to.
struct VideoPanel {
  VideoPanelHandler* videoPanelHandler = nullptr;
  VideoScreenTransparency* videoScreenTransparency = nullptr;
  // Its transform is the screen's object: shown, hidden, scaled and re-ordered.
  DisplaySurface* displaySurface = nullptr;
  RectTransform* maskRect = nullptr;
};

}  // namespace marvisto
