/*
 * Cross-fades two images when a button is toggled. Awake connects the button's signal to
 * OnToggleValueChanged, which stops the running routine and starts a new CrossFade from the alphas
 * reached so far. Progress comes from the real time passed since the start, not from summed frame
 * times.
 */
#include "screens/UiToggleSpriteSwitcher.h"

#include <QAbstractButton>
#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/Wait.h"
#include "platform/log/Log.h"
#include "platform/ui/UiImage.h"

namespace marvisto {

UiToggleSpriteSwitcher::UiToggleSpriteSwitcher(UiImage& onImage, UiImage& offImage, QAbstractButton& toggle,
                                               float duration)
    : onImage(onImage), offImage(offImage), toggle(toggle), duration(std::max(duration, 0.0F)) {}

// The connection's context object is the button, so Qt would keep it after this object is gone;
// the lambda holds this and has to be disconnected here.
UiToggleSpriteSwitcher::~UiToggleSpriteSwitcher() { QObject::disconnect(valueChanged); }

void UiToggleSpriteSwitcher::Awake() {
  valueChanged = QObject::connect(&toggle, &QAbstractButton::toggled, &toggle,
                                  [this](bool on) { OnToggleValueChanged(on); });
  // The pictures are the button's look now; its own icon would show through them.
  UiImage::BlankIconOf(toggle);
}

void UiToggleSpriteSwitcher::SetDuration(float seconds) { duration = std::max(seconds, 0.0F); }

void UiToggleSpriteSwitcher::OnToggleValueChanged(bool on) {
  Log::Message(std::string("OnToggleValueChanged to: ") + (on ? "True" : "False"));
  StopAllRoutines();
  StartRoutine(CrossFade(on));
}

engine::Routine UiToggleSpriteSwitcher::CrossFade(bool on) {
  const float onFrom = onImage.Alpha();
  const float offFrom = offImage.Alpha();
  const float onTo = on ? 1.0F : 0.0F;
  const double start = GetTime().RealtimeSinceStartup();
  while (true) {
    const double elapsed = GetTime().RealtimeSinceStartup() - start;
    const float progress = duration > 0 ? std::min(static_cast<float>(elapsed / duration), 1.0F) : 1.0F;
    // The alphas are written before the exit test, so the last pass sets the exact end values, and
    // a zero duration reaches them in the first pass.
    onImage.SetAlpha(std::lerp(onFrom, onTo, progress));
    offImage.SetAlpha(std::lerp(offFrom, 1.0F - onTo, progress));
    if (progress >= 1) co_return;
    co_await engine::NextFrame();
  }
}

}  // namespace marvisto
