#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/ui/StageComposition.h"

class QWidget;

namespace marvisto {

class MediaPlayer;

// The widget every screen is drawn on, whichever way it draws. The composition says what goes
// where; a stage turns it into pixels, at most once per frame while shown.
class Stage {
 public:
  virtual ~Stage() = default;

  // The visible area: its rectangle defines the layout units fitted into the widget.
  void SetRoot(const RectTransform* root) { composition.SetRoot(root); }
  // Prepares the display's player and live feed as well.
  void AddDisplay(DisplaySurface* display);
  void RemoveDisplay(DisplaySurface* display) { composition.RemoveDisplay(display); }
  // Readies the stage to show a player's picture. mpv loses the picture of media opened before
  // this, so a player shown later (a live feed) is prepared before it opens its media.
  virtual void Prepare(MediaPlayer& player) = 0;

  virtual QWidget& Widget() = 0;
  // Where a node of the screens' tree is drawn, in the widget's pixels.
  QRectF PixelsOf(const RectTransform& node) { return composition.PixelsOf(node, Widget().size()); }
  // The picture as the stage draws it now, at the widget's size.
  virtual QImage Grab() = 0;

  // After each picture is shown.
  engine::Event<> onFrameSwapped;
  // The moment to tick the engine once: with each picture the stage draws, and at each frame
  // time while it has drawn none for longer than a video frame.
  engine::Event<> onFrame;
  // Whether the picture last drawn held a frame of every screen's media, with one screen at least.
  bool EveryScreenPictured() const { return everyScreenPictured; }

 protected:
  // What a player without a picture of its own is drawn as, so the layout stays visible.
  static constexpr QRgb noPictureColour = qRgb(48, 48, 48);

  // After composing a picture: `pictured` says whether a player's picture holds one of its frames.
  void NotePictured(const std::vector<StageDrawItem>& items, const std::function<bool(MediaPlayer&)>& pictured);

  StageComposition composition;

 private:
  bool everyScreenPictured = false;
};

}  // namespace marvisto
