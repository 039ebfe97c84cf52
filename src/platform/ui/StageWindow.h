#pragma once

#include <QOpenGLContext>
#include <QWindow>
#include <functional>
#include <memory>

namespace marvisto {

// The native GL window a stage draws into. Being a surface of its own, a picture swaps only the
// stage, and the widgets around it are not composed again. It takes no input and no focus: the
// pointer goes through it to the widgets of the window under it. It owns its context, so the
// context goes while the window can still be made current with it.
class StageWindow : public QWindow {
 public:
  StageWindow(std::function<void()> initialize, std::function<void()> paint, std::function<void()> swapped);
  ~StageWindow() override;

  // Null until the window is first exposed.
  QOpenGLContext* Context() const { return context.get(); }
  void MakeCurrent();
  void DoneCurrent();
  GLuint DefaultFramebuffer() const { return context ? context->defaultFramebufferObject() : 0; }
  // A picture at the next update of the window.
  void Update() { requestUpdate(); }

 protected:
  bool event(QEvent* event) override;
  void exposeEvent(QExposeEvent* event) override;

 private:
  void Render();
  void ReleaseContext();

  std::function<void()> initialize;
  std::function<void()> paint;
  std::function<void()> swapped;
  std::unique_ptr<QOpenGLContext> context;
};

}  // namespace marvisto
