#pragma once

#include <string>

#include "model/MarkChangedHandler.h"
#include "model/MarkType.h"

namespace marvisto {

class CuevaneController;

// Builds the listener that carries out one mark type on one video's marks.
class MarkListenerFactory {
 public:
  explicit MarkListenerFactory(CuevaneController& controller);

  MarkChangedHandler Create(MarkType type, const std::string& path) const;

 private:
  void SetPlaybackRates(float rate) const;

  CuevaneController& controller;
};

}  // namespace marvisto
