#pragma once

#include <QImage>
#include <QSize>
#include <string>

#include "app/AnnotationPanel.h"

namespace marvisto {

// The window's annotation panel drawn on its own, at its place over screens of a given size.
class AnnotationOverlay {
 public:
  explicit AnnotationOverlay(QSize area);

  // A transparent picture of the area with the panel showing text; the same picture while the
  // text stays the same.
  const QImage& Picture(const std::string& text);

 private:
  QSize area;
  AnnotationPanel panel;
  std::string shownText;
  QImage picture;
};

}  // namespace marvisto
