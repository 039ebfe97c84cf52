#pragma once

#include <QImage>
#include <QOpenGLFunctions>
#include <vector>

namespace marvisto {

// Still pictures uploaded as GL textures, kept while they are drawn frame after frame. Used with
// the owner's GL context current.
class GlStillTextures : protected QOpenGLFunctions {
 public:
  void Initialize() { initializeOpenGLFunctions(); }
  // The image's texture, uploaded on first use and again whenever the image changes.
  GLuint Get(const QImage& image);
  // Frees the textures not asked for since the last call.
  void EndFrame();
  void Clear();

 private:
  struct Entry {
    qint64 imageKey;
    GLuint texture;
    bool used;
  };

  GLuint Upload(const QImage& image);

  std::vector<Entry> entries;
};

}  // namespace marvisto
