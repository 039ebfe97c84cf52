/*
 * Passes an alpha on to the display surface, or does nothing without one.
 */
#include "playback/VideoScreenTransparency.h"

#include "platform/ui/DisplaySurface.h"

namespace marvisto {

void VideoScreenTransparency::SetAlpha(float alpha) {
  if (displaySurface) displaySurface->SetAlpha(alpha);
}

}  // namespace marvisto
