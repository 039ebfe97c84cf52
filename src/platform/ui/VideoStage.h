#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/ui/FrameDriver.h"
#include "platform/ui/FramePacer.h"
#include "platform/ui/GlOverlayTexture.h"
#include "platform/ui/GlQuadPainter.h"
#include "platform/ui/GlStillTextures.h"
#include "platform/ui/MpvGlRenderer.h"
#include "platform/ui/MpvRendererTable.h"
#include "platform/ui/Stage.h"
#include "platform/ui/StageLook.h"
#include "platform/ui/StageOverlays.h"

class QOpenGLContext;

namespace marvisto {

class StageWindow;

// The OpenGL stage: every mpv player renders into a framebuffer of its own, and the screens are
// drawn from those, from still textures or as grey placeholders, in sibling order, into a native
// GL window of the stage's own; the widgets over the stage are drawn over them. It draws only
// when the picture would change.
class VideoStage : public QWidget, public Stage {
  Q_OBJECT

 public:
  explicit VideoStage(QWidget* parent = nullptr);
  ~VideoStage() override;

  void Prepare(MediaPlayer& player) override;
  QWidget& Widget() override { return *this; }
  // The screens as drawn now, without the widgets over them.
  QImage Grab() override;
  // The context the stage draws with, null until it is first shown.
  QOpenGLContext* Context() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void MakeWindow();
  void FollowScreen();
  void InitializeGl();
  void Paint();
  // The screens into the bound framebuffer, from the renderers' and stills' textures.
  void DrawScreens(const std::vector<StageDrawItem>& items, const std::vector<GLuint>& textures,
                   GLuint framebuffer);
  void DrawOverlays();
  MpvGlRenderer* RendererFor(MediaPlayer* player);
  std::unique_ptr<MpvGlRenderer> MakeRenderer(MpvPlayer& player);
  std::vector<GLuint> RenderPictures(const std::vector<StageDrawItem>& items);
  std::vector<GLuint> TexturesOf(const std::vector<StageDrawItem>& items);
  // Runs GL work with the stage's context current, making it so only when it is not already.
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
  GlOverlayTexture overlayTexture;
  FramePacer pacer;
  StageLook drawnLook;
  bool drawn = false;
  // Widgets over the stage painted since the last picture.
  bool overlaysChanged = true;
  QElapsedTimer sincePicture;
  QMetaObject::Connection contextTeardown;
  bool initialized = false;
  StageWindow* glWindow = nullptr;
  QWidget* container = nullptr;
  StageOverlays overlays;
};

}  // namespace marvisto
