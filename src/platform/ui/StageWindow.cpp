#include "platform/ui/StageWindow.h"

#include <QPlatformSurfaceEvent>

namespace marvisto {

StageWindow::StageWindow(std::function<void()> initialize, std::function<void()> paint, std::function<void()> swapped)
    : initialize(std::move(initialize)), paint(std::move(paint)), swapped(std::move(swapped)) {
  setSurfaceType(QWindow::OpenGLSurface);
  setFlag(Qt::WindowTransparentForInput);
  setFlag(Qt::WindowDoesNotAcceptFocus);
}

StageWindow::~StageWindow() { ReleaseContext(); }

void StageWindow::MakeCurrent() {
  if (context && handle()) context->makeCurrent(this);
}

void StageWindow::DoneCurrent() {
  if (context) context->doneCurrent();
}

bool StageWindow::event(QEvent* event) {
  if (event->type() == QEvent::UpdateRequest) {
    Render();
    return true;
  }
  // Its users let go of the context while the surface is still there.
  if (event->type() == QEvent::PlatformSurface &&
      static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
    ReleaseContext();
  }
  return QWindow::event(event);
}

void StageWindow::exposeEvent(QExposeEvent*) {
  if (isExposed()) Render();
}

void StageWindow::Render() {
  if (!isExposed()) return;
  if (!context) {
    context = std::make_unique<QOpenGLContext>();
    context->setScreen(screen());
    context->setFormat(requestedFormat());
    if (!context->create() || !context->makeCurrent(this)) {
      context.reset();
      return;
    }
    initialize();
  }
  if (!context->makeCurrent(this)) return;
  paint();
  context->swapBuffers(this);
  swapped();
}

// Those watching the context's end make it current once more to free what they made with it.
void StageWindow::ReleaseContext() {
  if (!context) return;
  MakeCurrent();
  context.reset();
}

}  // namespace marvisto
