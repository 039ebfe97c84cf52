/*
 * Draws stage items into a GL framebuffer as textured or plain quads, or by copying pixels
 * straight across. Initialize needs a current context; after it, each picture is a Begin, any
 * number of clears, copies and draws, and an End. Begin keeps the widget's size and the
 * framebuffer's pixels, from which the other methods turn item rectangles, with y down from the
 * top, into GL coordinates with y up. Copy returns false before touching the framebuffer when an
 * item does not qualify, so the caller can draw it instead.
 */
#include "platform/ui/GlQuadPainter.h"

#include <QOpenGLContext>
#include <QRect>
#include <array>
#include <cmath>

namespace marvisto {
namespace {

constexpr int positionAttribute = 0;
constexpr int texCoordAttribute = 1;
// Two floats of position, then two of texture coordinate: a stride of 16 bytes, with the second
// pair at byte 8.
constexpr int floatsPerVertex = 4;

constexpr const char* vertexShader = R"(
attribute vec2 position;
attribute vec2 texCoord;
varying vec2 uv;
void main() {
  uv = texCoord;
  gl_Position = vec4(position, 0.0, 1.0);
}
)";

// Output is premultiplied, blended with (one, one minus source alpha).
constexpr const char* fragmentShader = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D picture;
uniform vec4 colour;
uniform float alpha;
uniform float textured;
uniform float opaque;
varying vec2 uv;
void main() {
  vec4 texel = texture2D(picture, uv);
  texel.a = mix(texel.a, 1.0, opaque);
  gl_FragColor = mix(colour, texel, textured) * alpha;
}
)";

}  // namespace

void GlQuadPainter::Initialize() {
  initializeOpenGLFunctions();
  const QOpenGLContext* context = QOpenGLContext::currentContext();
  // Copy relies on glBlitFramebuffer, which comes with version 3 or with one of these extensions.
  canCopy = context->format().majorVersion() >= 3 || context->hasExtension("GL_ARB_framebuffer_object") ||
            context->hasExtension("GL_EXT_framebuffer_blit");
  program = std::make_unique<QOpenGLShaderProgram>();
  program->addShaderFromSourceCode(QOpenGLShader::Vertex, vertexShader);
  program->addShaderFromSourceCode(QOpenGLShader::Fragment, fragmentShader);
  // Bindings take effect only at the next link, so both must come before it.
  program->bindAttributeLocation("position", positionAttribute);
  program->bindAttributeLocation("texCoord", texCoordAttribute);
  program->link();
  vertexArray.create();
  vertices.create();
  vertices.setUsagePattern(QOpenGLBuffer::StreamDraw);
}

// The context that the objects were made in must be current here.
void GlQuadPainter::Release() {
  program.reset();
  vertices.destroy();
  vertexArray.destroy();
}

void GlQuadPainter::Begin(GLuint framebuffer, const QSize& pixels, const QSizeF& size) {
  widgetSize = size;
  framebufferPixels = pixels;
  target = framebuffer;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, pixels.width(), pixels.height());
  // Tests left on by other drawing in this context would cut or drop the quads.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_CULL_FACE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  SetBlending(true);
  // Where vertex array objects are not supported, create fails and the attributes are set on the
  // context itself.
  if (vertexArray.isCreated()) vertexArray.bind();
  program->bind();
  vertices.bind();
  program->enableAttributeArray(positionAttribute);
  program->enableAttributeArray(texCoordAttribute);
  program->setAttributeBuffer(positionAttribute, GL_FLOAT, 0, 2, floatsPerVertex * sizeof(float));
  program->setAttributeBuffer(texCoordAttribute, GL_FLOAT, 2 * sizeof(float), 2, floatsPerVertex * sizeof(float));
  program->setUniformValue("picture", 0);
  glActiveTexture(GL_TEXTURE0);
}

void GlQuadPainter::Clear(const QRect& part) {
  // GL counts rows from the bottom, and QRect's bottom is its last row, hence the extra 1. With a
  // widget 100 high on 200 pixels, a part at y 10 and 20 high starts at (100 - 29 - 1) * 2 = 140
  // and is 40 pixels high. Rounding outwards covers edges that fall inside a pixel.
  const double scale = framebufferPixels.height() / widgetSize.height();
  const QRect pixels = QRectF(part.x() * scale, (widgetSize.height() - part.bottom() - 1) * scale, part.width() * scale,
                              part.height() * scale)
                           .toAlignedRect();
  glEnable(GL_SCISSOR_TEST);
  glScissor(pixels.x(), pixels.y(), pixels.width(), pixels.height());
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // Left on, the scissor would also clip the quads and copies that follow.
  glDisable(GL_SCISSOR_TEST);
}

bool GlQuadPainter::Copy(GLuint framebuffer, const QSize& framebufferSize, const StageDrawItem& item) {
  // A blit overwrites its target without blending, so a see-through item cannot go this way.
  if (!canCopy || item.mirrored || item.alpha < 1 || !OneToOne(framebufferSize, item)) return false;
  const double scale = framebufferPixels.width() / widgetSize.width();
  // The source's whole pixels; a target edge they leave uncut is the clear's.
  const QRect from(qRound(item.source.x() * framebufferSize.width()),
                   qRound((1 - item.source.bottom()) * framebufferSize.height()),
                   qRound(item.source.width() * framebufferSize.width()),
                   qRound(item.source.height() * framebufferSize.height()));
  // The size is taken from the source, not rounded from the target, so the two cannot differ by a
  // pixel and the blit does not scale.
  const QRect to(qRound(item.target.x() * scale), qRound(item.target.y() * scale), from.width(), from.height());
  const int toBottom = framebufferPixels.height() - to.y() - to.height();
  // Same format, same size, no flip: the GL copies the rows as they are, with no shading.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  // Blit corners are exclusive, so they are left plus width; QRect's own right and bottom would
  // fall one short.
  glBlitFramebuffer(from.left(), from.top(), from.left() + from.width(), from.top() + from.height(), to.left(), toBottom,
                    to.left() + to.width(), toBottom + to.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Binds both the read and the draw side back to the target that Begin was given.
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  return true;
}

void GlQuadPainter::DrawTexture(GLuint texture, const QSize& textureSize, const StageDrawItem& item, bool opaque,
                                bool bottomUp) {
  glBindTexture(GL_TEXTURE_2D, texture);
  // Pixels that map one to one are taken unfiltered and stay sharp; others are smoothed.
  const GLint filter = OneToOne(textureSize, item) ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  program->setUniformValue("textured", 1.0F);
  program->setUniformValue("opaque", opaque ? 1.0F : 0.0F);
  // An opaque texture at full alpha simply replaces what is below it.
  SetBlending(!opaque || item.alpha < 1);
  DrawQuad(item, bottomUp);
}

void GlQuadPainter::DrawColour(QRgb colour, const StageDrawItem& item) {
  SetBlending(qAlpha(colour) < 255 || item.alpha < 1);
  program->setUniformValue("textured", 0.0F);
  program->setUniformValue("colour", QColor::fromRgba(colour));
  DrawQuad(item, false);
}

void GlQuadPainter::End() {
  program->disableAttributeArray(positionAttribute);
  program->disableAttributeArray(texCoordAttribute);
  vertices.release();
  program->release();
  if (vertexArray.isCreated()) vertexArray.release();
  glBindTexture(GL_TEXTURE_2D, 0);
}

void GlQuadPainter::SetBlending(bool on) {
  if (on) {
    glEnable(GL_BLEND);
  } else {
    glDisable(GL_BLEND);
  }
}

// Whether each texture pixel lands on one framebuffer pixel: sizes within half a pixel, and a
// corner on whole pixels. At scale 2, a whole 1920x1080 texture on a 960x540 target passes at x
// 10, but not at x 10.25, which falls on pixel 20.5.
bool GlQuadPainter::OneToOne(const QSize& textureSize, const StageDrawItem& item) const {
  const double scale = framebufferPixels.width() / widgetSize.width();
  const QRectF target(item.target.topLeft() * scale, item.target.size() * scale);
  const QSizeF source(item.source.width() * textureSize.width(), item.source.height() * textureSize.height());
  const auto whole = [](double value) { return std::abs(value - std::round(value)) < 0.01; };
  return std::abs(source.width() - target.width()) < 0.5 && std::abs(source.height() - target.height()) < 0.5 &&
         whole(target.x()) && whole(target.y());
}

// A triangle strip from the top-left corner; mirroring swaps the horizontal texture coordinates.
void GlQuadPainter::DrawQuad(const StageDrawItem& item, bool bottomUp) {
  // Widget units to clip space: in a width of 800, x 0, 400 and 800 become -1, 0 and 1. For y the
  // sign turns, so the widget's top is 1.
  const auto x = [this](qreal pixels) { return static_cast<float>(2 * pixels / widgetSize.width() - 1); };
  const auto y = [this](qreal pixels) { return static_cast<float>(1 - 2 * pixels / widgetSize.height()); };
  const QRectF& target = item.target;
  const QRectF& source = item.source;
  const auto leftU = static_cast<float>(item.mirrored ? source.right() : source.left());
  const auto rightU = static_cast<float>(item.mirrored ? source.left() : source.right());
  // A bottom-up texture has the picture's last row at v 0, so a source top of 0.25 is read at
  // 0.75.
  const auto topV = static_cast<float>(bottomUp ? 1 - source.top() : source.top());
  const auto bottomV = static_cast<float>(bottomUp ? 1 - source.bottom() : source.bottom());
  const std::array<float, 4 * floatsPerVertex> quad = {x(target.left()),  y(target.top()),    leftU,  topV,     //
                                                       x(target.left()),  y(target.bottom()), leftU,  bottomV,  //
                                                       x(target.right()), y(target.top()),    rightU, topV,     //
                                                       x(target.right()), y(target.bottom()), rightU, bottomV};
  // Fills the buffer that Begin bound, replacing the last quad; the attribute offsets set there
  // still hold, as the layout is the same.
  vertices.allocate(quad.data(), static_cast<int>(sizeof(quad)));
  program->setUniformValue("alpha", item.alpha);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace marvisto
