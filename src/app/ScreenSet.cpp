/*
 * Builds the chain from media player to stage for each of the four screens and owns its parts. The
 * rect tree is set up first, visible area, then zoomable panel, then displays, so that each
 * display fills the panel and follows its changes. Panels and Displays lend out plain pointers in
 * screen order, valid as long as this object lives.
 */
#include "app/ScreenSet.h"

#include <string>

#include "platform/ui/Stage.h"

namespace marvisto {
namespace {

// Layout units of the visible area; the stage fits them into its widget.
constexpr Rect layoutArea{-800, -450, 1600, 900};

}  // namespace

ScreenSet::ScreenSet(Stage& stage, MpvPlayer::Config playerConfig) : stage(stage) {
  visibleArea.SetRootRect(layoutArea);
  videoPanel1.SetParent(&visibleArea);
  videoPanel1.FillParent();
  stage.SetRoot(&visibleArea);
  for (int i = 0; i < screenCount; ++i) {
    Screen& screen = screens[i];
    screen.display = std::make_unique<DisplaySurface>("videoScreen" + std::to_string(i + 1));
    screen.display->Transform().SetParent(&videoPanel1);
    screen.display->Transform().FillParent();
    screen.player = std::make_unique<MpvPlayer>(playerConfig);
    screen.display->SetPlayer(screen.player.get());
    screen.handler = std::make_unique<VideoPanelHandler>(screen.player.get());
    screen.transparency = std::make_unique<VideoScreenTransparency>(screen.display.get());
    // Before any media opens: the stage must be ready to show the picture.
    stage.AddDisplay(screen.display.get());
  }
}

// The stage holds pointers to the displays, so they are taken off it before the members are
// destroyed. The stage must therefore outlive this object.
ScreenSet::~ScreenSet() {
  for (Screen& screen : screens) stage.RemoveDisplay(screen.display.get());
}

std::vector<VideoPanel> ScreenSet::Panels() {
  std::vector<VideoPanel> panels;
  for (Screen& screen : screens) {
    // Handler, transparency and display stay owned by the screen; the fourth field is left null
    // here.
    panels.push_back({screen.handler.get(), screen.transparency.get(), screen.display.get(), nullptr});
  }
  return panels;
}

std::vector<DisplaySurface*> ScreenSet::Displays() {
  std::vector<DisplaySurface*> displays;
  for (Screen& screen : screens) displays.push_back(screen.display.get());
  return displays;
}

}  // namespace marvisto
