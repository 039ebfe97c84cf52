#pragma once

#include <QPixmap>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/log/Log.h"
#include "platform/log/LogKind.h"

namespace marvisto {

// Shows every logged error and exception in the modal panel, and raises a flag that code which
// probes an operation polls afterwards.
class ModalPanelLog : public engine::Component {
 public:
  // True for an error of a webcam or a link being tried out: it only raises the flag, while every
  // other error is still shown.
  using ProbingCheck = std::function<bool(const std::string& message)>;

  ModalPanelLog(QPixmap iconImage, std::vector<std::string> ignoreList, ProbingCheck probing);
  ~ModalPanelLog() override;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void HandleLog(const std::string& message, const std::string& stackTrace, LogKind logType);
  bool IsIgnored(const std::string& message) const;

  static bool errorIsDetected;

  QPixmap iconImage;
  std::vector<std::string> ignoreList;

 private:
  void Listen();
  void StopListening();

  ProbingCheck probing;
  std::optional<Log::ListenerId> listener;
  bool started = false;
};

}  // namespace marvisto
