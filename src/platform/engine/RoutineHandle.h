#pragma once

#include <memory>

namespace marvisto::engine {

struct RoutineState;

// Names a started routine; default-constructed it names none.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> state);

  bool Running() const;
  const std::shared_ptr<RoutineState>& State() const;

  bool operator==(const RoutineHandle& other) const = default;

 private:
  std::shared_ptr<RoutineState> state;
};

}  // namespace marvisto::engine
