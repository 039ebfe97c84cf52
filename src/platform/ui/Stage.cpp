#include "platform/ui/Stage.h"

#include "platform/ui/DisplaySurface.h"
#include "platform/ui/VideoTexture.h"

namespace marvisto {

void Stage::AddDisplay(DisplaySurface* display) {
  composition.AddDisplay(display);
  if (!display) return;
  if (display->Player()) Prepare(*display->Player());
  if (display->Texture() && display->Texture()->Feed()) Prepare(*display->Texture()->Feed());
}

}  // namespace marvisto
