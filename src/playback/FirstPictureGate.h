#pragma once

namespace marvisto {

// Holds back the work no screen shows (thumbnails, duration probes) until the start has put its
// first picture on the screens, so that work does not compete with the screens' first frames.
// Once open it stays open.
class FirstPictureGate {
 public:
  bool IsOpen() const { return open; }
  void Open() { open = true; }

  // A component without a gate works at once.
  static bool Passes(const FirstPictureGate* gate) { return gate == nullptr || gate->IsOpen(); }

 private:
  bool open = false;
};

}  // namespace marvisto
