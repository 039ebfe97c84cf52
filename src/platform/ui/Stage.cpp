/*
 * Registers displays while readying their players, and judges whether a composed picture was
 * complete.
 */
#include "platform/ui/Stage.h"

#include "platform/media/MediaPlayer.h"
#include "platform/ui/DisplaySurface.h"
#include "platform/ui/VideoTexture.h"

namespace marvisto {

void Stage::AddDisplay(DisplaySurface* display) {
  composition.AddDisplay(display);
  if (!display) return;
  if (display->Player()) Prepare(*display->Player());
  if (display->Texture() && display->Texture()->Feed()) Prepare(*display->Texture()->Feed());
}

void Stage::NotePictured(const std::vector<StageDrawItem>& items, const std::function<bool(MediaPlayer&)>& pictured) {
  bool any = false;
  bool all = true;
  for (const StageDrawItem& item : items) {
    // Stills and players with no media open don't count, so a picture with neither leaves the
    // answer false.
    if (!item.player || item.player->MediaPath().empty()) continue;
    any = true;
    // Once one player has no frame, pictured is not called for the rest.
    all = all && pictured(*item.player);
  }
  everyScreenPictured = any && all;
}

}  // namespace marvisto
