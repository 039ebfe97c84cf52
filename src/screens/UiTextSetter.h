#pragma once

#include <string>

#include "platform/engine/Component.h"

class QLabel;
class QString;

namespace marvisto {

// Writes a value into a text: as it is, or through format, where "%1" stands for the value
// ("Opacity %1 %").
class UiTextSetter : public engine::Component {
 public:
  explicit UiTextSetter(QLabel* text, std::string format = {}) : text(text), format(std::move(format)) {}

  void SetText(const std::string& value);
  void SetText(int value);
  void SetText(float value);

  QLabel* text;
  std::string format;

 private:
  void Write(const QString& plain);
};

}  // namespace marvisto
