#pragma once

#include <QElapsedTimer>
#include <QOpenGLWidget>
#include <functional>
#include <vector>

#include "platform/ui/FrameDriver.h"
#include "platform/ui/FramePacer.h"
#include "platform/ui/GlQuadPainter.h"
#include "platform/ui/GlStillTextures.h"
#include "platform/ui/MpvGlRenderer.h"
#include "platform/ui/MpvRendererTable.h"
#include "platform/ui/Stage.h"
#include "platform/ui/StageLook.h"

namespace marvisto {

// The OpenGL stage: every mpv player renders into a framebuffer of its own, and the screens are
// drawn from those, from still textures or as grey placeholders, in sibling order. It draws only
// when the picture would change: a repaint recomposes the whole top-level window.
class VideoStage : public QOpenGLWidget, public Stage {
  Q_OBJECT

 public:
  explicit VideoStage(QWidget* parent = nullptr);
  ~VideoStage() override;

  void Prepare(MediaPlayer& player) override;
  QWidget& Widget() override { return *this; }
  QImage Grab() override { return grabFramebuffer(); }

 protected:
  void initializeGL() override;
  void paintGL() override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  MpvGlRenderer* RendererFor(MediaPlayer* player);
  std::unique_ptr<MpvGlRenderer> MakeRenderer(MpvPlayer& player);
  std::vector<GLuint> RenderPictures(const std::vector<StageDrawItem>& items);
  // Runs GL work with this widget's context current, making it so only when it is not already.
  void WithContext(const std::function<void()>& work);
  void ReleaseGl(bool anotherContextComes);
  void OnFrameSwapped();
  void OnFrameTime();
  // Whether a picture drawn now would differ from the last: a new frame the pacer would show, or
  // another look.
  bool PictureWouldChange();

  // Asks at the frame rate while shown whether to draw, so the engine ticks once a frame.
  FrameDriver frames;
  MpvRendererTable<MpvGlRenderer> renderers;
  GlQuadPainter quads;
  GlStillTextures stills;
  FramePacer pacer;
  StageLook drawnLook;
  bool drawn = false;
  // Whether the window's next swap carries a picture of the stage's: other widgets' changes swap too.
  bool pictureToSwap = false;
  QElapsedTimer sincePicture;
  QMetaObject::Connection contextTeardown;
  bool initialized = false;
};

}  // namespace marvisto
