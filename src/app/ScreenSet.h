#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/media/MpvPlayer.h"
#include "platform/ui/DisplaySurface.h"
#include "platform/ui/RectTransform.h"
#include "playback/VideoPanel.h"
#include "playback/VideoPanelHandler.h"
#include "playback/VideoScreenTransparency.h"

namespace marvisto {

class Stage;

// The editor's four screens: the visible area, the zoomable screen area inside it, and per screen
// its display, player, handler and transparency. Which screens take part is the layout's choice.
class ScreenSet {
 public:
  static constexpr int screenCount = 4;

  ScreenSet(Stage& stage, MpvPlayer::Config playerConfig);
  ~ScreenSet();
  ScreenSet(const ScreenSet&) = delete;
  ScreenSet& operator=(const ScreenSet&) = delete;

  RectTransform& VisibleArea() { return visibleArea; }
  RectTransform& VideoPanel1() { return videoPanel1; }
  std::vector<VideoPanel> Panels();
  std::vector<DisplaySurface*> Displays();
  VideoPanelHandler& Handler(int screen) { return *screens[screen].handler; }
  MpvPlayer& Player(int screen) { return *screens[screen].player; }

 private:
  struct Screen {
    std::unique_ptr<DisplaySurface> display;
    std::unique_ptr<MpvPlayer> player;
    std::unique_ptr<VideoPanelHandler> handler;
    std::unique_ptr<VideoScreenTransparency> transparency;
  };

  Stage& stage;
  RectTransform visibleArea{"visibleArea"};
  RectTransform videoPanel1{"videoPanel1"};
  std::array<Screen, screenCount> screens;
};

}  // namespace marvisto
