#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace marvisto::engine {

using ListenerId = std::uint64_t;

// Ordered, synchronous listeners. Invoke walks a snapshot, so listeners may add
// or remove listeners (themselves included) while it runs.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId AddListener(Listener listener) {
    const ListenerId id = nextId++;
    entries.push_back(std::make_shared<Slot>(Slot{id, std::move(listener), true}));
    return id;
  }

  void RemoveListener(ListenerId id) {
    const auto found = std::find_if(entries.begin(), entries.end(), [id](const auto& slot) { return slot->id == id; });
    if (found == entries.end()) {
      return;
    }
    (*found)->active = false;
    entries.erase(found);
  }

  void RemoveAllListeners() {
    for (const auto& slot : entries) {
      slot->active = false;
    }
    entries.clear();
  }

  void Invoke(Args... args) {
    const std::vector<std::shared_ptr<Slot>> snapshot = entries;
    for (const auto& slot : snapshot) {
      if (slot->active) {
        slot->listener(args...);
      }
    }
  }

  std::size_t ListenerCount() const { return entries.size(); }

 private:
  struct Slot {
    ListenerId id;
    Listener listener;
    bool active;
  };

  // Shared so that a listener removed while it runs stays alive until it returns.
  std::vector<std::shared_ptr<Slot>> entries;
  ListenerId nextId = 1;
};

}  // namespace marvisto::engine
