#pragma once

#include <QOpenGLBuffer>
#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>
#include <QRgb>
#include <QSizeF>
#include <memory>

#include "platform/ui/StageDrawItem.h"

namespace marvisto {

// Draws the stage's items into the widget's framebuffer: an opaque picture at its own size is
// copied, the others are quads, blended only where something shows through and sampled nearest
// where drawn at their own size. Used with the owner's GL context current.
class GlQuadPainter : protected QOpenGLExtraFunctions {
 public:
  void Initialize();
  void Release();

  // Sets every state the quads need, whatever the video renderers left behind.
  void Begin(GLuint framebuffer, const QSize& framebufferPixels, const QSizeF& widgetSize);
  // Black in this part of the widget; nothing else is cleared.
  void Clear(const QRect& part);
  // `opaque` ignores the texture's alpha, which video renderers leave undefined; `bottomUp` says
  // its rows go up bottom first, as GL's framebuffers have them.
  void DrawTexture(GLuint texture, const QSize& textureSize, const StageDrawItem& item, bool opaque,
                   bool bottomUp = false);
  // Copies the item's part of a framebuffer whose rows go up bottom first, when it lands one to
  // one, unmirrored and opaque; false when it must be drawn as a quad instead.
  bool Copy(GLuint framebuffer, const QSize& framebufferSize, const StageDrawItem& item);
  void DrawColour(QRgb colour, const StageDrawItem& item);
  void End();

 private:
  void DrawQuad(const StageDrawItem& item, bool bottomUp);
  void SetBlending(bool on);
  // Whether the item's part of the texture lands on the framebuffer's pixels one to one.
  bool OneToOne(const QSize& textureSize, const StageDrawItem& item) const;

  std::unique_ptr<QOpenGLShaderProgram> program;
  QOpenGLBuffer vertices{QOpenGLBuffer::VertexBuffer};
  QOpenGLVertexArrayObject vertexArray;
  QSizeF widgetSize;
  QSize framebufferPixels;
  GLuint target = 0;
  bool canCopy = false;
};

}  // namespace marvisto
