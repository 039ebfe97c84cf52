/*
 * Keeps one GL texture per still picture and sweeps by frame: Get marks an entry used, and
 * EndFrame deletes the unmarked ones, then clears the marks on the rest. A picture left out for a
 * whole frame is therefore uploaded again at its next Get.
 */
#include "platform/ui/GlStillTextures.h"

#include <algorithm>

namespace marvisto {

GLuint GlStillTextures::Get(const QImage& image) {
  // Changing an image gives it a new cacheKey, so it misses here and the old texture goes at a
  // later EndFrame.
  const auto found =
      std::ranges::find_if(entries, [&image](const Entry& entry) { return entry.imageKey == image.cacheKey(); });
  if (found != entries.end()) {
    found->used = true;
    return found->texture;
  }
  const GLuint texture = Upload(image);
  entries.push_back({image.cacheKey(), texture, true});
  return texture;
}

void GlStillTextures::EndFrame() {
  std::erase_if(entries, [this](const Entry& entry) {
    if (entry.used) return false;
    glDeleteTextures(1, &entry.texture);
    return true;
  });
  for (Entry& entry : entries) entry.used = false;
}

void GlStillTextures::Clear() {
  for (const Entry& entry : entries) glDeleteTextures(1, &entry.texture);
  entries.clear();
}

// Rows go up top first, like the pictures mpv renders, so both are sampled the same way.
GLuint GlStillTextures::Upload(const QImage& image) {
  const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Four-byte pixels fill each row to a multiple of 4, so rows need no padding.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels.width(), pixels.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels.constBits());
  return texture;
}

}  // namespace marvisto
