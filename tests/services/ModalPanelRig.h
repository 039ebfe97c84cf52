#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "screens/PlatformCheck.h"
#include "screens/UiFadeController.h"
#include "services/ModalPanel.h"

namespace marvisto {

// A modal panel on plain widgets in a scene driven by the manual clock, a quarter second a frame.
class ModalPanelRig {
 public:
  static constexpr double frameSeconds = 0.25;

  // The editor's panel starts faded out, as nothing shows at start.
  explicit ModalPanelRig(bool startFadedOut = false, std::function<void(bool)> holdWindow = {});

  void Frames(int count);
  void RunFor(double seconds);

  // What the panel shows: its message, and the label of each visible button (none when hidden).
  std::string Message() const;
  std::optional<std::string> Label(const QPushButton& button) const;
  float BodyHeight() const { return panelBody.sizeDelta.y; }
  float MessageHeight() const { return messageRect.sizeDelta.y; }

  // The widgets outlive the scene, whose components let go of them when it goes.
  QWidget root;
  QWidget* panelObject;
  QLabel* messageText;
  QLabel* icon;
  QPushButton* yesButton;
  QPushButton* noButton;
  QPushButton* cancelButton;
  RectTransform panelRect{"panel"};
  RectTransform panelBody{"body"};
  RectTransform messageRect{"message"};
  CanvasGroup canvasGroup;
  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  engine::Scene scene{"modal", clock};
  PlatformCheck desktop{{RuntimePlatform::LinuxPlayer}, RuntimePlatform::LinuxPlayer};
  UiFadeController& fader;
  ModalPanel& panel;
};

}  // namespace marvisto
