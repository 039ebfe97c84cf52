#pragma once

namespace marvisto {

class DisplaySurface;

// The opacity control of one screen's display.
class VideoScreenTransparency {
 public:
  explicit VideoScreenTransparency(DisplaySurface* displaySurface = nullptr) : displaySurface(displaySurface) {}

  DisplaySurface* displaySurface;

  // Keeps the display's colour; only its alpha changes.
  void SetAlpha(float alpha);
};

}  // namespace marvisto
