#include "services/ModalPanelLog.h"

#include <QString>
#include <algorithm>
#include <utility>

#include "services/ModalPanel.h"

namespace marvisto {

namespace {

QString Lowered(const std::string& text) { return QString::fromStdString(text).toLower(); }

}  // namespace

bool ModalPanelLog::errorIsDetected = false;

ModalPanelLog::ModalPanelLog(QPixmap iconImage, std::vector<std::string> ignoreList, ProbingCheck probing)
    : iconImage(std::move(iconImage)), ignoreList(std::move(ignoreList)), probing(std::move(probing)) {}

ModalPanelLog::~ModalPanelLog() { StopListening(); }

void ModalPanelLog::Start() {
  started = true;
  Listen();
}

void ModalPanelLog::OnEnable() {
  if (started) Listen();
}

void ModalPanelLog::OnDisable() { StopListening(); }

void ModalPanelLog::HandleLog(const std::string& message, const std::string& /*stackTrace*/, LogKind logType) {
  if (logType != LogKind::Error && logType != LogKind::Exception) return;
  if (IsIgnored(message)) return;
  ModalPanel* const panel = ModalPanel::Instance();
  if (panel == nullptr) return;
  if (!probing || !probing(message)) {
    panel->Choice(
        message, iconImage, [] { errorIsDetected = false; }, "OK");
  }
  errorIsDetected = true;
}

bool ModalPanelLog::IsIgnored(const std::string& message) const {
  const QString lowered = Lowered(message);
  return std::ranges::any_of(ignoreList, [&](const std::string& entry) { return lowered.contains(Lowered(entry)); });
}

void ModalPanelLog::Listen() {
  if (listener) return;
  listener = Log::AddListener([this](const std::string& message, const std::string& stackTrace, LogKind kind) {
    HandleLog(message, stackTrace, kind);
  });
}

void ModalPanelLog::StopListening() {
  if (!listener) return;
  Log::RemoveListener(*listener);
  listener.reset();
}

}  // namespace marvisto
