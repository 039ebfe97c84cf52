#pragma once

#include <QColor>
#include <vector>

namespace marvisto {

class UiImage;

// Colours an image with one colour of its palette.
class SetUiColor {
 public:
  explicit SetUiColor(UiImage* image, std::vector<QColor> colors = {Qt::white})
      : colors(std::move(colors)), image(image) {}

  // Throws std::out_of_range for an index outside the palette.
  void SetColor(int index);

  std::vector<QColor> colors;
  UiImage* image;
};

}  // namespace marvisto
