/*
 * Looks the colour up before testing the image, so a bad index throws even with no image.
 */
#include "screens/SetUiColor.h"

#include "platform/ui/UiImage.h"

namespace marvisto {

void SetUiColor::SetColor(int index) {
  // A negative index wraps to a huge size_t, which at() rejects.
  const QColor& color = colors.at(static_cast<std::size_t>(index));
  if (image) image->SetColor(color);
}

}  // namespace marvisto
