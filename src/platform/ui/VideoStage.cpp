#include "platform/ui/VideoStage.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QRegion>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "platform/ui/StageWindow.h"

namespace marvisto {
namespace {

// Longer than a frame of any video played: no picture for this long, and the engine goes by the
// frame driver instead of the pictures.
constexpr qint64 videoFrameGapMs = 50;

// Whether nothing shows through the item where it is drawn.
bool Opaque(const StageDrawItem& item) {
  return item.alpha >= 1 && (!item.still || !item.still->hasAlphaChannel());
}

// The pixels a rectangle covers entirely: one it only cuts is cleared, else it would keep what
// an earlier picture left there.
QRect WholePixelsIn(const QRectF& rect) {
  const auto left = static_cast<int>(std::ceil(rect.left()));
  const auto top = static_cast<int>(std::ceil(rect.top()));
  const auto right = static_cast<int>(std::floor(rect.right()));
  const auto bottom = static_cast<int>(std::floor(rect.bottom()));
  return {QPoint(left, top), QPoint(right - 1, bottom - 1)};
}

}  // namespace

VideoStage::VideoStage(QWidget* parent)
    : QWidget(parent),
      frames([this] { OnFrameTime(); }),
      renderers([this](MpvPlayer& player) { return MakeRenderer(player); },
                [this](const auto& teardown) { WithContext(teardown); }),
      overlays(*this) {
  overlays.onChanged = [this] { overlaysChanged = true; };
  MakeWindow();
}

VideoStage::~VideoStage() {
  // The window destroys the context later, when this part is gone.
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

QImage VideoStage::Grab() {
  if (!initialized || !drawn) return {};
  QImage picture;
  WithContext([this, &picture] {
    QOpenGLFramebufferObject target(size() * devicePixelRatioF());
    const std::vector<StageDrawItem> items = composition.Compose(size());
    DrawScreens(items, TexturesOf(items), target.handle());
    picture = target.toImage();
  });
  return picture;
}

QOpenGLContext* VideoStage::Context() const { return glWindow->Context(); }

void VideoStage::MakeWindow() {
  glWindow = new StageWindow([this] { InitializeGl(); }, [this] { Paint(); }, [this] { OnFrameSwapped(); });
  if (QScreen* shownOn = screen()) glWindow->setScreen(shownOn);
  container = QWidget::createWindowContainer(glWindow, this);
  // The pointer and drops go to the stage and the widgets over it, never into the GL window.
  container->setAttribute(Qt::WA_TransparentForMouseEvents);
  container->setAcceptDrops(false);
  container->setFocusPolicy(Qt::NoFocus);
  container->setGeometry(rect());
  container->show();
}

// A native child window cannot follow its window to a screen of another X screen: there the
// stage takes a new window, and with it a new GL context.
void VideoStage::FollowScreen() {
  QScreen* target = screen();
  QScreen* current = glWindow->screen();
  if (!target || !current || current == target || current->virtualSiblings().contains(target)) return;
  disconnect(contextTeardown);
  ReleaseGl(true);
  delete container;
  MakeWindow();
}

void VideoStage::InitializeGl() {
  quads.Initialize();
  stills.Initialize();
  overlayTexture.Initialize();
  initialized = true;
  overlays.Invalidate();
  // The window's context goes when its native surface does; another comes with the next one.
  contextTeardown = connect(
      glWindow->Context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { ReleaseGl(true); },
      Qt::DirectConnection);
  renderers.ObtainReserved();
}

void VideoStage::Paint() {
  const std::vector<StageDrawItem> items = composition.Compose(size());
  const std::vector<GLuint> textures = RenderPictures(items);
  drawnLook = StageLook(items, size(), devicePixelRatioF());
  drawn = true;
  DrawScreens(items, textures, glWindow->DefaultFramebuffer());
  DrawOverlays();
  stills.EndFrame();
}

void VideoStage::DrawScreens(const std::vector<StageDrawItem>& items, const std::vector<GLuint>& textures,
                             GLuint framebuffer) {
  quads.Begin(framebuffer, size() * devicePixelRatioF(), size());
  // Only what no opaque screen covers is cleared.
  QRegion uncovered(rect());
  for (const StageDrawItem& item : items) {
    if (Opaque(item)) uncovered -= WholePixelsIn(item.target);
  }
  for (const QRect& part : uncovered) quads.Clear(part);
  for (std::size_t index = 0; index < items.size(); ++index) {
    const StageDrawItem& item = items[index];
    if (!textures[index]) {
      quads.DrawColour(noPictureColour, item);
    } else if (item.still) {
      quads.DrawTexture(textures[index], item.still->size(), item, false);
    } else if (const MpvGlRenderer* renderer = RendererFor(item.player);
               !quads.Copy(renderer->Framebuffer(), renderer->PictureSize(), item)) {
      quads.DrawTexture(textures[index], renderer->PictureSize(), item, true, true);
    }
  }
  quads.End();
}

void VideoStage::DrawOverlays() {
  overlaysChanged = false;
  overlayTexture.Update(overlays.Picture(), overlays.Render());
  if (overlays.DrawnParts().empty()) return;
  const QSizeF whole = overlays.Picture().size();
  quads.Begin(glWindow->DefaultFramebuffer(), size() * devicePixelRatioF(), size());
  for (const QRect& part : overlays.DrawnParts()) {
    StageDrawItem item;
    item.target = part;
    item.source = QRectF(part.x() / whole.width(), part.y() / whole.height(), part.width() / whole.width(),
                         part.height() / whole.height());
    quads.DrawTexture(overlayTexture.Texture(), overlays.Picture().size(), item, false);
  }
  quads.End();
}

void VideoStage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FollowScreen();
  overlays.Invalidate();
  frames.Start();
}

void VideoStage::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  frames.Stop();
}

void VideoStage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  container->setGeometry(rect());
  overlays.Invalidate();
}

bool VideoStage::event(QEvent* event) {
  // Another window holds other widgets over the stage.
  if (event->type() == QEvent::ParentChange) overlays.Invalidate();
  return QWidget::event(event);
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

std::vector<GLuint> VideoStage::RenderPictures(const std::vector<StageDrawItem>& items) {
  pacer.RenderStage<MpvGlRenderer>(items, devicePixelRatioF(), renderers,
                                    [this](MediaPlayer* player) { return RendererFor(player); });
  std::vector<GLuint> textures = TexturesOf(items);
  NotePictured(items, [this](MediaPlayer& player) {
    const MpvGlRenderer* renderer = RendererFor(&player);
    return renderer && renderer->HasFrame();
  });
  return textures;
}

// Each item's texture, 0 for a grey placeholder.
std::vector<GLuint> VideoStage::TexturesOf(const std::vector<StageDrawItem>& items) {
  std::vector<GLuint> textures;
  for (const StageDrawItem& item : items) {
    if (item.still) {
      textures.push_back(stills.Get(*item.still));
      continue;
    }
    const MpvGlRenderer* renderer = RendererFor(item.player);
    textures.push_back(renderer ? renderer->Texture() : 0);
  }
  return textures;
}

void VideoStage::WithContext(const std::function<void()>& work) {
  if (QOpenGLContext::currentContext() == glWindow->Context()) {
    work();
    return;
  }
  glWindow->MakeCurrent();
  work();
  glWindow->DoneCurrent();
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
    overlayTexture.Release();
    quads.Release();
  });
  initialized = false;
}

void VideoStage::OnFrameSwapped() {
  sincePicture.start();
  renderers.ForEach([](const MpvPlayer&, MpvGlRenderer& renderer) { renderer.ReportSwap(); });
  onFrameSwapped.Invoke();
}

// While video plays the engine ticks only with the stage's pictures, just before each, so what
// it changes on the screens goes into the same picture; without pictures it ticks at the
// driver's rate.
void VideoStage::OnFrameTime() {
  bool draws = PictureWouldChange();
  if (draws || !sincePicture.isValid() || sincePicture.elapsed() >= videoFrameGapMs) {
    onFrame.Invoke();
    // What the engine changed is drawn in this frame.
    draws = draws || PictureWouldChange();
  }
  if (draws) glWindow->Update();
}

bool VideoStage::PictureWouldChange() {
  // Until the context exists nothing has been drawn, and the first picture makes the renderers.
  if (!initialized || !drawn || overlaysChanged) return true;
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
