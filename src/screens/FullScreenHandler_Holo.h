#pragma once

#include <QColor>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/Geometry.h"

namespace marvisto {

class CanvasGroup;
class RectTransform;

// A full-screen arrangement kept as whole rectangle records: the screens' container takes its
// full-screen rectangle where it is, the bottom panel and the mark panel move into the overlay with
// theirs, and the background cross-fades; leaving puts back the records taken at start.
class FullScreenHandler_Holo : public engine::Component {
 public:
  static constexpr double backgroundFadeSeconds = 0.5;

  // A rectangle's placement: its four vectors and the parent it had when it was taken.
  struct RectInfo {
    Vector2 offsetMin;
    Vector2 offsetMax;
    Vector2 sizeDelta;
    Vector2 anchoredPosition;
    RectTransform* parent = nullptr;

    RectInfo() = default;
    explicit RectInfo(const RectTransform& rect);
    void ApplyTo(RectTransform& rect, bool restoreParent) const;
    friend bool operator==(const RectInfo&, const RectInfo&) = default;
  };

  // The background image's colour.
  struct Background {
    std::function<QColor()> color;
    std::function<void(const QColor&)> setColor;
  };

  struct Rects {
    RectTransform& videoContainer;
    RectTransform& bottomPanel;
    RectTransform& markerAndTimestampPanel;
  };

  FullScreenHandler_Holo(Rects rects, CanvasGroup& fsContainer, Background background);

  void Start() override;
  void Update() override;

  void ToggleFullscreen();
  void EnterFullScreen();
  void ExitFullScreen();
  bool IsFullScreen() const { return isFullScreen; }

  engine::Event<> onFullScreen;
  engine::Event<> onWindowed;

  // Set by the scene: where everything goes in full screen, and the background there.
  QColor backgroundColorFullScreen = Qt::black;
  RectInfo videoContainerFS;
  RectInfo bottomPanelFS;
  RectInfo markerAndTimestampPanelFS;

  // Taken at start.
  const RectInfo& VideoContainerDefault() const { return videoContainerDefault; }
  const RectInfo& BottomPanelDefault() const { return bottomPanelDefault; }
  const RectInfo& MarkerAndTimestampPanelDefault() const { return markerAndTimestampPanelDefault; }
  QColor BackgroundColorDefault() const { return backgroundColorDefault; }

 private:
  void Arrange(bool fullScreen);
  void FollowPointerRule();
  void CrossFadeBackground(const QColor& target);
  engine::Routine FadeBackground(QColor from, QColor to);

  Rects rects;
  CanvasGroup& fsContainer;
  Background background;
  QColor backgroundColorDefault;
  RectInfo videoContainerDefault;
  RectInfo bottomPanelDefault;
  RectInfo markerAndTimestampPanelDefault;
  engine::RoutineHandle backgroundFade;
  bool isFullScreen = false;
};

}  // namespace marvisto
