#include "platform/ui/VideoStage.h"

#include <QOpenGLContext>
#include <algorithm>

namespace marvisto {
namespace {

// Longer than a frame of any video played: no picture for this long, and the engine goes by the
// frame driver instead of the pictures.
constexpr qint64 videoFrameGapMs = 50;

}  // namespace

VideoStage::VideoStage(QWidget* parent)
    : QOpenGLWidget(parent),
      frames([this] { OnFrameTime(); }),
      renderers([this](MpvPlayer& player) { return MakeRenderer(player); },
                [this](const auto& teardown) { WithContext(teardown); }) {
  connect(this, &QOpenGLWidget::frameSwapped, this, &VideoStage::OnFrameSwapped);
}

VideoStage::~VideoStage() {
  // The base class destroys the context later, when this part is gone.
  disconnect(contextTeardown);
  ReleaseGl(false);
}

// Without a GL context yet, the renderer is made as soon as there is one.
void VideoStage::Prepare(MediaPlayer& player) {
  auto* mpvPlayer = dynamic_cast<MpvPlayer*>(&player);
  if (!mpvPlayer) return;
  if (!initialized) {
    renderers.Reserve(*mpvPlayer);
    return;
  }
  WithContext([this, mpvPlayer] { renderers.Obtain(*mpvPlayer); });
}

void VideoStage::initializeGL() {
  quads.Initialize();
  stills.Initialize();
  initialized = true;
  // Moving the stage into another window (full screen on another display) replaces its context.
  contextTeardown = connect(
      context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { ReleaseGl(true); }, Qt::DirectConnection);
  renderers.ObtainReserved();
}

void VideoStage::paintGL() {
  const std::vector<StageDrawItem> items = composition.Compose(size());
  const std::vector<GLuint> textures = RenderPictures(items);
  drawnLook = StageLook(items, size(), devicePixelRatioF());
  drawn = true;
  pictureToSwap = true;
  quads.Begin(defaultFramebufferObject(), size() * devicePixelRatioF(), size());
  for (std::size_t index = 0; index < items.size(); ++index) {
    if (textures[index]) {
      quads.DrawTexture(textures[index], items[index], !items[index].still);
    } else {
      quads.DrawColour(noPictureColour, items[index]);
    }
  }
  quads.End();
  stills.EndFrame();
}

void VideoStage::showEvent(QShowEvent* event) {
  QOpenGLWidget::showEvent(event);
  frames.Start();
}

void VideoStage::hideEvent(QHideEvent* event) {
  QOpenGLWidget::hideEvent(event);
  frames.Stop();
}

MpvGlRenderer* VideoStage::RendererFor(MediaPlayer* player) {
  auto* mpvPlayer = dynamic_cast<MpvPlayer*>(player);
  return mpvPlayer ? renderers.Obtain(*mpvPlayer) : nullptr;
}

// The frame driver asks every renderer on each tick, so pictures keep to its ticks, the times the
// pacer places frames in.
std::unique_ptr<MpvGlRenderer> VideoStage::MakeRenderer(MpvPlayer& player) {
  return std::make_unique<MpvGlRenderer>(player, [] {});
}

// Each item's texture, 0 for a grey placeholder.
std::vector<GLuint> VideoStage::RenderPictures(const std::vector<StageDrawItem>& items) {
  pacer.RenderStage<MpvGlRenderer>(items, devicePixelRatioF(), renderers,
                                    [this](MediaPlayer* player) { return RendererFor(player); });
  std::vector<GLuint> textures;
  for (const StageDrawItem& item : items) {
    if (item.still) {
      textures.push_back(stills.Get(*item.still));
      continue;
    }
    const MpvGlRenderer* renderer = RendererFor(item.player);
    textures.push_back(renderer ? renderer->Texture() : 0);
  }
  NotePictured(items, [this](MediaPlayer& player) {
    const MpvGlRenderer* renderer = RendererFor(&player);
    return renderer && renderer->HasFrame();
  });
  return textures;
}

void VideoStage::WithContext(const std::function<void()>& work) {
  if (QOpenGLContext::currentContext() == context()) {
    work();
    return;
  }
  makeCurrent();
  work();
  doneCurrent();
}

void VideoStage::ReleaseGl(bool anotherContextComes) {
  if (!initialized) return;
  drawn = false;
  WithContext([this, anotherContextComes] {
    if (anotherContextComes) {
      renderers.Suspend();
    } else {
      renderers.Clear();
    }
    stills.Clear();
    quads.Release();
  });
  initialized = false;
}

void VideoStage::OnFrameSwapped() {
  if (!pictureToSwap) return;
  pictureToSwap = false;
  sincePicture.start();
  renderers.ForEach([](const MpvPlayer&, MpvGlRenderer& renderer) { renderer.ReportSwap(); });
  onFrameSwapped.Invoke();
}

// While video plays the engine ticks only with the stage's pictures, just before each, so what
// it changes in the window goes into the same composition of the window; without pictures it
// ticks at the driver's rate.
void VideoStage::OnFrameTime() {
  bool draws = PictureWouldChange();
  if (draws || !sincePicture.isValid() || sincePicture.elapsed() >= videoFrameGapMs) {
    onFrame.Invoke();
    // What the engine changed is drawn in this frame.
    draws = draws || PictureWouldChange();
  }
  if (draws) update();
}

bool VideoStage::PictureWouldChange() {
  // Until the context exists nothing has been drawn, and the first picture makes the renderers.
  if (!initialized || !drawn) return true;
  const std::vector<StageDrawItem> items = composition.Compose(size());
  if (StageLook(items, size(), devicePixelRatioF()) != drawnLook) return true;
  bool shows = false;
  WithContext([this, &items, &shows] {
    shows = pacer.WouldShowAFrame<MpvGlRenderer>(items, devicePixelRatioF(), renderers,
                                                 [this](MediaPlayer* player) { return RendererFor(player); });
  });
  return shows;
}

}  // namespace marvisto
