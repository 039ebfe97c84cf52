#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/log/Log.h"
#include "platform/media/MpvPlayer.h"

namespace marvisto {

// A stage's renderers, one per mpv player, each freed before its player goes. A player can be
// reserved before its renderer can be made; one that failed keeps its entry so it is not retried.
template <class Renderer>
class MpvRendererTable {
 public:
  // Runs a renderer's teardown with what it needs (the GL stage makes its context current).
  using Guard = std::function<void(const std::function<void()>& teardown)>;
  using Create = std::function<std::unique_ptr<Renderer>(MpvPlayer& player)>;

  MpvRendererTable(Create create, Guard guard) : create(std::move(create)), guard(std::move(guard)) {}
  ~MpvRendererTable() { Clear(); }
  MpvRendererTable(const MpvRendererTable&) = delete;
  MpvRendererTable& operator=(const MpvRendererTable&) = delete;

  // Remembers the player; its renderer is made by the next Obtain or ObtainReserved.
  void Reserve(MpvPlayer& player) {
    if (!Find(player)) Insert(player);
  }

  // The player's renderer, made on first use; null when mpv refused it.
  Renderer* Obtain(MpvPlayer& player) {
    Entry* entry = Find(player);
    if (!entry) entry = &Insert(player);
    if (entry->reserved) Make(*entry);
    return entry->renderer.get();
  }

  void ObtainReserved() {
    for (Entry& entry : entries) {
      if (entry.reserved) Make(entry);
    }
  }

  template <class Visit>
  void ForEach(Visit visit) const {
    for (const Entry& entry : entries) {
      if (entry.renderer) visit(*entry.player, *entry.renderer);
    }
  }

  // The GL context is going and another will come: the renderers go now, and the next
  // ObtainReserved makes them again and brings their players' pictures back.
  void Suspend() {
    for (Entry& entry : entries) {
      if (!entry.renderer) continue;
      std::unique_ptr<Renderer> renderer = std::move(entry.renderer);
      guard([&renderer] { renderer.reset(); });
      entry.reserved = true;
      entry.restore = true;
    }
  }

  void Clear() {
    while (!entries.empty()) {
      entries.back().player->onDestroying.RemoveListener(entries.back().destroying);
      Remove(*entries.back().player);
    }
  }

 private:
  struct Entry {
    MpvPlayer* player;
    engine::ListenerId destroying;
    bool reserved = true;
    // Its renderer went with a lost GL context; the player's video is to be brought back.
    bool restore = false;
    std::unique_ptr<Renderer> renderer;
  };

  Entry* Find(const MpvPlayer& player) {
    const auto found = std::ranges::find_if(entries, [&player](const Entry& entry) { return entry.player == &player; });
    return found == entries.end() ? nullptr : &*found;
  }

  Entry& Insert(MpvPlayer& player) {
    const engine::ListenerId id = player.onDestroying.AddListener([this, &player] { Remove(player); });
    return entries.emplace_back(Entry{&player, id, true, false, nullptr});
  }

  void Make(Entry& entry) {
    entry.reserved = false;
    // A reserved player may open its media before the GL context exists (the start loads the
    // presentation's media while the window is still coming up): its video starts on this context.
    const bool openedEarly = !entry.player->MediaPath().empty();
    try {
      entry.renderer = create(*entry.player);
      if (entry.restore || openedEarly) entry.player->ReloadVideo();
      entry.restore = false;
    } catch (const std::runtime_error& error) {
      Log::Error(error.what());
    }
  }

  void Remove(const MpvPlayer& player) {
    Entry* entry = Find(player);
    if (!entry) return;
    std::unique_ptr<Renderer> renderer = std::move(entry->renderer);
    std::erase_if(entries, [&player](const Entry& each) { return each.player == &player; });
    if (renderer) guard([&renderer] { renderer.reset(); });
  }

  Create create;
  Guard guard;
  std::vector<Entry> entries;
};

}  // namespace marvisto
