#pragma once

#include <QImage>
#include <QOpenGLFunctions>
#include <QRect>

namespace marvisto {

// The picture of the widgets over the stage as one GL texture, updated part by part. Used with
// the owner's GL context current.
class GlOverlayTexture : protected QOpenGLFunctions {
 public:
  void Initialize() { initializeOpenGLFunctions(); }
  void Release();
  // Brings the texture up to date with the picture where it changed.
  void Update(const QImage& picture, const QRect& changed);
  GLuint Texture() const { return texture; }

 private:
  GLuint texture = 0;
  QSize size;
};

}  // namespace marvisto
