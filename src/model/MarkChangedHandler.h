#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace marvisto {

using MarkChangedFunction = std::function<void(float value, const std::optional<std::vector<float>>& offsets,
                                               const std::optional<std::string>& extraData)>;

// Shared so that a listener can be found again (and removed) by identity.
using MarkChangedHandler = std::shared_ptr<const MarkChangedFunction>;

template <typename Callable>
MarkChangedHandler MakeMarkChangedHandler(Callable&& callable) {
  return std::make_shared<const MarkChangedFunction>(std::forward<Callable>(callable));
}

}  // namespace marvisto
