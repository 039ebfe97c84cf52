#pragma once

#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>
#include <QRgb>
#include <QSizeF>
#include <memory>

#include "platform/ui/StageDrawItem.h"

namespace marvisto {

// Draws the stage's items as blended quads into the widget's framebuffer. Used with the owner's
// GL context current.
class GlQuadPainter : protected QOpenGLFunctions {
 public:
  void Initialize();
  void Release();

  // Sets every state the quads need, whatever the video renderers left behind.
  void Begin(GLuint framebuffer, const QSize& framebufferPixels, const QSizeF& widgetSize);
  // `opaque` ignores the texture's alpha, which video renderers leave undefined.
  void DrawTexture(GLuint texture, const StageDrawItem& item, bool opaque);
  void DrawColour(QRgb colour, const StageDrawItem& item);
  void End();

 private:
  void DrawQuad(const StageDrawItem& item);

  std::unique_ptr<QOpenGLShaderProgram> program;
  QOpenGLBuffer vertices{QOpenGLBuffer::VertexBuffer};
  QOpenGLVertexArrayObject vertexArray;
  QSizeF widgetSize;
};

}  // namespace marvisto
