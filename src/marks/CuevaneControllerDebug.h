#pragma once

#include <QLabel>
#include <QPointer>
#include <string>

#include "platform/engine/Component.h"

class QWidget;

namespace marvisto {

class CuevaneController;
class VideoPanelController;

// Shows the mark engine's state as text, in the layout's text widget or, without one, over the
// whole screen. Disabled, it shows nothing; Toggle switches it on request.
class CuevaneControllerDebug : public engine::Component {
 public:
  CuevaneControllerDebug(CuevaneController& cuevaneController, VideoPanelController& videoPanelController,
                         QLabel* text = nullptr, QWidget* screen = nullptr);
  ~CuevaneControllerDebug() override;

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void Toggle();

  std::string DebugText() const;

  // The full-screen label, made on first use; null while text is given.
  QLabel* Overlay() const { return overlay; }

 private:
  void ShowOverlay();
  QLabel* Shown() const;

  CuevaneController& cuevaneController;
  VideoPanelController& videoPanelController;
  QLabel* text;
  QWidget* screen;
  // The screen may take it down first.
  QPointer<QLabel> overlay;
};

}  // namespace marvisto
