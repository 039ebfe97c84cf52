#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

class QWidget;

namespace marvisto {

// Hides every widget of the app that carries one of its tags.
class TaggedObjectHider : public engine::Component {
 public:
  explicit TaggedObjectHider(std::vector<std::string> tags) : tags(std::move(tags)) {}

  // Tags are a widget's own list, so a widget may carry several.
  static void AddTag(QWidget& widget, const std::string& tag);
  static bool HasTag(const QWidget& widget, const std::string& tag);

  void HideTaggedObjects() const;

  std::vector<std::string> tags;
};

}  // namespace marvisto
