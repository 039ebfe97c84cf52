/*
 * Builds the handler that runs when a mark of a given type fires. Handlers first announce the mark
 * through onMarkFired and then carry out its effect on the video panels, the controller or the
 * annotation display. They refer to the controller without owning it, so it must outlive them.
 */
#include "marks/MarkListenerFactory.h"

#include <cmath>
#include <span>
#include <stdexcept>

#include "marks/CuevaneController.h"
#include "playback/VideoPanelController.h"

namespace marvisto {

namespace {

using Offsets = std::optional<std::vector<float>>;
using ExtraData = std::optional<std::string>;

}  // namespace

MarkListenerFactory::MarkListenerFactory(CuevaneController& controller) : controller(controller) {}

MarkChangedHandler MarkListenerFactory::Create(MarkType type, const std::string& path) const {
  CuevaneController& engine = controller;
  const auto announced = [&engine, type](auto effect) {
    return MakeMarkChangedHandler([&engine, type, effect](float value, const Offsets& offsets, const ExtraData& extra) {
      engine.onMarkFired.Invoke(type, value, offsets, extra);
      effect(value, offsets, extra);
    });
  };
  switch (type) {
    case MarkType::Speed:
      // Captures this, so here the factory must outlive the handler too.
      return announced([this](float value, const Offsets&, const ExtraData&) { SetPlaybackRates(value); });
    case MarkType::Zoom:
      return announced([&engine, path](float value, const Offsets&, const ExtraData&) {
        engine.GetVideoPanelController().SetZoom(value, path);
      });
    case MarkType::CropZoom:
      return announced([&engine](float, const Offsets& offsets, const ExtraData&) {
        // Missing offsets become an empty span. The span only views the vector, so it is valid
        // just for this call.
        engine.GetVideoPanelController().SetCropAndZoom(offsets ? std::span<const float>(*offsets)
                                                                : std::span<const float>());
      });
    case MarkType::Jump:
      return announced([&engine](float value, const Offsets&, const ExtraData&) { engine.JumpTo(value); });
    case MarkType::Loop:
      return MakeMarkChangedHandler([&engine](float value, const Offsets& offsets, const ExtraData& extra) {
        // Checked before announcing, so a loop mark that fires during the wait is neither reported
        // nor followed; that is why Loop does not use announced.
        if (engine.WaitingOnLoop()) return;
        engine.onMarkFired.Invoke(MarkType::Loop, value, offsets, extra);
        engine.LoopBackTo(value);
      });
    case MarkType::Annotation:
      return announced(
          [&engine](float, const Offsets&, const ExtraData& extra) { engine.GetAnnotationDisplay().Show(extra); });
  }
  // A value outside the cases throws instead of giving an empty handler.
  throw std::invalid_argument("no listener for mark type " + std::to_string(static_cast<int>(type)));
}

void MarkListenerFactory::SetPlaybackRates(float rate) const {
  // NaN and infinity never reach the players, though onMarkFired has already reported them.
  if (!std::isfinite(rate)) return;
  controller.GetVideoPanelController().SetPlaybackRates(rate);
}

}  // namespace marvisto
