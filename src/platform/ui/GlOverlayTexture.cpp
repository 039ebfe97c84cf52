#include "platform/ui/GlOverlayTexture.h"

namespace marvisto {

void GlOverlayTexture::Release() {
  if (texture) glDeleteTextures(1, &texture);
  texture = 0;
  size = {};
}

// Rows go up top first, as the stills' do.
void GlOverlayTexture::Update(const QImage& picture, const QRect& changed) {
  if (changed.isEmpty()) return;
  if (!texture) glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  if (picture.size() != size) {
    size = picture.size();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width(), size.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.constBits());
    return;
  }
  // Whole rows: a part of a row would need the unpack row length, which not every GL has.
  const QRect rows(0, changed.top(), size.width(), changed.height());
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.top(), rows.width(), rows.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                  picture.constScanLine(rows.top()));
}

}  // namespace marvisto
