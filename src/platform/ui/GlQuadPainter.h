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

// Draws the stage's items as quads into the widget's framebuffer: blended only where something
// shows through, sampled nearest where drawn at their own size. Used with the owner's GL context
// current.
class GlQuadPainter : protected QOpenGLFunctions {
 public:
  void Initialize();
  void Release();

  // Sets every state the quads need, whatever the video renderers left behind.
  void Begin(GLuint framebuffer, const QSize& framebufferPixels, const QSizeF& widgetSize);
  // Black in this part of the widget; nothing else is cleared.
  void Clear(const QRect& part);
  // `opaque` ignores the texture's alpha, which video renderers leave undefined.
  void DrawTexture(GLuint texture, const QSize& textureSize, const StageDrawItem& item, bool opaque);
  void DrawColour(QRgb colour, const StageDrawItem& item);
  void End();

 private:
  void DrawQuad(const StageDrawItem& item);
  void SetBlending(bool on);
  // Whether the item's part of the texture lands on the framebuffer's pixels one to one.
  bool OneToOne(const QSize& textureSize, const StageDrawItem& item) const;

  std::unique_ptr<QOpenGLShaderProgram> program;
  QOpenGLBuffer vertices{QOpenGLBuffer::VertexBuffer};
  QOpenGLVertexArrayObject vertexArray;
  QSizeF widgetSize;
  QSize framebufferPixels;
};

}  // namespace marvisto
